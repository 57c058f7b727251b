// The database command as real processes meet it: several programs at once
// on one data directory, a kill at every system call of a protection change,
// a password typed on a terminal, and a process waiting with the database's
// secrets in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "store/database_exchange.h"
#include "store/database_lock.h"
#include "store/files.h"
#include "tests/support/run_program.h"
#include "tests/support/system_calls.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::ProgramLaunch;
using test::ProgramRun;

constexpr const char* kProgram = PARVOLO_CHEAP_KEYS_CLI_BINARY;

// A data home of its own, and the programs run on it.
class Home {
  public:
    Home() { fs::create_directories(Directory()); }

    [[nodiscard]] fs::path Directory() const { return home_.Path() / "quenmark" / "kestrin"; }
    [[nodiscard]] fs::path Scratch() const { return scratch_.Path(); }

    [[nodiscard]] ProgramLaunch Launch(std::vector<std::string> args, bool password) const {
        args.insert(args.begin(), "database");
        if (password) {
            args.insert(args.end(), {"--password-fd", "3"});
        }
        ProgramLaunch launch{
            kProgram,
            args,
            "/dev/null",
            {"XDG_DATA_HOME=" + home_.Path().string(), "HOME=" + home_.Path().string()}};
        launch.passwordPipe = password;
        return launch;
    }

    // Runs `database ARGS`, with the lines of `passwords` on descriptor 3.
    ProgramRun Run(std::vector<std::string> args,
                   const std::optional<std::string>& passwords = std::nullopt) const {
        Child child(Launch(std::move(args), passwords.has_value()), Scratch());
        if (passwords) {
            child.Password(*passwords);
        }
        return child.Wait();
    }

    // The records as `database export` gives them with `password`; nothing
    // when it refuses.
    std::optional<Database> Records(const std::string& password = "") const {
        const ProgramRun run = Run({"export", "--format", "csv"}, password + "\n");
        if (run.status != 0) {
            return std::nullopt;
        }
        DatabaseImport read = ImportDatabaseCsv(run.out);
        EXPECT_FALSE(read.error);
        return read.records;
    }

    // A CSV of `count` records whose logins start with `name`, for import.
    fs::path Csv(const std::string& name, int count) const {
        const fs::path path = Scratch() / (name + ".csv");
        std::ofstream out(path, std::ios::binary);
        out << "url,login,password,comment\r\n";
        for (int i = 0; i < count; ++i) {
            out << "https://" << name << ".example/," << name << i << ",pw" << i << ",\r\n";
        }
        return path;
    }

    [[nodiscard]] bool Has(std::string_view file) const { return FileExists(Directory() / file); }

  private:
    test::TempDirectory home_;
    test::TempDirectory scratch_;
};

std::size_t Logins(const Database& records, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(),
                      [&](const SData& record) { return record.login.starts_with(prefix); }));
}

// Two imports of 25 records at once: both land, or the one refused says so
// and its records are not there; a success is never reported for records
// that are not in the file.
TEST(DatabaseProcesses, ImportsAtOnceLoseNothing) {
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "not protected");
        for (int trial = 0; trial < 50; ++trial) {
            SCOPED_TRACE(trial);
            const Home home;
            const std::optional<std::string> password =
                protect ? std::optional<std::string>("pw\n") : std::nullopt;
            if (protect) {
                ASSERT_EQ(home.Run({"import", home.Csv("first", 1).string()}).status, 0);
                ASSERT_EQ(home.Run({"protect"}, "pw\n").status, 0);
            }
            Child a(home.Launch({"import", home.Csv("a", 25).string()}, protect), home.Scratch());
            Child b(home.Launch({"import", home.Csv("b", 25).string()}, protect), home.Scratch());
            if (protect) {
                a.Password(*password);
                b.Password(*password);
            }
            const ProgramRun ranA = a.Wait();
            const ProgramRun ranB = b.Wait();
            const std::optional<Database> records = home.Records("pw");
            ASSERT_TRUE(records);
            for (const auto& [name, ran] : {std::pair{"a", &ranA}, std::pair{"b", &ranB}}) {
                SCOPED_TRACE(name);
                if (ran->status == 0) {
                    EXPECT_EQ(ran->out, "25 records imported\n");
                    EXPECT_EQ(Logins(*records, name), 25u);
                } else {
                    EXPECT_EQ(ran->status, 1) << ran->err;
                    EXPECT_NE(ran->err, "");
                    EXPECT_EQ(Logins(*records, name), 0u);
                }
            }
            EXPECT_EQ(ranA.status + ranB.status, 0) << "the lock makes the second wait\n"
                                                    << ranA.err << ranB.err;
        }
    }
}

// Protect reads the records under the lock after its password: an import
// that reported success is in the protected file, and no dbs.dat is left.
TEST(DatabaseProcesses, ProtectAgainstImportLosesNothing) {
    int importsLanded = 0;
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        const Home home;
        ASSERT_EQ(home.Run({"import", home.Csv("old", 3).string()}).status, 0);
        Child protect(home.Launch({"protect"}, true), home.Scratch());
        Child import(home.Launch({"import", home.Csv("new", 25).string()}, false), home.Scratch());
        protect.Password("pw\n");
        const ProgramRun protected_ = protect.Wait();
        const ProgramRun imported = import.Wait();
        ASSERT_EQ(protected_.status, 0) << protected_.err;
        EXPECT_FALSE(home.Has(kDatabaseFile));
        const std::optional<Database> records = home.Records("pw");
        ASSERT_TRUE(records);
        EXPECT_EQ(Logins(*records, "old"), 3u);
        if (imported.status == 0) {
            ++importsLanded;
            EXPECT_EQ(Logins(*records, "new"), 25u);
        } else {
            EXPECT_EQ(imported.status, 1) << imported.err;
            EXPECT_EQ(Logins(*records, "new"), 0u);
        }
    }
    std::cout << importsLanded << " of 50 imports landed before or during the protection\n";
}

// The second of two protections finds the database protected and says so;
// only the first password opens it.
TEST(DatabaseProcesses, TwoProtectionsAtOnceOneWins) {
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        const Home home;
        ASSERT_EQ(home.Run({"import", home.Csv("old", 3).string()}).status, 0);
        Child first(home.Launch({"protect"}, true), home.Scratch());
        Child second(home.Launch({"protect"}, true), home.Scratch());
        first.Password("one\n");
        second.Password("two\n");
        const ProgramRun ranFirst = first.Wait();
        const ProgramRun ranSecond = second.Wait();
        ASSERT_EQ(ranFirst.status + ranSecond.status, 1) << ranFirst.err << ranSecond.err;
        const ProgramRun& lost = ranFirst.status == 1 ? ranFirst : ranSecond;
        EXPECT_EQ(lost.err, "parvolo-cli: the database is already protected\n");
        const std::string winner = ranFirst.status == 0 ? "one" : "two";
        const std::string loser = ranFirst.status == 0 ? "two" : "one";
        EXPECT_FALSE(home.Records(loser));
        const std::optional<Database> records = home.Records(winner);
        ASSERT_TRUE(records);
        EXPECT_EQ(Logins(*records, "old"), 3u);
        EXPECT_FALSE(home.Has(kDatabaseFile));
    }
}

// How often each system call comes in a run of `command`.
std::map<std::string, int> SystemCalls(const Home& home, const std::vector<std::string>& args,
                                       const std::string& passwords) {
    const fs::path log = home.Scratch() / "calls";
    Child child(test::LoggingSystemCalls(home.Launch(args, true), log), home.Scratch());
    child.Password(passwords);
    EXPECT_EQ(child.Wait().status, 0);
    return test::CountSystemCalls(log);
}

// Copies the files of one data directory into another, as they are.
void CopyFiles(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(from)) {
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
}

struct Step {
    const char* name;
    // The state it starts from: protected with "old" or not.
    bool startsProtected;
    std::vector<std::string> args;
    std::string passwords;
};

// A kill at every system call of the step, one run each: the next command
// finds the old state or the new one with every record, never a dbs.dat
// beside dbs.protected, and no file of the step left over.
void KillAtEverySystemCall(const Step& step) {
    ASSERT_TRUE(fs::exists(test::kStrace)) << "make test installs strace";
    // The state every run starts from.
    const Home start;
    ASSERT_EQ(start.Run({"import", start.Csv("rec", 4).string()}).status, 0);
    if (step.startsProtected) {
        ASSERT_EQ(start.Run({"protect"}, "old\n").status, 0);
    }
    const Database records = *start.Records("old");
    std::map<std::string, int> counts;
    {
        const Home dry;
        CopyFiles(start.Directory(), dry.Directory());
        counts = SystemCalls(dry, step.args, step.passwords);
    }
    int runs = 0;
    int killed = 0;
    for (const auto& [call, count] : counts) {
        for (int at = 1; at <= count; ++at) {
            SCOPED_TRACE(call + " #" + std::to_string(at));
            const Home home;
            CopyFiles(start.Directory(), home.Directory());
            Child child(test::KilledAt(home.Launch(step.args, true), call, at), home.Scratch());
            child.Password(step.passwords);
            const ProgramRun run = child.Wait();
            ++runs;
            killed += run.status == 128 + SIGKILL ? 1 : 0;

            // Either password may open it: the old state or the new one.
            std::optional<Database> after = home.Records("old");
            if (!after) {
                after = home.Records("new");
            }
            ASSERT_TRUE(after) << "no password opens the database";
            EXPECT_EQ(*after, records);
            EXPECT_FALSE(home.Has(kDatabaseFile) && home.Has(kProtectedDatabaseFile));
            EXPECT_FALSE(home.Has(kDatabasePendingFile));
            EXPECT_FALSE(home.Has(kProtectedPendingFile));
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    std::cout << step.name << ": " << runs << " runs, " << killed << " killed\n";
    EXPECT_GT(killed, runs / 2);
}

TEST(DatabaseProcesses, AKillAtAnySystemCallOfProtectLeavesOneWholeDatabase) {
    KillAtEverySystemCall({"protect", false, {"protect"}, "new\n"});
}

TEST(DatabaseProcesses, AKillAtAnySystemCallOfChangePasswordLeavesOneWholeDatabase) {
    KillAtEverySystemCall({"change-password", true, {"change-password"}, "old\nnew\n"});
}

TEST(DatabaseProcesses, AKillAtAnySystemCallOfRemoveProtectionLeavesOneWholeDatabase) {
    KillAtEverySystemCall({"remove-protection", true, {"remove-protection"}, "old\n"});
}

// The soft and hard core limits in /proc/PID/limits.
std::string CoreLimit(pid_t pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (line.starts_with("Max core file size")) {
            std::istringstream words(line.substr(std::string("Max core file size").size()));
            std::string soft;
            std::string hard;
            words >> soft >> hard;
            return soft + " " + hard;
        }
    }
    return "";
}

// While it waits for the master password, the decrypted records are not yet
// in memory; the limit is set before, so it holds for all that follows.
TEST(DatabaseProcesses, ADatabaseCommandLeavesNoCoreDump) {
    const Home home;
    ASSERT_EQ(home.Run({"import", home.Csv("rec", 2).string()}).status, 0);
    ASSERT_EQ(home.Run({"protect"}, "pw\n").status, 0);
    Child waiting(home.Launch({"export"}, true), home.Scratch());
    std::string limit;
    for (int attempt = 0; attempt < 500 && limit != "0 0"; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        limit = CoreLimit(waiting.Pid());
    }
    EXPECT_EQ(limit, "0 0");
    waiting.Password("pw\n");
    EXPECT_EQ(waiting.Wait().status, 0);
}

// A program on a terminal of its own (a pseudo-terminal), whose screen the
// test reads and on whose keyboard it types.
class Terminal {
  public:
    Terminal(const Home& home, std::vector<std::string> args) {
        std::vector<std::string> words{kProgram, "database"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const std::string data =
            "XDG_DATA_HOME=" + home.Directory().parent_path().parent_path().string();
        std::vector<std::string> environment{data};
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Terminal() {
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Reads the screen until it ends with `text` (or a few seconds pass).
    bool WaitFor(const std::string& text) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!screen_.ends_with(text) && std::chrono::steady_clock::now() < giveUp) {
            ReadSome();
        }
        return screen_.ends_with(text);
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Everything shown until the program ended, and its exit status.
    int Finish() {
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                while (ReadSome()) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ReadSome();
        }
    }
    [[nodiscard]] const std::string& Screen() const { return screen_; }

  private:
    bool ReadSome() {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(master_, &ready);
        timeval wait{0, 20'000};
        if (::select(master_ + 1, &ready, nullptr, nullptr, &wait) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
};

TEST(DatabaseProcesses, APasswordTypedOnTheTerminalIsNeverShown) {
    const Home home;
    ASSERT_EQ(home.Run({"import", home.Csv("rec", 2).string()}).status, 0);
    {
        SCOPED_TRACE("protect asks twice");
        Terminal terminal(home, {"protect"});
        ASSERT_TRUE(terminal.WaitFor("New master password: ")) << terminal.Screen();
        terminal.Type("typed secret\n");
        ASSERT_TRUE(terminal.WaitFor("Repeat the new master password: ")) << terminal.Screen();
        terminal.Type("typed secret\n");
        EXPECT_EQ(terminal.Finish(), 0) << terminal.Screen();
        EXPECT_EQ(terminal.Screen().find("typed secret"), std::string::npos) << terminal.Screen();
    }
    EXPECT_TRUE(home.Records("typed secret"));
    {
        SCOPED_TRACE("export asks once");
        Terminal terminal(home, {"export"});
        ASSERT_TRUE(terminal.WaitFor("Master password: ")) << terminal.Screen();
        terminal.Type("typed secret\n");
        EXPECT_EQ(terminal.Finish(), 0) << terminal.Screen();
        EXPECT_EQ(terminal.Screen().find("typed secret"), std::string::npos);
        EXPECT_NE(terminal.Screen().find("rec1"), std::string::npos) << "the records follow";
    }
    {
        SCOPED_TRACE("two different new passwords change nothing");
        const auto before = ReadWholeFile(home.Directory() / kProtectedDatabaseFile);
        Terminal terminal(home, {"change-password"});
        ASSERT_TRUE(terminal.WaitFor("Master password: "));
        terminal.Type("typed secret\n");
        ASSERT_TRUE(terminal.WaitFor("New master password: "));
        terminal.Type("one\n");
        ASSERT_TRUE(terminal.WaitFor("Repeat the new master password: "));
        terminal.Type("other\n");
        EXPECT_EQ(terminal.Finish(), 1);
        EXPECT_NE(terminal.Screen().find("the two passwords differ; nothing was changed"),
                  std::string::npos)
            << terminal.Screen();
        EXPECT_EQ(ReadWholeFile(home.Directory() / kProtectedDatabaseFile), before);
    }
}

// What a killed program left: its earlier copy of the database, which the
// next database command removes (a file another program holds locked is a
// save in progress and stays).
TEST(DatabaseProcesses, ACommandRemovesTheCopiesAKilledSaveLeft) {
    const Home home;
    const fs::path stale = home.Directory() / ".dbs.dat.Ab3xYz";
    test::WriteRaw(stale, "an earlier copy");
    ASSERT_EQ(home.Run({"import", home.Csv("rec", 1).string()}).status, 0);
    EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
}  // namespace parvolo
