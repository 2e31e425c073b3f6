/*
 * Watches a folder on a thread of its own and records the receipts that appear in it. The thread
 * sleeps on two descriptors, the inotify queue and an eventfd; file events lead through trateaza()
 * to citeste(), which judges the file and may take it. A caller asks for a drain by raising
 * cerute_, then sleeps until the thread has brought servite_ up to it. The receipts taken are
 * shared under garda_, while the arrival counts and incomplete reads rely on opreste() joining the
 * thread before they are read.
 */
#include "support/conector_fiscal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora::testing {

namespace {

// An empty file fails both tests and one cut off before its closing line fails the second, so
// neither is taken.
bool complet(const std::string& text) {
    return text.starts_with("[BON]\n") && text.ends_with("[SFARSIT]\n");
}

}  // namespace

ConectorFiscal::ConectorFiscal(std::filesystem::path folder, Mod mod)
    : folder_(std::move(folder)), mod_(mod) {
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    trezire_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotify_ < 0 || trezire_ < 0 ||
        inotify_add_watch(inotify_, folder_.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO) <
            0) {
        throw std::runtime_error("cannot watch " + folder_.string());
    }
    // Started once the watch is in place: files created from here on are queued even before the
    // thread runs, while those already in the folder raise no event.
    fir_ = std::thread([this] { ruleaza(); });
}

ConectorFiscal::~ConectorFiscal() {
    // The thread polls both descriptors, so it must be joined before they are closed.
    opreste();
    close(inotify_);
    close(trezire_);
}

void ConectorFiscal::goleste() {
    std::unique_lock lock(garda_);
    if (!fir_.joinable()) {
        return;
    }
    const std::uint64_t cerere = ++cerute_;
    const std::uint64_t unu = 1;
    [[maybe_unused]] ssize_t scris = write(trezire_, &unu, sizeof unu);
    servit_.wait(lock, [&] { return servite_ >= cerere; });
}

void ConectorFiscal::opreste() {
    {
        // The flag is set before the last drain is asked for, so the thread empties the queue and
        // then ends. The lock is released first because goleste() takes the same mutex.
        std::lock_guard lock(garda_);
        opreste_ = true;
    }
    goleste();
    if (fir_.joinable()) {
        fir_.join();
    }
}

std::vector<std::pair<std::string, std::string>> ConectorFiscal::luate() const {
    std::lock_guard lock(garda_);
    return luate_;
}

bool ConectorFiscal::aLuat(const std::string& nume) const {
    std::lock_guard lock(garda_);
    for (const auto& [luat, text] : luate_) {
        if (luat == nume) {
            return true;
        }
    }
    return false;
}

void ConectorFiscal::ruleaza() {
    for (;;) {
        std::array<pollfd, 2> asteptate{{{inotify_, POLLIN, 0}, {trezire_, POLLIN, 0}}};
        poll(asteptate.data(), asteptate.size(), -1);
        if ((asteptate[1].revents & POLLIN) == 0) {
            trateaza();
            continue;
        }
        std::uint64_t cereri = 0;
        [[maybe_unused]] ssize_t citit = read(trezire_, &cereri, sizeof cereri);
        while (trateaza()) {
        }
        std::lock_guard lock(garda_);
        servite_ = cerute_;
        servit_.notify_all();
        if (opreste_) {
            return;
        }
    }
}

bool ConectorFiscal::trateaza() {
    alignas(inotify_event) std::array<char, 64 * 1024> tampon{};
    const ssize_t citit = read(inotify_, tampon.data(), tampon.size());
    if (citit <= 0) {
        return false;
    }
    for (ssize_t poz = 0; poz < citit;) {
        const auto* eveniment = reinterpret_cast<const inotify_event*>(tampon.data() + poz);
        // Records vary in length: the name's padded length follows the fixed header, so both are
        // added to reach the next one.
        poz += static_cast<ssize_t>(sizeof(inotify_event) + eveniment->len);
        const std::string nume = eveniment->len > 0 ? eveniment->name : "";
        if (nume.empty() || nume.front() == '.') {
            continue;  // the writer's own temporary files are not receipts
        }
        // A file written in place is read at its creation and again at its close but counts as one
        // arrival; a rename brings one read and one arrival.
        const bool incheiat = (eveniment->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0;
        if (incheiat) {
            ++sosiri_[nume];
        }
        citeste(nume);
    }
    return true;
}

void ConectorFiscal::citeste(const std::string& nume) {
    const std::filesystem::path cale = folder_ / nume;
    std::ifstream in(cale, std::ios::binary);
    if (!in) {
        return;  // already taken
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!complet(text.str())) {
        citiriIncomplete_.push_back(nume + ": " + std::to_string(text.str().size()) + " bytes");
        return;
    }
    if (mod_ == Mod::ia) {
        {
            std::lock_guard lock(garda_);
            luate_.emplace_back(nume, text.str());
        }
        std::filesystem::remove(cale);
    }
}

}  // namespace velmora::testing
