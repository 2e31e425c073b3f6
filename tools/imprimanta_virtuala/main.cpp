// A network receipt printer that lives in a terminal: it takes raw ESC/POS jobs on a TCP port,
// one after another, shows each as text and can keep its bytes. Useful to try the kitchen and
// bill printing without hardware, and for end-to-end tests.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "listener.h"
#include "ticket_renderer.h"

namespace {

constexpr int kIdleSeconds = 30;

struct Options {
    std::string address = "127.0.0.1";
    std::uint16_t port = 9100;
    std::optional<std::filesystem::path> saveDir;
    std::optional<long> jobs;
    bool quiet = false;
    velmora::testing::ModImprimanta mode;
    std::string modeName;
};

const char* const kUsage =
    "Usage: velmora_imprimanta_virtuala [options]\n"
    "  --address IP     address to listen on (default 127.0.0.1; ::1 for IPv6)\n"
    "  --port N         TCP port (default 9100; 0 picks a free port and prints it)\n"
    "  --save-dir DIR   also save the raw bytes of each job as DIR/job-<ms>-<n>.bin\n"
    "  --jobs N         exit after N jobs (default: run until stopped)\n"
    "  --quiet          print only the job summaries, not the rendered tickets\n"
    "  --defect MOD     play a printer fault on every job:\n"
    "                     fara-hartie, capac-deschis, offline  answer status requests with that\n"
    "                                  fault, read and drop the job, print nothing\n"
    "                     reseteaza:N  read N bytes, then reset the connection\n"
    "                     lent:MS      read 16 bytes every MS ms, answering status as reached\n"
    "                     blocat       accept and never read or answer (dropped after 30 s)\n"
    "                     tacut        never answer status requests; read the job as usual\n"
    "                   Without it, status requests (DLE EOT) are answered \"all fine\" in order\n"
    "                   and are left out of the printed and saved job.\n"
    "  --help           show this text\n";

template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "fara-hartie", "reseteaza:64", …; nothing for an unknown mode or a bad number.
std::optional<velmora::testing::ModImprimanta> parseMode(std::string_view text) {
    using velmora::testing::Defect;
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    velmora::testing::ModImprimanta mode;
    if (name == "reseteaza" || name == "lent") {
        mode.defect = name == "lent" ? Defect::lent : Defect::reseteaza;
        if (colon == std::string_view::npos || !parseNumber(text.substr(colon + 1), mode.valoare) ||
            mode.valoare < (name == "lent" ? 0 : 1)) {
            return std::nullopt;
        }
        return mode;
    }
    const std::pair<std::string_view, Defect> plain[] = {{"fara-hartie", Defect::faraHartie},
                                                         {"capac-deschis", Defect::capacDeschis},
                                                         {"offline", Defect::offline},
                                                         {"blocat", Defect::blocat},
                                                         {"tacut", Defect::tacut}};
    for (const auto& [known, defect] : plain) {
        if (text == known) {
            mode.defect = defect;
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (option == "--quiet") {
            options.quiet = true;
        } else if (option == "--address" && hasValue) {
            options.address = argv[++i];
        } else if (option == "--port" && hasValue) {
            if (!parseNumber(argv[++i], options.port)) {
                std::cerr << "--port takes a number from 0 to 65535\n";
                return std::nullopt;
            }
        } else if (option == "--save-dir" && hasValue) {
            options.saveDir = argv[++i];
        } else if (option == "--jobs" && hasValue) {
            long jobs = 0;
            if (!parseNumber(argv[++i], jobs) || jobs < 1) {
                std::cerr << "--jobs takes a positive number\n";
                return std::nullopt;
            }
            options.jobs = jobs;
        } else if (option == "--defect" && hasValue) {
            options.modeName = argv[++i];
            const auto mode = parseMode(options.modeName);
            if (!mode) {
                std::cerr << "unknown --defect mode: " << options.modeName << "\n" << kUsage;
                return std::nullopt;
            }
            options.mode = *mode;
        } else {
            std::cerr << "unknown or incomplete option: " << option << "\n" << kUsage;
            return std::nullopt;
        }
    }
    return options;
}

// Written under a temporary name and renamed, so a reader never sees half a job.
std::filesystem::path save(const std::filesystem::path& folder, long number,
                           const std::vector<std::uint8_t>& bytes) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const std::string name = "job-" + std::to_string(ms) + "-" + std::to_string(number) + ".bin";
    const std::filesystem::path target = folder / name;
    const std::filesystem::path partial = folder / (name + ".part");
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, target);
    return target;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    try {
        if (options->saveDir) {
            std::filesystem::create_directories(*options->saveDir);
        }
        velmora::tools::Listener listener(options->address, options->port);
        std::cout << "Listening on " << listener.address() << std::endl;
        if (!options->modeName.empty()) {
            std::cout << "Playing the fault " << options->modeName << std::endl;
        }

        velmora::tools::TicketRenderer renderer;
        for (long number = 1; !options->jobs || number <= *options->jobs; ++number) {
            velmora::tools::Job job = listener.nextJob(kIdleSeconds, options->mode);
            std::cout << "=== job " << number << ": " << job.bytes.size() << " bytes from "
                      << job.peer;
            if (job.statusRequests > 0) {
                std::cout << ", " << job.statusRequests << " status requests";
            }
            if (!job.error.empty()) {
                std::cout << " (" << job.error << ")";
            }
            std::cout << " ===\n";
            if (job.dropped) {
                std::cout << "nothing printed (" << options->modeName << ")\n" << std::flush;
                continue;
            }
            if (!options->quiet) {
                std::cout << renderer.render(job.bytes);
            }
            if (options->saveDir) {
                std::cout << "saved " << save(*options->saveDir, number, job.bytes).string()
                          << "\n";
            }
            std::cout << std::flush;
        }
    } catch (const std::exception& error) {
        std::cerr << "velmora_imprimanta_virtuala: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
