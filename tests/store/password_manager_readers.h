#pragma once

// The password managers' own readers, run on the files we write: KeePassXC's
// command-line tool and pykeepass (tests/store/read_kdbx.py). Their paths
// come from the build (scripts/install-deps.sh installs both).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/csv.h"
#include "store/export_entries.h"
#include "store/json_reader.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_directory.h"

namespace parvolo::test {

// Runs keepassxc-cli with `input` as its standard input (the password, once
// per question), off any display, with a home of the test's own.
inline ProgramRun KeePassXcCli(const TempDirectory& temp, std::vector<std::string> args,
                               const std::string& input) {
    EXPECT_TRUE(std::filesystem::exists(PARVOLO_KEEPASSXC_CLI))
        << "keepassxc-cli is missing: scripts/install-deps.sh installs it";
    const std::filesystem::path inputPath = temp.Path() / "keepassxc-input";
    WriteRaw(inputPath, input);
    return RunProgram({PARVOLO_KEEPASSXC_CLI,
                       std::move(args),
                       inputPath,
                       {"QT_QPA_PLATFORM=offscreen", "HOME=" + temp.Path().string(),
                        "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"}},
                      temp.Path());
}

// The entries of a database as keepassxc-cli exports them to CSV: Group,
// Title, Username, Password, URL, Notes and more. Fails the test when the
// database does not open.
inline std::vector<ExportEntry> KeePassXcEntries(const TempDirectory& temp,
                                                 const std::filesystem::path& database,
                                                 const std::string& password) {
    const ProgramRun run =
        KeePassXcCli(temp, {"export", "--format", "csv", database.string()}, password + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const CsvTable table = ReadCsv(run.out);
    EXPECT_FALSE(table.error) << *table.error;
    std::vector<ExportEntry> entries;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const std::vector<std::string>& f = table.records[r].fields;
        if (f.size() < 6) {
            ADD_FAILURE() << "a short CSV record: " << r;
            continue;
        }
        entries.push_back({f[1], f[2], f[3], f[4], f[5]});
    }
    return entries;
}

// What pykeepass reads from the database (read_kdbx.py's JSON); a null value
// when it does not open, with `status` its exit status (3: wrong password).
struct PyKeePassRead {
    int status = 0;
    JsonValue file;
    std::string err;
};

inline PyKeePassRead ReadWithPyKeePass(const TempDirectory& temp,
                                       const std::filesystem::path& database,
                                       const std::string* password) {
    EXPECT_TRUE(std::filesystem::exists(PARVOLO_DEBIAN_PYTHON))
        << "Debian's python3 is missing: scripts/install-deps.sh installs python3-pykeepass";
    const std::filesystem::path inputPath = temp.Path() / "pykeepass-input";
    WriteRaw(inputPath, password != nullptr ? *password : std::string());
    std::vector<std::string> args{PARVOLO_READ_KDBX_SCRIPT, database.string()};
    if (password == nullptr) {
        args.push_back("--no-password");
    }
    const ProgramRun run = RunProgram(
        {PARVOLO_DEBIAN_PYTHON, args, inputPath, {"LC_ALL=C.UTF-8", "PYTHONDONTWRITEBYTECODE=1"}},
        temp.Path());
    PyKeePassRead read{run.status, {}, run.err};
    if (run.status == 0) {
        JsonDocument document = ReadJson(run.out);
        EXPECT_FALSE(document.error) << *document.error;
        read.file = std::move(document.value);
    }
    return read;
}

inline std::string Text(const JsonValue* value) {
    return value != nullptr ? value->text : std::string("(missing)");
}

// The entries pykeepass read, in document order.
inline std::vector<ExportEntry> PyKeePassEntries(const PyKeePassRead& read) {
    std::vector<ExportEntry> entries;
    const JsonValue* list = read.file.Member("entries");
    if (list == nullptr) {
        ADD_FAILURE() << "pykeepass read no entries: " << read.err;
        return entries;
    }
    for (const JsonValue& entry : list->items) {
        entries.push_back({Text(entry.Member("title")), Text(entry.Member("username")),
                           Text(entry.Member("password")), Text(entry.Member("url")),
                           Text(entry.Member("notes"))});
    }
    return entries;
}

}  // namespace parvolo::test

namespace parvolo {
// gtest finds the printer of a type in the type's own namespace.
inline void PrintTo(const ExportEntry& entry, std::ostream* out) {
    *out << "{title \"" << entry.title << "\", username \"" << entry.username << "\", password \""
         << entry.password << "\", url \"" << entry.url << "\", notes \"" << entry.notes << "\"}";
}
}  // namespace parvolo
