// `parvolo-cli database protect` and `database export`, in the process and
// as the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "core/code_page.h"
#include "store/data_files.h"
#include "store/files.h"
#include "tests/cli/run_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;

const Database kStoredRecords = {
    {"https://bank.example/", "alice99", "Zx9!qT7vLm", "savings"},
    {"https://mail.example/", "alice", "hunter2hunter2", "personal mail"}};

// The text export as a terminal shows it: the window's Save text in UTF-8,
// its lines ending in LF.
std::string AsOnTerminal(const Database& records) {
    // BuildDatabaseText gives the CR LF text that `export --crlf` prints, and ListToLines turns it
    // into the LF lines that a plain `export` prints, so this is the reference for exports without
    // --crlf.
    return ListToLines(BuildDatabaseText(records));
}

// Each instance owns a fresh temporary home used as XDG_DATA_HOME, and the constructor creates the
// data directory inside it so SaveDatabase can write there before the tool first runs.
struct DataHome {
    DataHome() { fs::create_directories(Directory()); }

    // Derived each time from an Environment whose only setting is xdgDataHome, so the tests and
    // the tool runs agree on one directory for as long as `home` exists.
    [[nodiscard]] fs::path Directory() const { return DataDirectoryPath(Environment()); }
    [[nodiscard]] parvolo::Environment Environment() const {
        parvolo::Environment environment;
        environment.xdgDataHome = home.Path().string();
        return environment;
    }
    // Snapshot of every file in the data directory, name to bytes; a file that cannot be read maps
    // to a marker string, so comparing two snapshots catches any file added, removed or rewritten.
    [[nodiscard]] std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const std::string& name : FilesIn(Directory())) {
            contents[name] = ReadWholeFile(Directory() / name).value_or("<unreadable>");
        }
        return contents;
    }

    using Result = test::ToolResult;
    // "{fd}" among `args` becomes a descriptor that gives `passwords`.
    Result Run(const std::vector<std::string>& args, const std::string& passwords = "") const {
        // The temporary home is passed as the data home of each in-process run; an empty
        // `passwords` is the default for commands that read no password.
        return test::RunToolCall(args, {.dataHome = home.Path(), .passwords = passwords});
    }
    // Shorthand for the password actions: "protect" becomes database protect --password-fd {fd},
    // with `password` written to that descriptor.
    Result Run(const std::string& action, const std::string& password) const {
        return Run({"database", action, "--password-fd", "{fd}"}, password);
    }

    // Its path feeds both Environment() and every Run, which keeps the seeded files and the tool
    // on the same directory.
    test::TempDirectory home;
};

// Exports a plain database, protects it, then exports again with the password, and expects the
// same text each time.
TEST(DatabaseCommand, ProtectThenExportWithThePassword) {
    const DataHome data;
    // StoreKey() with no setting is the key the in-process runs read dbs.dat with, so the seeded
    // file opens without a password.
    ASSERT_TRUE(SaveDatabase(data.Directory() / kDatabaseFile, kStoredRecords, StoreKey()).Ok());
    // No --password-fd: an unprotected database needs none, and this output is the reference for
    // the protected exports below.
    const DataHome::Result clear = data.Run({"database", "export"});
    ASSERT_EQ(clear.status, kExitOk) << clear.err;
    EXPECT_EQ(clear.out, AsOnTerminal(kStoredRecords));

    // The first line of the descriptor is the password, its line end left out.
    const DataHome::Result protect = data.Run("protect", "s3cret pass\r\nmore");
    // Protect prints nothing on success; the checks that follow show its effect only through the
    // files.
    ASSERT_EQ(protect.status, kExitOk) << protect.err;
    EXPECT_EQ(protect.out, "");
    // After protection only the lock and dbs.protected remain, so no plain dbs.dat stays beside
    // the sealed copy.
    EXPECT_EQ(FilesIn(data.Directory()), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));

    // One password with no line end and one with LF must both open it; this also shows that the
    // "\r\nmore" given at protect never became part of the password.
    for (const char* password : {"s3cret pass", "s3cret pass\n"}) {
        SCOPED_TRACE(password);
        const DataHome::Result exported = data.Run("export", password);
        ASSERT_EQ(exported.status, kExitOk) << exported.err;
        EXPECT_EQ(exported.out, clear.out) << "as the window's Save writes it";
    }
}

// Checks the exact bytes of the text export: UTF-8, LF by default, CR LF with --crlf, and --crlf
// refused for CSV.
TEST(DatabaseCommand, TheTextExportIsUtf8WithItsLineEndsAsAsked) {
    const DataHome data;
    // é and ï are letters the unprotected store keeps (SaveDatabase must succeed), so the export
    // has to convert them from the code page to UTF-8.
    const Database records = {{"https://caf\u00E9.example/", "r\u00E9mi", "pw", "na\u00EFve"}};
    ASSERT_TRUE(SaveDatabase(data.Directory() / kDatabaseFile, records, StoreKey()).Ok());
    const DataHome::Result lines = data.Run({"database", "export"});
    ASSERT_EQ(lines.status, kExitOk) << lines.err;
    // Each record starts with an empty line and its labels are padded to one column; é appears as
    // its two UTF-8 bytes C3 A9.
    EXPECT_EQ(lines.out,
              "\nURL:      https://caf\xC3\xA9.example/\nLogin:    r\xC3\xA9mi\nPassword: pw\n"
              "Comment:  na\xC3\xAFve\n");
    // With --crlf the output equals BuildDatabaseText exactly, which in turn equals the code-page
    // file the window's Save writes once it is converted to UTF-8.
    const DataHome::Result crlf = data.Run({"database", "export", "--crlf"});
    EXPECT_EQ(crlf.out, BuildDatabaseText(records));
    EXPECT_EQ(crlf.out, CodePageToUtf8(DatabaseTextFile(records))) << "Save's text, in UTF-8";
    // Combining --format csv with --crlf is a usage error (kExitUsage), not a silent no-op.
    const DataHome::Result csv = data.Run({"database", "export", "--format", "csv", "--crlf"});
    EXPECT_EQ(csv.status, kExitUsage) << "CSV records end in CR LF anyway";
}

// For each refused command, checks its status and exact stderr, an empty stdout, and a
// byte-for-byte unchanged data directory.
TEST(DatabaseCommand, WhatIsRefusedChangesNothing) {
    // `protect` true means the case starts from a database already protected with "s3cret pass".
    struct Case {
        const char* name;
        bool protect;
        std::vector<std::string> args;
        // Written to the password's descriptor, given as {fd}.
        std::string password;
        int status;
        std::string err;
    };
    // "a wrong password" uses "s3cret pas", one letter short of the real one. The descriptor 999
    // and "--password-fd=-1" cases never reach a password read, and the last five cases fail while
    // the arguments are parsed, with kExitUsage and the help hint.
    const Case cases[] = {
        {"a wrong password",
         true,
         {"database", "export", "--password-fd", "{fd}"},
         "s3cret pas",
         kExitFailed,
         "parvolo-cli: the protected database is damaged, or the password is wrong\n"},
        {"no password for a protected database",
         true,
         {"database", "export"},
         "",
         kExitFailed,
         "parvolo-cli: the database is protected: give its master password with "
         "--password-fd N\n"},
        {"protected twice",
         true,
         {"database", "protect", "--password-fd", "{fd}"},
         "other",
         kExitFailed,
         "parvolo-cli: the database is already protected\n"},
        {"an empty password",
         false,
         {"database", "protect", "--password-fd", "{fd}"},
         "\n",
         kExitFailed,
         "parvolo-cli: the master password cannot be empty\n"},
        {"a password too long",
         false,
         {"database", "protect", "--password-fd", "{fd}"},
         std::string(4097, 'x'),
         kExitFailed,
         "parvolo-cli: the master password is longer than 4096 bytes\n"},
        {"a descriptor that is not open",
         false,
         {"database", "protect", "--password-fd", "999"},
         "",
         kExitFailed,
         "parvolo-cli: cannot read the master password from file descriptor 999: Bad file "
         "descriptor\n"},
        {"protect without a descriptor",
         false,
         {"database", "protect"},
         "",
         kExitUsage,
         "parvolo-cli: database protect needs --password-fd N, or a terminal\nTry 'parvolo-cli "
         "--help'.\n"},
        {"a negative descriptor",
         false,
         {"database", "protect", "--password-fd=-1"},
         "",
         kExitUsage,
         "parvolo-cli: option '--password-fd' needs a file descriptor, not '-1'\n"
         "Try 'parvolo-cli --help'.\n"},
        {"another action",
         false,
         {"database", "unlock"},
         "",
         kExitUsage,
         "parvolo-cli: database needs 'protect', 'export', 'import', 'change-password' or "
         "'remove-protection', not 'unlock'\n"
         "Try 'parvolo-cli --help'.\n"},
        {"no action",
         false,
         {"database"},
         "",
         kExitUsage,
         "parvolo-cli: database needs 'protect', 'export', 'import', 'change-password' or "
         "'remove-protection'\n"
         "Try 'parvolo-cli --help'.\n"},
        {"import without a file",
         false,
         {"database", "import"},
         "",
         kExitUsage,
         "parvolo-cli: database import needs one FILE\nTry 'parvolo-cli --help'.\n"},
        {"an unknown format",
         false,
         {"database", "export", "--format", "xml"},
         "",
         kExitUsage,
         "parvolo-cli: --format takes text, csv, keepassxc-csv, bitwarden-csv, json, "
         "keepass-xml, bitwarden-json or kdbx, not 'xml'\nTry 'parvolo-cli --help'.\n"},
    };
    // Each case gets its own DataHome, so the files one case leaves behind cannot change what
    // another sees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataHome data;
        ASSERT_TRUE(
            SaveDatabase(data.Directory() / kDatabaseFile, kStoredRecords, StoreKey()).Ok());
        if (c.protect) {
            // Protection comes before the snapshot, so only the refused command's own effect is
            // compared.
            ASSERT_EQ(data.Run("protect", "s3cret pass").status, kExitOk);
        }
        const auto before = data.Contents();
        const DataHome::Result result = data.Run(c.args, c.password);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        // Because whole contents are compared, a refused command that left a temporary file or
        // rewrote dbs.lock would fail here too.
        EXPECT_EQ(data.Contents(), before);
    }
}

// With no dbs.dat, export shows the sample records and protect seals them; a dbs.dat that does not
// decode makes both actions refuse and keeps the file.
TEST(DatabaseCommand, WithoutAFileTheSamplesAreUsedAndADamagedFileIsKept) {
    {
        SCOPED_TRACE("no dbs.dat");
        const DataHome data;
        Database samples;
        // MakeSampleDatabase fills `samples` with the records the program falls back on when no
        // dbs.dat exists.
        MakeSampleDatabase(samples);
        const DataHome::Result exported = data.Run({"database", "export"});
        EXPECT_EQ(exported.out, AsOnTerminal(samples)) << "what the window first shows";
        EXPECT_EQ(FilesIn(data.Directory()), std::vector<std::string>{"dbs.lock"})
            << "export writes no database, only the empty lock file";
        // Protecting with no dbs.dat seals the samples, so the export with "pw" must match the
        // sample export above.
        ASSERT_EQ(data.Run("protect", "pw").status, kExitOk);
        EXPECT_EQ(data.Run("export", "pw").out, exported.out);
    }
    {
        SCOPED_TRACE("a damaged dbs.dat");
        const DataHome data;
        // Seven bytes that do not decode as a database.
        test::WriteRaw(data.Directory() / kDatabaseFile, "damaged");
        const fs::path path = data.Directory() / kDatabaseFile;
        // Both actions must refuse with the same message naming the path, keep the bytes, and
        // create no dbs.protected.
        for (const std::string action : {"export", "protect"}) {
            const DataHome::Result result = data.Run(action, "pw");
            EXPECT_EQ(result.status, kExitFailed);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err,
                      "parvolo-cli: " + path.string() + " is damaged; nothing was changed\n");
            EXPECT_EQ(ReadWholeFile(path), "damaged");
            EXPECT_EQ(FilesIn(data.Directory()), (std::vector<std::string>{"dbs.dat", "dbs.lock"}));
        }
    }
}

// The checks of the protected database with the built program and the cost
// a real master password has.
TEST(CliProgram, AProtectedDatabaseHoldsNoRecordAndOpensOnlyWithItsPassword) {
    // Runs the built program as a separate process, so protection here uses the real cost of new
    // master passwords rather than a cheap one.
    const test::TempDirectory home;
    // The same directory the program finds through XDG_DATA_HOME set to this home below.
    const fs::path directory = DataDirectoryPath({home.Path().string()});
    fs::create_directories(directory);
    // FromSetting("wxyz") matches PARVOLO_STORE_KEY=wxyz in the program's environment, so the
    // program can read the dbs.dat saved here.
    const StoreKey key = StoreKey::FromSetting("wxyz");
    ASSERT_TRUE(SaveDatabase(directory / kDatabaseFile, kStoredRecords, key).Ok());
    const test::TempDirectory scratch;
    // Writes `password` to a scratch file whose path goes to RunProgram; the commands read it with
    // --password-fd 0, so that file serves as standard input. `addressSpace`, when set, limits the
    // run's memory.
    const auto run = [&](std::vector<std::string> args, const std::string& password,
                         std::optional<rlim_t> addressSpace = std::nullopt) {
        test::WriteRaw(scratch.Path() / "password", password);
        return test::RunProgram({PARVOLO_CLI_BINARY,
                                 std::move(args),
                                 scratch.Path() / "password",
                                 {"XDG_DATA_HOME=" + home.Path().string(),
                                  "HOME=" + home.Path().string(), "PARVOLO_STORE_KEY=wxyz"},
                                 addressSpace},
                                scratch.Path());
    };
    // The plain export before protection, used as the reference for the protected exports below.
    const test::ProgramRun clear = run({"database", "export"}, "");
    ASSERT_EQ(clear.status, kExitOk) << clear.err;

    const test::ProgramRun protect =
        run({"database", "protect", "--password-fd", "0"}, "s3cret pass\n");
    ASSERT_EQ(protect.status, kExitOk) << protect.err;
    ASSERT_EQ(FilesIn(directory), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    // value() throws if the file cannot be read, which fails the test instead of searching an
    // empty string.
    const std::string sealed = ReadWholeFile(directory / kProtectedDatabaseFile).value();
    // No field may appear in the sealed file either as plain text or in the scrambled form the
    // store key gives it.
    for (const SData& record : kStoredRecords) {
        for (const std::string* text :
             {&record.url, &record.login, &record.password, &record.comment}) {
            EXPECT_EQ(sealed.find(*text), std::string::npos) << *text;
            EXPECT_EQ(sealed.find(key.Scramble(*text)), std::string::npos) << *text;
        }
    }
    // The cost of new master passwords, read back from the file.
    EXPECT_EQ(ReadProtectedHeader(sealed).parameters.cost, kNewKeyCost);

    const std::vector<std::string> exportArgs = {"database", "export", "--password-fd", "0"};
    const test::ProgramRun exported = run(exportArgs, "s3cret pass\n");
    ASSERT_EQ(exported.status, kExitOk) << exported.err;
    EXPECT_EQ(exported.out, clear.out);

    // Differs from the real password only in the case of its first letter.
    const test::ProgramRun wrong = run(exportArgs, "S3cret pass\n");
    EXPECT_EQ(wrong.status, kExitFailed);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err,
              "parvolo-cli: the protected database is damaged, or the password is wrong\n");
    // A failed open must not rewrite or remove the sealed file.
    EXPECT_EQ(ReadWholeFile(directory / kProtectedDatabaseFile), sealed);

    // Too little memory for the key is said as such, not as a wrong password.
    const test::ProgramRun cramped = run(exportArgs, "s3cret pass\n", rlim_t{96} << 20);
    EXPECT_EQ(cramped.status, kExitFailed);
    EXPECT_EQ(cramped.out, "");
    EXPECT_EQ(cramped.err, "parvolo-cli: out of memory\n");

    // A changed byte in the salt, the ciphertext and the tag (every byte is
    // in the store's tests, at the cheapest cost).
    for (const std::size_t at : {std::size_t{30}, kProtectedHeaderSize + 1, sealed.size() - 1}) {
        SCOPED_TRACE(at);
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        test::WriteRaw(directory / kProtectedDatabaseFile, changed);
        const test::ProgramRun damaged = run(exportArgs, "s3cret pass\n");
        EXPECT_EQ(damaged.status, kExitFailed);
        EXPECT_EQ(damaged.out, "");
        // The damaged file is left exactly as written: nothing repairs it, deletes it or restores
        // a plain dbs.dat.
        EXPECT_EQ(ReadWholeFile(directory / kProtectedDatabaseFile), changed);
        EXPECT_EQ(FilesIn(directory), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    }
}

// Texts that need quoting: commas, quotes, both kinds of line break, and a
// letter of the code page.
const Database kAwkward{
    {"https://mail.example/in,box", "ann \"the admin\"", "p,a\"ss", "two\r\nlines"},
    {"", "", "only a password", "a\nb"},
    {"caf\u00E9.example", "x", "y", ""},
};

// The target directory has no dbs.dat, and the imported file must decode to exactly kAwkward, so
// importing into an empty directory starts from nothing rather than from the samples that export
// would show.
TEST(DatabaseCommand, EveryCsvLayoutImportsIntoAnEmptyDirectoryAsItWas) {
    const DataHome source;
    ASSERT_TRUE(SaveDatabase(source.Directory() / kDatabaseFile, kAwkward, StoreKey()).Ok());
    for (const char* format : {"csv", "keepassxc-csv", "bitwarden-csv"}) {
        SCOPED_TRACE(format);
        const DataHome::Result exported = source.Run({"database", "export", "--format", format});
        ASSERT_EQ(exported.status, kExitOk) << exported.err;
        const DataHome target;
        // The CSV is written under the target's home, outside its data directory, so it does not
        // show up among the data files.
        const fs::path file = target.home.Path() / "records.csv";
        test::WriteRaw(file, exported.out);
        const DataHome::Result imported = target.Run({"database", "import", file.string()});
        ASSERT_EQ(imported.status, kExitOk) << imported.err;
        // The count uses the plural form here; with one record the message is "1 record imported".
        EXPECT_EQ(imported.out, "3 records imported\n");
        const std::optional<std::string> bytes = ReadWholeFile(target.Directory() / kDatabaseFile);
        ASSERT_TRUE(bytes);
        // Decodes the raw dbs.dat with the default StoreKey, which checks the stored bytes
        // themselves rather than the tool's own export.
        EXPECT_EQ(DecodeDatabase(*bytes, StoreKey()), kAwkward) << "no sample records";
    }
}

TEST(DatabaseCommand, ImportAddsToTheDatabaseProtectedOrNot) {
    const DataHome data;
    ASSERT_TRUE(SaveDatabase(data.Directory() / kDatabaseFile, kStoredRecords, StoreKey()).Ok());
    const fs::path file = data.home.Path() / "one.csv";
    // A header, then one record with an empty comment, in CR LF lines.
    test::WriteRaw(file, "url,login,password,comment\r\nnew.example,me,pw,\r\n");
    ASSERT_EQ(data.Run({"database", "import", file.string()}).status, kExitOk);
    Database expected = kStoredRecords;
    expected.push_back({"new.example", "me", "pw", ""});
    // The imported record is appended after the existing two.
    EXPECT_EQ(data.Run({"database", "export"}).out, AsOnTerminal(expected));

    ASSERT_EQ(data.Run("protect", "s3cret pass").status, kExitOk);
    // A wrong password on a protected database makes import fail.
    const DataHome::Result refused =
        data.Run({"database", "import", file.string(), "--password-fd", "{fd}"}, "not it");
    EXPECT_EQ(refused.status, kExitFailed);
    const DataHome::Result imported =
        data.Run({"database", "import", file.string(), "--password-fd", "{fd}"}, "s3cret pass");
    ASSERT_EQ(imported.status, kExitOk) << imported.err;
    // The same record is imported a second time, so `expected` ends with four records: duplicates
    // are kept, not merged.
    EXPECT_EQ(imported.out, "1 record imported\n");
    // Importing into a protected database leaves it protected, with no plain dbs.dat.
    EXPECT_EQ(FilesIn(data.Directory()), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    expected.push_back({"new.example", "me", "pw", ""});
    EXPECT_EQ(data.Run("export", "s3cret pass").out, AsOnTerminal(expected));
}

// A protected database keeps any text: import, every export, and a removal
// of the protection that would lose it is refused.
TEST(DatabaseCommand, AProtectedDatabaseKeepsTextBeyondTheCodePage) {
    // Protection comes first because the unprotected store cannot hold the letters imported below.
    const DataHome data;
    ASSERT_TRUE(SaveDatabase(data.Directory() / kDatabaseFile, kStoredRecords, StoreKey()).Ok());
    ASSERT_EQ(data.Run("protect", "s3cret pass").status, kExitOk);
    const fs::path file = data.home.Path() / "polish.csv";
    // Polish letters and a character outside the Basic Multilingual Plane (U+1F511, four UTF-8
    // bytes), none of which the unprotected store can hold.
    test::WriteRaw(file,
                   "url,login,password,comment\r\nhttps://\u0142\u00F3d\u017A.example/,"
                   "\u0141ukasz,za\u017C\u00F3\u0142\u0107,\U0001F511\r\n");
    const DataHome::Result imported =
        data.Run({"database", "import", file.string(), "--password-fd", "{fd}"}, "s3cret pass");
    ASSERT_EQ(imported.status, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "1 record imported\n");
    const std::optional<std::string> sealed =
        ReadWholeFile(data.Directory() / kProtectedDatabaseFile);
    ASSERT_TRUE(sealed);
    // The length 4 is needed because the expected literal contains NUL bytes, which a plain const
    // char* conversion would cut off.
    EXPECT_EQ(sealed->substr(8, 4), std::string("\x02\0\0\0", 4)) << "version 2";

    Database expected = kStoredRecords;
    expected.push_back({"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz",
                        "za\u017C\u00F3\u0142\u0107", "\U0001F511"});
    EXPECT_EQ(data.Run("export", "s3cret pass").out, AsOnTerminal(expected));
    // Every text format must carry the letters through unchanged.
    for (const char* format :
         {"csv", "keepassxc-csv", "bitwarden-csv", "json", "keepass-xml", "bitwarden-json"}) {
        SCOPED_TRACE(format);
        const DataHome::Result exported = data.Run(
            {"database", "export", "--format", format, "--password-fd", "{fd}"}, "s3cret pass");
        ASSERT_EQ(exported.status, kExitOk) << exported.err;
        EXPECT_NE(exported.out.find("\u0141ukasz"), std::string::npos);
        EXPECT_NE(exported.out.find("za\u017C\u00F3\u0142\u0107"), std::string::npos);
    }

    const auto before = data.Contents();
    // The right password is given, yet removal is refused: U+0142 is ł, the first non-ASCII
    // character of the added record.
    const DataHome::Result removed = data.Run("remove-protection", "s3cret pass");
    EXPECT_EQ(removed.status, kExitFailed);
    EXPECT_EQ(removed.err,
              "parvolo-cli: the database holds the character U+0142, which it cannot keep without "
              "a master password; nothing was changed\n");
    EXPECT_EQ(data.Contents(), before);
}

// Each malformed CSV is refused with its line number, and the database is left unchanged.
TEST(DatabaseCommand, AFileThatCannotBeImportedChangesNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"an unknown header", "name,secret\r\na,b\r\n",
         "line 1: an unknown header (url,login,password,comment, account,password, or the "
         "header of a KeePassXC or Bitwarden CSV)"},
        {"a broken quote", "url,login,password,comment\r\na,b,c,d\r\na,\"b,c,d\r\n",
         "line 3: a quoted field is not closed"},
        {"a character the database cannot hold", "url,login,password,comment\r\nx,\xD0\x96,c,d\r\n",
         "line 2: the database cannot hold the character U+0416 without a master password; "
         "protect it (database protect) to keep any text"},
        {"not UTF-8", "url,login,password,comment\r\nx,caf\xE9,c,d\r\n",
         "line 2: the text is not UTF-8"},
    };
    // Each case starts from a fresh directory seeded with kStoredRecords.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataHome data;
        ASSERT_TRUE(
            SaveDatabase(data.Directory() / kDatabaseFile, kStoredRecords, StoreKey()).Ok());
        const fs::path file = data.home.Path() / "in.csv";
        test::WriteRaw(file, c.text);
        const auto before = data.Contents();
        const DataHome::Result result = data.Run({"database", "import", file.string()});
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "parvolo-cli: '" + file.string() + "', " + c.error + "; nothing was imported\n");
        EXPECT_EQ(data.Contents(), before);
    }
    // What cannot be read as a file is refused before anything is read:
    // /dev/zero would fill the memory, a pipe could wait for good.
    const DataHome empty;
    // A named pipe with no writer; reading it would block.
    const fs::path pipe = empty.home.Path() / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Unreadable {
        std::string path;
        const char* reason;
    };
    // A missing file reports the system's error text, while /dev/zero and the pipe exist but are
    // refused with "not a regular file".
    for (const Unreadable& file : {Unreadable{"/nonexistent.csv", "No such file or directory"},
                                   Unreadable{"/dev/zero", "not a regular file"},
                                   Unreadable{pipe.string(), "not a regular file"}}) {
        SCOPED_TRACE(file.path);
        const DataHome::Result result = empty.Run({"database", "import", file.path});
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_EQ(result.err,
                  "parvolo-cli: cannot read '" + file.path + "': " + file.reason + "\n");
    }
    // Not even the lock file is created, because every refusal comes before the database is
    // touched.
    EXPECT_TRUE(FilesIn(empty.Directory()).empty());
}

// A database path that is not a regular file is refused at once and left as it is.
TEST(DatabaseCommand, ADatabaseThatIsNoRegularFileIsNotWaitedFor) {
    // A pipe under the database's name is never read (that would wait for a
    // writer for good): it cannot be read, said at once, and left as it is.
    const DataHome data;
    const fs::path database = data.Directory() / kDatabaseFile;
    // A FIFO created where dbs.dat would be.
    ASSERT_EQ(::mkfifo(database.c_str(), 0600), 0);
    const DataHome::Result result = data.Run({"database", "export", "--format", "csv"});
    EXPECT_EQ(result.status, kExitFailed);
    // The message names only the path, with no system error text.
    EXPECT_EQ(result.err, "parvolo-cli: cannot read " + database.string() + "\n");
    EXPECT_EQ(result.out, "");
    // The FIFO is neither removed nor replaced by a regular file.
    EXPECT_EQ(fs::status(database).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace parvolo
