/*
 * Runs the commands scrie_fisier and exista_fisier against a real temporary folder and checks the
 * disk as well as the exact text of the failures. Tests go through Host::invoke or call
 * scrieFisier and existaFisier directly, then compare contents, permissions and directory entries
 * with what the call should leave. Settings shared by the whole process, such as the user or the
 * file size limit, are changed in a forked child that sends its answer back through a pipe. One
 * test adds a second thread that follows the folder through inotify while files are replaced, to
 * catch any state a reader could see midway.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/native_commands.h"
#include "host/unique_fd.h"

namespace velmora::host {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder per test, removed afterwards (permissions restored first).
class ScrieFisier : public ::testing::Test {
  protected:
    // mkdtemp replaces the X characters inside the string's own buffer, so the pattern must be
    // writable and becomes the real path only after the call; folder_ is therefore set last.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-fisier-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The error_code overloads report a failed cleanup here instead of throwing. Owner rights
        // are added back because some tests take away write or search permission, without which an
        // ordinary user could not delete the entries.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Reads in binary so the bytes arrive unchanged. A file that cannot be opened also gives an
    // empty string, so a test expecting empty content has to check separately that the file
    // exists.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(ScrieFisier, WritesTheTextByteForByteWithTheUsualPermissions) {
    const std::string text = "[BON]\nS^Ciorbă de burtă^1^2350^1\nP^1^2350\n[SFARSIT]\n";
    // The umask belongs to the whole process, so it is fixed for the call and put back before the
    // first ASSERT, which could leave the test early. With 022, a file created as 0666 ends up as
    // 0644.
    mode_t previous = umask(022);
    Host host;
    CommandResult result = host.invoke(
        "scrie_fisier",
        {{"folder", folder_.string()}, {"nume", "bon_1765742700123_17.txt"}, {"continut", text}});
    umask(previous);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_TRUE(result.value().is_null());
    fs::path written = folder_ / "bon_1765742700123_17.txt";
    EXPECT_EQ(contents(written), text);
    EXPECT_EQ(fs::status(written).permissions(), fs::perms(0644));
}

TEST_F(ScrieFisier, ReplacesAnExistingFileAndAcceptsEmptyContent) {
    const std::string path = folder_ / "bon.txt";
    // The long text goes first so that the shorter one would expose a leftover tail: only a full
    // replacement leaves exactly "scurt".
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "un text lung, mult mai lung\n").ok());
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "scurt").ok());
    EXPECT_EQ(contents(path), "scurt");
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "").ok());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(ScrieFisier, FolderWithOrWithoutTrailingSlashOrThroughALinkIsTheSameFolder) {
    // The link sits beside the folder, not in it, so it does not count among the entries below.
    // TearDown removes only folder_, hence the explicit removal at the end.
    fs::create_directory_symlink(folder_, folder_.string() + "-legatura");
    const std::string folders[] = {folder_.string(), folder_.string() + "/",
                                   folder_.string() + "-legatura"};
    for (const auto& folder : folders) {
        // The folder's spelling doubles as the content, which differs in each round, so a match
        // proves that this round's call wrote the file. The entry count of one shows that all
        // spellings reach the same file and no temporary remains.
        CommandResult result = scrieFisier(folder, "bon.txt", folder);
        ASSERT_TRUE(result.ok()) << folder << ": " << result.message();
        EXPECT_EQ(contents(folder_ / "bon.txt"), folder);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    }
    fs::remove(folder_.string() + "-legatura");
}

TEST_F(ScrieFisier, RefusesAFolderThatIsNotAnExistingDirectoryBeforeLookingAtTheName) {
    std::ofstream(folder_ / "fisier.txt") << "x";
    // The strings with a NUL are built with an explicit length, since a plain literal would end
    // there. In the last one the part before the NUL is an existing folder, so cutting the text at
    // the NUL would wrongly accept it.
    const std::string folders[] = {
        (folder_ / "lipsa").string(),
        "",
        (folder_ / "fisier.txt").string(),
        "~/bonuri",  // taken literally, never expanded
        (folder_ / "lipsa").string() + std::string("\0", 1),
        folder_.string() + std::string("\0", 1) + "x",
    };
    for (const auto& folder : folders) {
        // The second name breaks the name rule as well; getting the folder message for it too
        // shows which check comes first.
        for (const std::string nume : {"bon.txt", "../bon.txt"}) {
            CommandResult result = scrieFisier(folder, nume, "text");
            ASSERT_FALSE(result.ok()) << folder;
            EXPECT_EQ(result.message(), "Folderul nu există: " + folder);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ScrieFisier, AcceptsOnlyPlainFileNames) {
    // Both kinds of slash are refused, and so are two points in a row anywhere: "bon..txt" fails
    // although it could not leave the folder.
    for (const std::string nume : {"a/b.txt", "a\\b.txt", "../x.txt", "bon..txt", "..", "/"}) {
        CommandResult result = scrieFisier(folder_, nume, "text");
        ASSERT_FALSE(result.ok()) << nume;
        EXPECT_EQ(result.message(), "Nume de fișier invalid.");
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    // Spaces, letters outside ASCII and a single leading point are all allowed. Each name is also
    // its file's content, so a mix-up between files would show.
    for (const std::string nume : {"bon_1765742700123_17.txt", "bon cu spații ă.txt", ".ascuns"}) {
        CommandResult result = scrieFisier(folder_, nume, nume);
        ASSERT_TRUE(result.ok()) << nume << ": " << result.message();
        EXPECT_EQ(contents(folder_ / nume), nume);
    }
}

TEST_F(ScrieFisier, NamesThatPointAtTheFolderItselfFailAtTheWrite) {
    // An empty name or a single point pass the name check; the target is then the folder.
    for (const std::string nume : {"", "."}) {
        CommandResult result = scrieFisier(folder_, nume, "text");
        ASSERT_FALSE(result.ok()) << nume;
        EXPECT_EQ(result.message(), "Nu pot scrie fișierul: Is a directory (os error 21)");
    }
}

TEST_F(ScrieFisier, NulInTheNameIsAWriteFailureWithItsOwnText) {
    // The length 8 covers "bon", the NUL and ".txt" (3 + 1 + 4); without it the string would stop
    // at "bon" and be a valid name.
    CommandResult result = scrieFisier(folder_, std::string("bon\0.txt", 8), "text");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(),
              "Nu pot scrie fișierul: file name contained an unexpected NUL byte");
    EXPECT_TRUE(fs::is_empty(folder_));
}

// What `answer` returns when run in a child process, for a test that must change something the
// whole process shares (its user, its file size limit).
std::string answerFromChild(const std::function<std::string()>& answer) {
    // The child sends its answer through the pipe because a test failure recorded in its copy of
    // memory would not reach the parent's result. Both sides first close the end they do not use.
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string text = answer();
        ssize_t ignored = write(channel[1], text.data(), text.size());
        (void)ignored;
        // Leaves at once, without returning into the test: the child must not run TearDown on the
        // shared folder, nor flush output buffers copied from the parent.
        _exit(0);
    }
    // While the parent kept its own write end open, read would never report the end of the data
    // and the loop below would hang.
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(channel[0]);
    // Waiting comes after the pipe is drained, so a child with an answer larger than the pipe's
    // buffer cannot block both processes.
    waitpid(child, nullptr, 0);
    return text;
}

// The answer of scrieFisier as given to an unprivileged user (nobody): root may write into any
// folder, so a permission check run as root would prove nothing.
std::string messageAsNobody(const fs::path& folder, const std::string& name) {
    constexpr uid_t kNobody = 65534;
    return answerFromChild([&] {
        // The group has to change first: once the user is no longer root, the process has lost the
        // right to change it.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            return std::string("could not drop privileges");
        }
        CommandResult result = scrieFisier(folder, name, "text");
        return result.ok() ? std::string("written") : result.message();
    });
}

TEST_F(ScrieFisier, FolderWithoutWritePermissionIsReported) {
    // Replaces the permissions with read and search for the owner alone, so the folder can still
    // be listed but takes no new entry.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string message;
    if (geteuid() == 0) {
        // Handing the folder to the same user the child becomes makes the owner bits set above the
        // ones that apply to it.
        ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
        message = messageAsNobody(folder_, "bon.txt");
    } else {
        CommandResult result = scrieFisier(folder_, "bon.txt", "text");
        message = result.ok() ? "written" : result.message();
    }
    EXPECT_EQ(message, "Nu pot scrie fișierul: Permission denied (os error 13)");
    EXPECT_TRUE(fs::is_empty(folder_));
}

// Every entry of the folder, hidden ones included.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What a connector watching the folder saw of one name: the event and the file read right then.
struct Sighting {
    // The raw inotify mask. The content below stays empty as an optional when the file could not
    // be opened, which differs from a file opened and found to hold no text.
    std::uint32_t event = 0;
    std::optional<std::string> content;
};

// A stand-in for the register's connector: skips names that start with a point and reads a file
// the moment an event names it, until the name `last` shows up. Runs on its own thread.
std::vector<Sighting> watchUntil(const UniqueFd& inotify, const fs::path& folder,
                                 const std::string& last, std::set<std::string>& visibleNames) {
    std::vector<Sighting> seen;
    // One read can return several events, and the buffer is viewed as inotify_event, so it needs
    // that type's alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        pollfd ready{inotify.get(), POLLIN, 0};
        // The limit of 60 seconds turns a missing last event into a test failure instead of a
        // thread that can never be joined.
        if (poll(&ready, 1, 60'000) != 1) {
            ADD_FAILURE() << "the watcher never saw " << last;
            return seen;
        }
        ssize_t length = read(inotify.get(), buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            // Events vary in size: a fixed header followed by len bytes holding the padded name.
            // The offset moves on before any continue, so a skipped event is not read again.
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An event about the folder itself carries no name and has len 0, so the name field
            // must not be read then.
            const std::string name = event->len > 0 ? event->name : "";
            if (name == last) {
                return seen;
            }
            if (name.empty() || name.front() == '.') {
                continue;
            }
            visibleNames.insert(name);
            std::ifstream file(folder / name, std::ios::binary);
            Sighting sighting{event->mask, std::nullopt};
            if (file) {
                sighting.content = std::string(std::istreambuf_iterator<char>(file),
                                               std::istreambuf_iterator<char>());
            }
            seen.push_back(sighting);
        }
    }
}

TEST_F(ScrieFisier, AConnectorWatchingTheFolderOnlyEverSeesWholeFiles) {
    UniqueFd inotify(inotify_init1(IN_CLOEXEC));
    ASSERT_TRUE(inotify);
    // The watch is in place before the first write and before the thread starts; the kernel queues
    // events meanwhile, so none is missed.
    ASSERT_GE(inotify_add_watch(inotify.get(), folder_.c_str(),
                                IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
              0);
    // The same receipt rewritten (a retry), large and small, each a complete text.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 12; ++i) {
        // Even rounds give 1 MiB plus i letters and odd ones 10 plus i: round 0 has 1048576 times
        // 'a', round 1 has 11 times 'b'. Every text has its own letter and length, so a mixture of
        // two cannot equal any of them.
        const std::size_t size = i % 2 == 0 ? (1u << 20) + i : 10 + i;
        texts.push_back("[BON]\n" + std::string(size, static_cast<char>('a' + i)) +
                        "\n[SFARSIT]\n");
    }
    std::set<std::string> visibleNames;
    std::vector<Sighting> seen;
    std::thread connector([&] { seen = watchUntil(inotify, folder_, "gata", visibleNames); });
    for (const auto& text : texts) {
        CommandResult result = scrieFisier(folder_, "bon.txt", text);
        EXPECT_TRUE(result.ok()) << result.message();
    }
    // Creating this file is the signal that ends the watcher. Its event comes after those of the
    // receipts, and only after the join may this thread read seen and visibleNames.
    std::ofstream(folder_ / "gata") << "";
    connector.join();

    // A set, not a comparison by position: by the time the watcher opens the file, a later text
    // may already have replaced the one its event announced.
    const std::set<std::string> whole(texts.begin(), texts.end());
    // Written in place, the name would first show up created, then growing, then closed.
    EXPECT_EQ(seen.size(), texts.size());
    for (const auto& sighting : seen) {
        // Only a rename into place gives this event, so each version must appear under its name
        // already complete.
        EXPECT_EQ(sighting.event, static_cast<std::uint32_t>(IN_MOVED_TO));
        ASSERT_TRUE(sighting.content.has_value());
        EXPECT_TRUE(whole.contains(*sighting.content))
            << "read " << sighting.content->size() << " bytes";
    }
    // The watcher skips names with a leading point, so any temporary under another kind of name
    // would turn up here.
    EXPECT_EQ(visibleNames, std::set<std::string>{"bon.txt"});
    EXPECT_EQ(entries(folder_), (std::set<std::string>{"bon.txt", "gata"}));
    EXPECT_EQ(contents(folder_ / "bon.txt"), texts.back());
}

TEST_F(ScrieFisier, AWriteCutShortLeavesTheEarlierFileOrNothingAndNoTemporary) {
    for (const bool earlierFile : {false, true}) {
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        if (earlierFile) {
            ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "bonul dinainte\n").ok());
        }
        // The file size limit stops the write part-way, as a full disk would.
        std::string message = answerFromChild([this] {
            // Passing the limit raises SIGXFSZ, which kills the process by default; ignored, it
            // lets the write fail with an error that can be reported. The limit of 16384 bytes is
            // far below the 1048576 to be written.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{16 << 10, 16 << 10};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("setrlimit failed");
            }
            CommandResult result = scrieFisier(folder_, "bon.txt", std::string(1 << 20, 'x'));
            return result.ok() ? std::string("written") : result.message();
        });
        EXPECT_EQ(message, "Nu pot scrie fișierul: File too large (os error 27)");
        if (earlierFile) {
            EXPECT_EQ(entries(folder_), std::set<std::string>{"bon.txt"});
            const std::string left = contents(folder_ / "bon.txt");
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing a partly written file;
            // only its size is shown.
            EXPECT_TRUE(left == "bonul dinainte\n") << "holds " << left.size() << " bytes";
        } else {
            EXPECT_TRUE(entries(folder_).empty());
        }
    }
}

TEST_F(ScrieFisier, TheFileHasTheUmasksPermissionsWhetherNewOrReplaced) {
    const std::pair<mode_t, fs::perms> cases[] = {{022, fs::perms(0644)},
                                                  {027, fs::perms(0640)},
                                                  {077, fs::perms(0600)},
                                                  {0, fs::perms(0666)}};
    // The expected value is 0666 without the bits of the mask, so 027 gives 0640. The second write
    // must end with the same permissions as the first, and the removal below lets the next mask
    // start with a new file.
    for (const auto& [mask, expected] : cases) {
        mode_t previous = umask(mask);
        CommandResult first = scrieFisier(folder_, "nou.txt", "text");
        CommandResult again = scrieFisier(folder_, "nou.txt", "alt text");
        umask(previous);
        ASSERT_TRUE(first.ok() && again.ok()) << first.message() << again.message();
        EXPECT_EQ(fs::status(folder_ / "nou.txt").permissions(), expected) << mask;
        fs::remove(folder_ / "nou.txt");
    }
}

TEST_F(ScrieFisier, TheLongestNameTheFolderTakesIsWrittenAndALongerOneRefused) {
    // A name already at the limit leaves no room for additions, so a temporary file named by
    // extending it could not be created here.
    const std::string longest(NAME_MAX, 'b');
    ASSERT_TRUE(scrieFisier(folder_, longest, "text").ok());
    EXPECT_EQ(contents(folder_ / longest), "text");
    CommandResult tooLong = scrieFisier(folder_, longest + "b", "text");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.message(), "Nu pot scrie fișierul: File name too long (os error 36)");
    EXPECT_EQ(entries(folder_), std::set<std::string>{longest});
}

// exista_fisier looks into the same folders under the same names.
using ExistaFisier = ScrieFisier;

TEST_F(ExistaFisier, AnswersWhetherARegularFileOfThatNameIsInTheFolder) {
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "text").ok());
    fs::create_directory(folder_ / "sub");
    fs::create_symlink(folder_ / "bon.txt", folder_ / "legatura.txt");
    fs::create_symlink(folder_ / "dus.txt", folder_ / "rupta.txt");
    // Links are followed: legatura.txt leads to a regular file and counts, rupta.txt leads to
    // nothing and does not. A directory, an empty name, a single point and a name one byte too
    // long all get a plain no instead of a failure, and upper and lower case are distinct.
    const std::pair<std::string, bool> cases[] = {
        {"bon.txt", true},    {"alt.txt", false}, {"sub", false},
        {"", false},          {".", false},       {"legatura.txt", true},
        {"rupta.txt", false}, {"BON.TXT", false}, {std::string(NAME_MAX + 1, 'b'), false},
    };
    Host host;
    for (const std::string& folder : {folder_.string(), folder_.string() + "/"}) {
        for (const auto& [nume, there] : cases) {
            CommandResult result =
                host.invoke("exista_fisier", {{"folder", folder}, {"nume", nume}});
            ASSERT_TRUE(result.ok()) << nume << ": " << result.message();
            EXPECT_EQ(result.value(), nlohmann::json(there)) << nume;
        }
    }
    // The same name answered yes a moment ago, so the answer must follow the disk and not an
    // earlier result.
    fs::remove(folder_ / "bon.txt");
    EXPECT_EQ(existaFisier(folder_, "bon.txt").value(), nlohmann::json(false));
}

TEST_F(ExistaFisier, RefusesWhatScrieFisierRefusesWithTheSameMessages) {
    std::ofstream(folder_ / "fisier.txt") << "x";
    const std::pair<std::string, std::string> cases[] = {
        {(folder_ / "lipsa").string(), "bon.txt"},
        {"", "bon.txt"},
        {(folder_ / "fisier.txt").string(), "bon.txt"},
        {folder_.string() + std::string("\0", 1) + "x", "bon.txt"},
        {(folder_ / "lipsa").string(), "../bon.txt"},
        {folder_.string(), "../fisier.txt"},
        {folder_.string(), "a/b.txt"},
        {folder_.string(), "a\\b.txt"},
        {folder_.string(), ".."},
    };
    for (const auto& [folder, nume] : cases) {
        // The expected message is whatever scrieFisier gives for the same pair, so the two
        // commands cannot drift apart unnoticed.
        CommandResult written = scrieFisier(folder, nume, "text");
        CommandResult asked = existaFisier(folder, nume);
        ASSERT_FALSE(written.ok()) << folder << " " << nume;
        ASSERT_FALSE(asked.ok()) << folder << " " << nume;
        EXPECT_EQ(asked.message(), written.message());
    }
    // A NUL cannot be part of any file's name.
    CommandResult nul = existaFisier(folder_, std::string("fisier.txt\0", 11));
    ASSERT_FALSE(nul.ok());
    EXPECT_EQ(nul.message(), "Nume de fișier invalid.");
    EXPECT_EQ(entries(folder_), std::set<std::string>{"fisier.txt"});
}

TEST_F(ExistaFisier, AFolderThatCannotBeSearchedIsAFailureNotANo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand the folder to another user";
    }
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "text").ok());
    // Without search permission the folder can be found but names in it cannot be looked up. Since
    // bon.txt does exist, answering false would be wrong, and the failure has to come through as
    // one.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
    const std::string answer = answerFromChild([this] {
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            return std::string("could not drop privileges");
        }
        CommandResult result = existaFisier(folder_, "bon.txt");
        return result.ok() ? result.value().dump() : result.message();
    });
    EXPECT_EQ(answer, "Nu pot verifica fișierul: Permission denied (os error 13)");
}

}  // namespace
}  // namespace velmora::host
