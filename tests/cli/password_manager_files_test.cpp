// The files parvolo-cli writes for password managers, opened by the managers'
// own readers: a KeePass database (keepassxc-cli and pykeepass), KeePass XML
// (through `keepassxc-cli import`) and a Bitwarden JSON export (read back by
// `database import`); and a kill at any system call of the write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "store/csv.h"
#include "store/data_files.h"
#include "store/database_exchange.h"
#include "store/export_entries.h"
#include "store/files.h"
#include "store/json_reader.h"
#include "store/keepass_document.h"
#include "tests/cli/run_tool.h"
#include "tests/store/password_manager_readers.h"
#include "tests/support/system_calls.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// The password of every KeePass file these tests write and read; it holds a space and bytes beyond
// ASCII, so each reader must take it byte for byte.
const std::string kDatabasePassword = "c0rrect h\xC3\xB6rse";

// Accounts whose texts XML and JSON must escape, and beyond ASCII.
const std::vector<std::string> kAccounts = {"alice@example.com", "tom & \"jerry\" <'x'>",
                                            "Zo\xC3\xAB", "\xE6\x97\xA5\xE6\x9C\xAC"};

// Records of the program's database, with the characters that need escaping,
// letters of its code page and a line feed.
const Database kExportedRecords = {
    {"https://mail.example/in?a=1&b=2", "ann <admin>", "p\"a'ss&<>", "line one\nline two"},
    {"shop", "caf\u00E9", "s3cret", ""},
    {"", "", "only a password", "na\u00EFve"},
};

using Result = test::ToolResult;

// parvolo-cli in the process, on a data home and a scratch directory of its
// own, with KeePass keys that cost next to nothing.
class ManagerFiles : public ::testing::Test {
  protected:
    ManagerFiles() {
        // Writes accounts.txt once per test, one account per line, each followed by a line feed,
        // in binary so the bytes reach --for unchanged.
        std::ofstream(Scratch() / "accounts.txt", std::ios::binary) << [] {
            std::string text;
            for (const std::string& account : kAccounts) {
                text += account + "\n";
            }
            return text;
        }();
    }

    [[nodiscard]] fs::path Scratch() const { return scratch_.Path(); }
    // The path string handed to --for.
    [[nodiscard]] std::string Accounts() const { return (Scratch() / "accounts.txt").string(); }

    // `{fd}` in `args` becomes a descriptor that gives `passwords`; with
    // `typed`, the terminal's answers in turn instead.
    Result Run(const std::vector<std::string>& args, const std::string& passwords = "",
               const std::vector<std::string>& typed = {}) const {
        // Each run uses this fixture's data home, so records saved by SaveRecords and by earlier
        // runs in the same test are visible to later ones.
        return test::RunToolCall(
            args, {.dataHome = home_.Path(), .passwords = passwords, .typed = typed});
    }

    void SaveRecords(const Database& records) const {
        // The Environment points at the same data home that Run uses, so the tool finds this
        // database file where it looks for its own.
        Environment environment;
        environment.xdgDataHome = home_.Path().string();
        const fs::path directory = DataDirectoryPath(environment);
        fs::create_directories(directory);
        // An ASSERT here returns only from this helper, not from the calling test, which then goes
        // on to its next step.
        ASSERT_TRUE(SaveDatabase(directory / kDatabaseFile, records, StoreKey()).Ok());
    }

    // A KeePass database made from the XML by `keepassxc-cli import`.
    [[nodiscard]] fs::path ImportedByKeePassXc(const fs::path& xml) const {
        // The database is named after the XML's stem, for example accounts.xml becomes
        // accounts-imported.kdbx in the scratch directory.
        const fs::path database = Scratch() / (xml.stem().string() + "-imported.kdbx");
        // The password is sent twice on standard input because --set-password asks for it and for
        // its confirmation; a short decryption time keeps key derivation cheap.
        const test::ProgramRun run =
            test::KeePassXcCli(scratch_,
                               {"import", "--set-password", "--decryption-time", "100",
                                xml.string(), database.string()},
                               kDatabasePassword + "\n" + kDatabasePassword + "\n");
        // EXPECT rather than ASSERT, so the path is still returned; reading it then fails in the
        // caller.
        EXPECT_EQ(run.status, 0) << run.err;
        return database;
    }

    // Protected rather than private, because the tests pass it to the KeePassXC and pykeepass
    // helpers.
    test::TempDirectory scratch_;

  private:
    test::TempDirectory home_;
};

// The accounts and passwords of `generate --format csv`.
std::vector<ExportEntry> EntriesOfCsv(const std::string& csv) {
    const CsvTable table = ReadCsv(csv);
    EXPECT_FALSE(table.error);
    std::vector<ExportEntry> entries;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const std::vector<std::string>& f = table.records[r].fields;
        entries.push_back({f.at(0), f.at(0), f.at(1), "", ""});
    }
    return entries;
}

std::vector<ExportEntry> EntriesOfBitwarden(const std::string& json) {
    const JsonDocument document = ReadJson(json);
    EXPECT_FALSE(document.error);
    std::vector<ExportEntry> entries;
    const JsonValue* items = document.value.Member("items");
    if (items == nullptr) {
        ADD_FAILURE() << "no items";
        return entries;
    }
    // Each item gives its name as the title, and its login's username and password; an item
    // without a login passes null to test::Text for both.
    for (const JsonValue& item : items->items) {
        const JsonValue* login = item.Member("login");
        entries.push_back({test::Text(item.Member("name")),
                           test::Text(login ? login->Member("username") : nullptr),
                           test::Text(login ? login->Member("password") : nullptr), "", ""});
    }
    return entries;
}

TEST_F(ManagerFiles, GenerateForAccountsGivesTheCsvPairsInEveryManagerFormat) {
    // A fixed seed yields the same passwords on every run, so the CSV pairs are the reference that
    // each manager format is compared against.
    const Result csv = Run({"generate", "--for", Accounts(), "--seed", "5", "--format", "csv"});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<ExportEntry> pairs = EntriesOfCsv(csv.out);
    ASSERT_EQ(pairs.size(), kAccounts.size());
    for (std::size_t i = 0; i < kAccounts.size(); ++i) {
        EXPECT_EQ(pairs[i].title, kAccounts[i]);
    }

    const fs::path vault = Scratch() / "vault.kdbx";
    // A database needs both a file and a password; here the password arrives as one line on the
    // descriptor that replaces {fd}.
    const Result kdbx = Run({"generate", "--for", Accounts(), "--seed", "5", "--format", "kdbx",
                             "--output", vault.string(), "--password-fd", "{fd}"},
                            kDatabasePassword + "\n");
    ASSERT_EQ(kdbx.status, kExitOk) << kdbx.err;
    // Writing a file leaves standard output empty.
    EXPECT_EQ(kdbx.out, "");
    // The same file is read by two independent readers, KeePassXC and pykeepass, and both must
    // give exactly the CSV pairs.
    EXPECT_EQ(test::KeePassXcEntries(scratch_, vault, kDatabasePassword), pairs);
    EXPECT_EQ(test::PyKeePassEntries(test::ReadWithPyKeePass(scratch_, vault, &kDatabasePassword)),
              pairs);

    const Result xml =
        Run({"generate", "--for", Accounts(), "--seed", "5", "--format", "keepass-xml"});
    ASSERT_EQ(xml.status, kExitOk) << xml.err;
    const fs::path xmlPath = Scratch() / "accounts.xml";
    test::WriteRaw(xmlPath, xml.out);
    EXPECT_EQ(test::KeePassXcEntries(scratch_, ImportedByKeePassXc(xmlPath), kDatabasePassword),
              pairs);

    const Result bitwarden =
        Run({"generate", "--for", Accounts(), "--seed", "5", "--format", "bitwarden-json"});
    ASSERT_EQ(bitwarden.status, kExitOk) << bitwarden.err;
    EXPECT_EQ(EntriesOfBitwarden(bitwarden.out), pairs);
}

TEST_F(ManagerFiles, AWrongPasswordOpensNothing) {
    const fs::path vault = Scratch() / "vault.kdbx";
    // No descriptor is given, so the password is typed at the terminal twice, once for entry and
    // once for confirmation.
    ASSERT_EQ(Run({"generate", "--for", Accounts(), "--format", "kdbx", "-o", vault.string()}, "",
                  {kDatabasePassword, kDatabasePassword})
                  .status,
              kExitOk);
    const test::ProgramRun keepassxc =
        test::KeePassXcCli(scratch_, {"ls", vault.string()}, kDatabasePassword + "x\n");
    EXPECT_NE(keepassxc.status, 0);
    EXPECT_NE(keepassxc.err.find("Invalid credentials"), std::string::npos) << keepassxc.err;
    const std::string wrong = "c0rrect horse";
    // For the pykeepass helper, status 3 marks a rejected password and 0 a successful read,
    // checked with a near miss and then the real password.
    EXPECT_EQ(test::ReadWithPyKeePass(scratch_, vault, &wrong).status, 3);
    EXPECT_EQ(test::ReadWithPyKeePass(scratch_, vault, &kDatabasePassword).status, 0);
}

TEST_F(ManagerFiles, DatabaseExportGivesBackEveryRecord) {
    SaveRecords(kExportedRecords);
    const std::vector<ExportEntry> expected = EntriesOfDatabase(kExportedRecords);
    // The record's comment, line feed included, must become the entry's notes.
    ASSERT_EQ(expected[0].notes, "line one\nline two");

    const fs::path vault = Scratch() / "records.kdbx";
    const Result kdbx = Run({"database", "export", "--format", "kdbx", "--output", vault.string(),
                             "--password-fd", "{fd}"},
                            kDatabasePassword + "\n");
    ASSERT_EQ(kdbx.status, kExitOk) << kdbx.err;
    EXPECT_EQ(test::KeePassXcEntries(scratch_, vault, kDatabasePassword), expected);
    EXPECT_EQ(test::PyKeePassEntries(test::ReadWithPyKeePass(scratch_, vault, &kDatabasePassword)),
              expected);

    const fs::path xml = Scratch() / "records.xml";
    const Result keepass =
        Run({"database", "export", "--format", "keepass-xml", "--output", xml.string()});
    ASSERT_EQ(keepass.status, kExitOk) << keepass.err;
    EXPECT_EQ(test::KeePassXcEntries(scratch_, ImportedByKeePassXc(xml), kDatabasePassword),
              expected);

    const fs::path json = Scratch() / "records.json";
    const Result bitwarden =
        Run({"database", "export", "--format", "bitwarden-json", "--output", json.string()});
    ASSERT_EQ(bitwarden.status, kExitOk) << bitwarden.err;
    // XML and JSON are read back by the tool itself; the kdbx file is checked only by the outside
    // readers above.
    for (const fs::path& file : {xml, json}) {
        SCOPED_TRACE(file.filename().string());
        // Emptying the database before each import makes the count 3 both times and the re-export
        // equal to the original records exactly.
        SaveRecords({});
        const Result imported = Run({"database", "import", file.string()});
        ASSERT_EQ(imported.status, kExitOk) << imported.err;
        EXPECT_EQ(imported.out, "3 records imported\n");
        const Result back = Run({"database", "export", "--format", "csv"});
        EXPECT_EQ(ImportDatabaseCsv(back.out).records, kExportedRecords);
    }
}

// What KeePassXC itself exports, with Polish letters beyond the code page of
// dbs.dat: a protected database takes it whole and gives it back; one
// without a master password refuses it and keeps what it had.
TEST_F(ManagerFiles, AKeePassXcExportWithPolishLettersGoesIntoAProtectedDatabase) {
    const SData polish{"https://poczta.example/", "\u0141ukasz", "z\u00F3\u0142w",
                       "Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144"};
    const fs::path xml = Scratch() / "polish.xml";
    // The XML is written by the program's own KeePassXml, imported by KeePassXC, and exported by
    // it as CSV, so the import below reads KeePassXC's own CSV layout.
    std::ofstream(xml, std::ios::binary) << KeePassXml(EntriesOfDatabase({polish})).bytes;
    const test::ProgramRun csv = test::KeePassXcCli(
        scratch_, {"export", "--format", "csv", ImportedByKeePassXc(xml).string()},
        kDatabasePassword + "\n");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Checks that the letter survived KeePassXC's round trip before the tool is tested on it.
    ASSERT_NE(csv.out.find("\u0141ukasz"), std::string::npos) << csv.out;
    const fs::path exported = Scratch() / "keepassxc.csv";
    std::ofstream(exported, std::ios::binary) << csv.out;

    SaveRecords(kExportedRecords);
    const Result refused = Run({"database", "import", exported.string()});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_EQ(refused.err, "parvolo-cli: '" + exported.string() +
                               "', line 2: the database cannot hold the character U+0141 without "
                               "a master password; protect it (database protect) to keep any "
                               "text; nothing was imported\n");
    const Result unchanged = Run({"database", "export", "--format", "csv"});
    EXPECT_EQ(ImportDatabaseCsv(unchanged.out).records, kExportedRecords);

    // Protecting the database first lets the same import succeed; each later run gives the master
    // password on the descriptor.
    ASSERT_EQ(Run({"database", "protect", "--password-fd", "{fd}"}, "master\n").status, kExitOk);
    const Result imported =
        Run({"database", "import", exported.string(), "--password-fd", "{fd}"}, "master\n");
    ASSERT_EQ(imported.status, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "1 record imported\n");
    const Result back =
        Run({"database", "export", "--format", "csv", "--password-fd", "{fd}"}, "master\n");
    ASSERT_EQ(back.status, kExitOk) << back.err;
    const Database records = ImportDatabaseCsv(back.out).records;
    // The imported record is appended after the existing three.
    ASSERT_EQ(records.size(), kExportedRecords.size() + 1);
    const SData& last = records.back();
    EXPECT_EQ(last.url, polish.url);
    EXPECT_EQ(last.login, polish.login);
    EXPECT_EQ(last.password, polish.password);
    // The notes end the comment, whatever else of the entry comes before.
    EXPECT_TRUE(last.comment.ends_with(polish.comment)) << last.comment;

    // And out again to KeePassXC, as it came.
    const fs::path vault = Scratch() / "back.kdbx";
    // The descriptor carries two lines: the master password that opens dbs.dat, then the password
    // of the new KeePass file.
    const Result kdbx = Run({"database", "export", "--format", "kdbx", "--output", vault.string(),
                             "--password-fd", "{fd}"},
                            "master\n" + kDatabasePassword + "\n");
    ASSERT_EQ(kdbx.status, kExitOk) << kdbx.err;
    const std::vector<ExportEntry> entries =
        test::KeePassXcEntries(scratch_, vault, kDatabasePassword);
    ASSERT_EQ(entries.size(), kExportedRecords.size() + 1);
    EXPECT_EQ(entries.back().username, polish.login);
    EXPECT_EQ(entries.back().password, polish.password);
}

// The master password comes first, then the new file's, a line each.
TEST_F(ManagerFiles, AProtectedDatabaseExportsUnderANewPassword) {
    SaveRecords(kExportedRecords);
    ASSERT_EQ(Run({"database", "protect", "--password-fd", "{fd}"}, "master\n").status, kExitOk);
    const fs::path vault = Scratch() / "records.kdbx";
    // A wrong master password stops the export before the file is created.
    const Result wrong = Run(
        {"database", "export", "--format", "kdbx", "-o", vault.string(), "--password-fd", "{fd}"},
        "masterx\n" + kDatabasePassword + "\n");
    EXPECT_EQ(wrong.status, kExitFailed);
    EXPECT_FALSE(fs::exists(vault));
    const Result exported = Run(
        {"database", "export", "--format", "kdbx", "-o", vault.string(), "--password-fd", "{fd}"},
        "master\n" + kDatabasePassword + "\n");
    ASSERT_EQ(exported.status, kExitOk) << exported.err;
    EXPECT_EQ(test::PyKeePassEntries(test::ReadWithPyKeePass(scratch_, vault, &kDatabasePassword)),
              EntriesOfDatabase(kExportedRecords));
}

// Every file written for a manager is the owner's alone, and an existing one
// is replaced only when asked.
TEST_F(ManagerFiles, AnOutputFileIsPrivateAndReplacedOnlyWithForce) {
    const fs::path file = Scratch() / "out.json";
    // An existing file with known content, to show it is left alone without --force.
    test::WriteRaw(file, "older");
    const std::vector<std::string> args = {"generate",       "--for",    Accounts(),   "--format",
                                           "bitwarden-json", "--output", file.string()};
    const Result kept = Run(args);
    EXPECT_EQ(kept.status, kExitFailed);
    EXPECT_EQ(kept.err, "parvolo-cli: '" + file.string() +
                            "' exists (--force replaces it); nothing was written\n");
    EXPECT_EQ(test::ReadText(file), "older");

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    const Result replaced = Run(forced);
    ASSERT_EQ(replaced.status, kExitOk) << replaced.err;
    EXPECT_EQ(replaced.out, "");
    EXPECT_EQ(EntriesOfBitwarden(test::ReadText(file)).size(), kAccounts.size());
    // With --force the replaced file holds all the accounts and has mode 0600, readable and
    // writable by the owner only.
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Not even --force replaces a device; and without --output it would
    // change nothing, so it is refused.
    const Result device = Run({"generate", "--for", Accounts(), "--format", "bitwarden-json",
                               "--output", "/dev/null", "--force"});
    EXPECT_EQ(device.status, kExitFailed);
    EXPECT_EQ(device.err, "parvolo-cli: '/dev/null' is not a regular file; nothing was written\n");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // --force alone and --password-fd without a kdbx format are usage errors, since neither
    // changes anything by itself.
    EXPECT_EQ(Run({"generate", "--force"}).status, kExitUsage);
    EXPECT_EQ(Run({"generate", "--password-fd", "0"}).status, kExitUsage);
}

TEST_F(ManagerFiles, WhatIsRefusedWritesNothing) {
    // Each case gives the arguments, the answers typed at the terminal, the expected status and
    // the exact text on standard error.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> typed;
        int status;
        std::string err;
    };
    const std::string vault = (Scratch() / "vault.kdbx").string();
    const std::string usage = "\nTry 'parvolo-cli --help'.\n";
    const Case cases[] = {
        {"a database to standard output",
         {"generate", "--for", Accounts(), "--format", "kdbx"},
         {kDatabasePassword, kDatabasePassword},
         kExitUsage,
         "parvolo-cli: --format kdbx writes a database file: give --output FILE" + usage},
        {"a database without accounts",
         {"generate", "--format", "kdbx", "--output", vault},
         {kDatabasePassword, kDatabasePassword},
         kExitUsage,
         "parvolo-cli: --format kdbx needs --for FILE: an entry for each account" + usage},
        {"an XML file without accounts",
         {"generate", "--format", "keepass-xml"},
         {},
         kExitUsage,
         "parvolo-cli: --format keepass-xml needs --for FILE: an entry for each account" + usage},
        {"no terminal and no descriptor",
         {"generate", "--for", Accounts(), "--format", "kdbx", "--output", vault},
         {},
         kExitUsage,
         "parvolo-cli: --format kdbx needs --password-fd N, or a terminal" + usage},
        {"two passwords that differ",
         {"generate", "--for", Accounts(), "--format", "kdbx", "--output", vault},
         {kDatabasePassword, kDatabasePassword + " "},
         kExitFailed,
         "parvolo-cli: the two passwords differ; nothing was written\n"},
        {"an empty password",
         {"generate", "--for", Accounts(), "--format", "kdbx", "--output", vault},
         {""},
         kExitFailed,
         "parvolo-cli: the password of the KeePass database cannot be empty\n"},
        {"an export's database to standard output",
         {"database", "export", "--format", "kdbx"},
         {kDatabasePassword, kDatabasePassword},
         kExitUsage,
         "parvolo-cli: --format kdbx writes a database file: give --output FILE" + usage},
        {"an export's passwords that differ",
         {"database", "export", "--format", "kdbx", "--output", vault},
         {kDatabasePassword, "other"},
         kExitFailed,
         "parvolo-cli: the two passwords differ; nothing was exported\n"},
        {"an output for an import",
         {"database", "import", Accounts(), "--output", vault},
         {},
         kExitUsage,
         "parvolo-cli: --output belongs to database export" + usage},
        {"a directory that is not there",
         {"database", "export", "--format", "keepass-xml", "--output",
          (Scratch() / "none" / "x.xml").string()},
         {},
         kExitFailed,
         "parvolo-cli: cannot write '" + (Scratch() / "none" / "x.xml").string() +
             "': No such file or directory; nothing was written\n"},
    };
    // Beyond the status and message, every case must leave standard output empty and the scratch
    // directory holding nothing but accounts.txt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = Run(c.args, "", c.typed);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(test::FilesIn(Scratch()), std::vector<std::string>{"accounts.txt"});
    }
}

// A kill at every system call of `generate --format kdbx --output` in the
// built program: afterwards the database is there whole, with every entry,
// or not there at all.
TEST_F(ManagerFiles, AKillAtAnySystemCallNeverLeavesHalfADatabase) {
    // The built binary is run under strace, so it must be installed before the kills can be
    // placed.
    ASSERT_TRUE(fs::exists(test::kStrace)) << "make test installs strace";
    // Every launch runs the cheap-key binary with standard input from /dev/null, the password on
    // descriptor 3 through a pipe, and HOME set to the scratch directory.
    const auto launch = [&](const fs::path& vault) {
        test::ProgramLaunch generate{PARVOLO_CHEAP_KEYS_CLI_BINARY,
                                     {"generate", "--for", Accounts(), "--format", "kdbx",
                                      "--output", vault.string(), "--password-fd", "3"},
                                     "/dev/null",
                                     {"HOME=" + Scratch().string()}};
        generate.passwordPipe = true;
        return generate;
    };
    std::map<std::string, int> counts;
    {
        const fs::path log = Scratch() / "calls";
        test::Child child(test::LoggingSystemCalls(launch(Scratch() / "dry.kdbx"), log), Scratch());
        child.Password(kDatabasePassword + "\n");
        ASSERT_EQ(child.Wait().status, 0);
        counts = test::CountSystemCalls(log);
    }
    int runs = 0;
    int killed = 0;
    int whole = 0;
    // For a call logged 4 times, runs are made killing at its 1st, 2nd, 3rd and 4th occurrence,
    // each writing into a fresh directory.
    for (const auto& [call, count] : counts) {
        for (int at = 1; at <= count; ++at) {
            SCOPED_TRACE(call + " #" + std::to_string(at));
            const test::TempDirectory directory;
            const fs::path vault = directory.Path() / "vault.kdbx";
            test::Child child(test::KilledAt(launch(vault), call, at), Scratch());
            child.Password(kDatabasePassword + "\n");
            const test::ProgramRun run = child.Wait();
            ++runs;
            // A process ended by SIGKILL reports 128 + SIGKILL as its status.
            killed += run.status == 128 + SIGKILL ? 1 : 0;
            // A database that exists after any run must open with the password and hold one entry
            // per account; no file at all is also accepted.
            if (fs::exists(vault)) {
                ++whole;
                const test::PyKeePassRead read =
                    test::ReadWithPyKeePass(scratch_, vault, &kDatabasePassword);
                ASSERT_EQ(read.status, 0) << read.err;
                EXPECT_EQ(test::PyKeePassEntries(read).size(), kAccounts.size());
            }
            // Stops at the first failure instead of repeating it across every remaining kill
            // point.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    std::cout << runs << " runs, " << killed << " killed, " << whole << " with the database\n";
    // More than half of the runs must actually have been killed, so the test cannot pass merely
    // because the kills never landed.
    EXPECT_GT(killed, runs / 2);
}

}  // namespace
}  // namespace parvolo
