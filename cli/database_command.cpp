#include "cli/database_command.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/master_passwords.h"
#include "cli/terminal_text.h"
#include "store/core_dumps.h"
#include "store/data_files.h"
#include "store/database_exchange.h"
#include "store/files.h"
#include "store/stale_temporary_files.h"

namespace parvolo {
namespace {

using Action = DatabaseRequest::Action;

// What the database's files are to the messages.
std::string Named(const DataFiles& files, std::string_view file) {
    return files.File(file).string();
}

// Tells why a change of the database was not made; `nothing` ends the
// message ("nothing was imported").
int Refused(const DatabaseChange& change, CliContext& io, std::string_view nothing) {
    using Status = DatabaseChange::Status;
    switch (change.status) {
        case Status::kDone:
            return kExitOk;
        case Status::kChangedElsewhere:
            return Fail(io, "the database was changed while it was read; " + std::string(nothing));
        case Status::kProtectedElsewhere:
            return Fail(io, "the database is already protected");
        case Status::kBusy:
            return Fail(io, "the database is in use by another program; " + std::string(nothing));
        case Status::kBeyondCodePage:
            return Fail(io, "the database holds the character " + CharacterName(change.character) +
                                ", which it cannot keep without a master password; " +
                                std::string(nothing));
        case Status::kFailed:
            break;
    }
    return Fail(
        io, "cannot write the database: " + change.failure.Reason() + "; " + std::string(nothing));
}

int UnlockRefused(DataFiles::UnlockStatus status, const DataFiles& files, CliContext& io) {
    switch (status) {
        case DataFiles::UnlockStatus::kUnlocked:
            return kExitOk;
        case DataFiles::UnlockStatus::kRefused:
            return Fail(io, "the protected database is damaged, or the password is wrong");
        case DataFiles::UnlockStatus::kOutOfMemory:
            return Fail(io, "out of memory");
        case DataFiles::UnlockStatus::kUnreadable:
            return Fail(io, "cannot read " + Named(files, kProtectedDatabaseFile));
        case DataFiles::UnlockStatus::kBusy:
            return Fail(io, "the database is in use by another program");
    }
    return kExitFailed;
}

// A protected database opened once before the lock is taken, so that the
// key is derived (about half a second) and the password checked without
// holding up other programs: its records, its key and the password.
struct Unlocked {
    DatabaseSession session;
    GuardedBytes password;
};

std::optional<Unlocked> UnlockFirst(const DataFiles& files, MasterPasswords& passwords,
                                    CliContext& io) {
    std::optional<GuardedBytes> password = passwords.Current();
    if (!password) {
        return std::nullopt;
    }
    DatabaseSession session;
    const DataFiles::UnlockStatus status = files.UnlockDatabase(session, password->View());
    if (status != DataFiles::UnlockStatus::kUnlocked) {
        UnlockRefused(status, files, io);
        return std::nullopt;
    }
    return Unlocked{std::move(session), std::move(*password)};
}

// What a command does when the data directory has no database yet.
enum class WithoutDatabase {
    kSamples,  // the sample records, as the database window first shows
    kEmpty,    // no records: an import starts a database of its own
};

// The database as it is under the lock, or nothing when it cannot be opened
// (told on standard error). A protected one opens with the key of `unlocked`
// unless its password was changed meanwhile. A damaged dbs.dat is never
// taken for the samples: its records must not be lost.
std::optional<DatabaseSession> OpenUnderLock(const DataFiles& files, const DatabaseLock& held,
                                             const StoreKey& key, WithoutDatabase without,
                                             const Unlocked* unlocked, CliContext& io) {
    DatabaseSession session;
    if (files.DatabaseProtected()) {
        if (!unlocked) {
            Fail(io, "another program protected the database meanwhile; nothing was changed");
            return std::nullopt;
        }
        const DataFiles::UnlockStatus status =
            files.UnlockDatabase(held, session, unlocked->password.View(), unlocked->session.key);
        if (status != DataFiles::UnlockStatus::kUnlocked) {
            UnlockRefused(status, files, io);
            return std::nullopt;
        }
        return session;
    }
    if (unlocked) {
        Fail(io, "another program removed the protection meanwhile; nothing was changed");
        return std::nullopt;
    }
    const std::filesystem::path path = files.File(kDatabaseFile);
    session.loaded = true;
    if (!FileExists(path)) {
        if (without == WithoutDatabase::kSamples) {
            MakeSampleDatabase(session.records);
        }
        session.lastSeen = DatabaseSession::SeenFile{std::nullopt};
        return session;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Fail(io, "cannot read " + path.string());
        return std::nullopt;
    }
    try {
        session.records = DecodeDatabase(*bytes, key);
    } catch (const ReadError&) {
        Fail(io, path.string() + " is damaged; nothing was changed");
        return std::nullopt;
    }
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    return session;
}

// The lock, or nothing when it cannot be had (told).
std::optional<DatabaseLock> Lock(const DataFiles& files, CliContext& io, std::string_view nothing) {
    DataFiles::HeldDatabase held = files.LockDatabase();
    if (!held.lock) {
        if (held.unfinishedMove) {
            Fail(io, "cannot finish the last protection change of the database: " +
                         held.refused.failure.Reason() + "; " + std::string(nothing));
        } else {
            Refused(held.refused, io, nothing);
        }
    }
    return std::move(held.lock);
}

// A new key of `password`, or nothing (told).
std::shared_ptr<const MasterKey> NewKey(const DataFiles& files, const GuardedBytes& password,
                                        CliContext& io) {
    std::shared_ptr<const MasterKey> key = files.NewKey(password.View());
    if (!key) {
        Fail(io, "out of memory");
    }
    return key;
}

int Export(const DataFiles& files, const StoreKey& key, const DatabaseRequest& request,
           CliContext& io) {
    if (!MayCreate(request.output, io)) {
        return kExitFailed;
    }
    MasterPasswords passwords(request.passwordFd, io);
    std::optional<DatabaseSession> session;
    std::optional<Unlocked> unlocked;
    if (files.DatabaseProtected()) {
        unlocked = UnlockFirst(files, passwords, io);
        if (!unlocked) {
            return kExitFailed;
        }
    }
    // Asked, as every password, before the lock.
    std::optional<GuardedBytes> newPassword;
    if (request.format == DatabaseFormat::kKdbx) {
        newPassword = passwords.New("password of the KeePass database", "nothing was exported");
        if (!newPassword) {
            return kExitFailed;
        }
    }
    if (unlocked) {
        session = std::move(unlocked->session);
    } else if (!std::filesystem::is_directory(files.Directory())) {
        // Nothing to read, and nothing to lock: an export creates nothing.
        session.emplace();
        MakeSampleDatabase(session->records);
    } else {
        const std::optional<DatabaseLock> held = Lock(files, io, "nothing was exported");
        if (!held) {
            return kExitFailed;
        }
        session = OpenUnderLock(files, *held, key, WithoutDatabase::kSamples, nullptr, io);
        if (!session) {
            return kExitFailed;
        }
    }
    // The key of a KeePass database is derived with the lock given back.
    ExportedFile file = newPassword ? KdbxOf(EntriesOfDatabase(session->records), *newPassword, io)
                                    : ExportDatabaseFile(session->records, request.format);
    if (file.error) {
        return Fail(io, *file.error + "; nothing was exported");
    }
    if (request.format == DatabaseFormat::kText) {
        // The other formats are UTF-8 files of their own; the text is for
        // reading, on a UTF-8 terminal, whatever code page Save would use.
        file.bytes = BuildDatabaseText(session->records);
        if (!request.crlf) {
            file.bytes = ListToLines(std::move(file.bytes));
        }
    }
    return Deliver(request.output, std::move(file.bytes), io);
}

int Import(const DataFiles& files, const StoreKey& key, const DatabaseRequest& request,
           CliContext& io) {
    const std::string& operand = request.file;
    // A file is read as the window reads it: a regular file of a bounded
    // size, so that a device or a pipe named by mistake is refused rather
    // than read without end. Standard input, a pipe as a rule, is read to
    // the same limit.
    const FileContents input = ReadOperand(io, operand, {.maxBytes = kMaxImportBytes});
    if (input.failure) {
        return Fail(io, CannotRead(operand, *input.failure));
    }
    DatabaseImport imported = ImportDatabaseFile(input.View());
    if (imported.error) {
        return Fail(io, OperandName(operand) + ", " + *imported.error + "; nothing was imported");
    }
    // Told before anything is asked or locked. Should another program turn
    // protection on or off meanwhile, the database opened under the lock is
    // refused below.
    if (imported.beyondCodePage && !files.DatabaseProtected()) {
        return Fail(io, OperandName(operand) + ", " + *imported.beyondCodePage +
                            " without a master password; protect it (database protect) to keep "
                            "any text; nothing was imported");
    }
    MasterPasswords passwords(request.passwordFd, io);
    std::optional<Unlocked> unlocked;
    if (files.DatabaseProtected()) {
        unlocked = UnlockFirst(files, passwords, io);
        if (!unlocked) {
            return kExitFailed;
        }
    }
    const std::optional<DatabaseLock> held = Lock(files, io, "nothing was imported");
    if (!held) {
        return kExitFailed;
    }
    // What is in the file now, whatever other programs wrote before.
    std::optional<DatabaseSession> session = OpenUnderLock(
        files, *held, key, WithoutDatabase::kEmpty, unlocked ? &*unlocked : nullptr, io);
    if (!session) {
        return kExitFailed;
    }
    const std::size_t count = imported.records.size();
    session->records.insert(session->records.end(),
                            std::make_move_iterator(imported.records.begin()),
                            std::make_move_iterator(imported.records.end()));
    if (const DatabaseChange saved = files.SaveDatabase(*held, *session); !saved.Ok()) {
        return Refused(saved, io, "nothing was imported");
    }
    io.out = std::to_string(count) + (count == 1 ? " record" : " records") + " imported" +
             ImportDetails(imported) + "\n";
    return kExitOk;
}

int Protect(const DataFiles& files, const StoreKey& key, const DatabaseRequest& request,
            CliContext& io) {
    if (files.DatabaseProtected()) {
        return Fail(io, "the database is already protected");
    }
    MasterPasswords passwords(request.passwordFd, io);
    const std::optional<GuardedBytes> password = passwords.New();
    if (!password) {
        return kExitFailed;
    }
    const std::shared_ptr<const MasterKey> newKey = NewKey(files, *password, io);
    if (!newKey) {
        return kExitFailed;
    }
    const std::optional<DatabaseLock> held = Lock(files, io, "nothing was changed");
    if (!held) {
        return kExitFailed;
    }
    // Read only now, after the password: a record written meanwhile is
    // among those protected.
    if (files.DatabaseProtected()) {
        return Fail(io, "the database is already protected");
    }
    std::optional<DatabaseSession> session =
        OpenUnderLock(files, *held, key, WithoutDatabase::kSamples, nullptr, io);
    if (!session) {
        return kExitFailed;
    }
    return Refused(files.ProtectDatabase(*held, *session, newKey), io, "nothing was changed");
}

// change-password and remove-protection: the protected database opened with
// its password, then changed under the lock.
int ChangeProtection(const DataFiles& files, const StoreKey& key, const DatabaseRequest& request,
                     CliContext& io) {
    if (!files.DatabaseProtected()) {
        return Fail(io, "the database is not protected");
    }
    MasterPasswords passwords(request.passwordFd, io);
    std::optional<Unlocked> unlocked = UnlockFirst(files, passwords, io);
    if (!unlocked) {
        return kExitFailed;
    }
    std::shared_ptr<const MasterKey> newKey;
    if (request.action == Action::kChangePassword) {
        const std::optional<GuardedBytes> password = passwords.New();
        if (!password) {
            return kExitFailed;
        }
        newKey = NewKey(files, *password, io);
        if (!newKey) {
            return kExitFailed;
        }
    }
    const std::optional<DatabaseLock> held = Lock(files, io, "nothing was changed");
    if (!held) {
        return kExitFailed;
    }
    std::optional<DatabaseSession> session =
        OpenUnderLock(files, *held, key, WithoutDatabase::kSamples, &*unlocked, io);
    if (!session) {
        return kExitFailed;
    }
    const DatabaseChange change = request.action == Action::kChangePassword
                                      ? files.ChangeDatabasePassword(*held, *session, newKey)
                                      : files.RemoveDatabaseProtection(*held, *session);
    return Refused(change, io, "nothing was changed");
}

}  // namespace

int DatabaseCommand(const CommandRow& command, const ParsedOptions& options, CliContext& io,
                    RandomSources&) {
    const std::vector<std::string>& given = options.Positional();
    const std::string& actionName = given.front();
    const auto* found =
        std::find(std::begin(kDatabaseActions), std::end(kDatabaseActions), actionName);
    if (found == std::end(kDatabaseActions)) {
        throw UsageError{std::string(command.missingArgument) + ", not '" + actionName + "'"};
    }
    DatabaseRequest request;
    request.action = static_cast<Action>(found - std::begin(kDatabaseActions));
    const bool takesFile = TakesFile(request.action);
    if (takesFile ? given.size() != 2 : given.size() != 1) {
        throw UsageError{takesFile ? "database " + actionName + " needs one FILE"
                                   : "unexpected argument '" + given[1] + "'"};
    }
    if (takesFile) {
        request.file = given[1];
    }
    const DatabaseFormatInfo* format = FindDatabaseFormat(options.Value("format").value_or("text"));
    if (!format) {
        throw UsageError{
            "--format takes text, csv, keepassxc-csv, bitwarden-csv, json, keepass-xml, "
            "bitwarden-json or kdbx, not '" +
            *options.Value("format") + "'"};
    }
    for (const char* exportOnly : {"format", "crlf", "output", "force"}) {
        if (options.Has(exportOnly) && request.action != Action::kExport) {
            throw UsageError{"--" + std::string(exportOnly) + " belongs to database export"};
        }
    }
    request.crlf = options.Flag("crlf");
    request.format = format->format;
    request.output = OutputOption(options);
    if (request.format == DatabaseFormat::kKdbx && !request.output.path) {
        throw UsageError{"--format kdbx writes a database file: give --output FILE"};
    }
    if (options.Flag("crlf") && request.format != DatabaseFormat::kText) {
        throw UsageError{
            "--crlf belongs to the text export; the CSV formats end their "
            "records in CR LF, as RFC 4180 has it"};
    }
    if (const auto text = options.Value("password-fd")) {
        request.passwordFd = ParseWhole("password-fd", *text);
        if (*request.passwordFd < 0) {
            throw UsageError{"option '--password-fd' needs a file descriptor, not '" + *text + "'"};
        }
    }
    const bool alwaysAsks =
        (request.action != Action::kExport && request.action != Action::kImport) ||
        request.format == DatabaseFormat::kKdbx;
    if (alwaysAsks && !request.passwordFd && !io.askPassword) {
        throw UsageError{"database " + actionName + " needs --password-fd N, or a terminal"};
    }
    return RunDatabaseCommand(request, io);
}

int RunDatabaseCommand(const DatabaseRequest& request, CliContext& io) {
    // Before the database or a password is in memory.
    static_cast<void>(DisableCoreDumps());
    const StoreKey key = StoreKey::FromSetting(io.environment.storeKey);
    if (request.action == Action::kExport) {
        return Export(DataFiles(DataDirectoryPath(io.environment), key), key, request, io);
    }
    const DataFiles files(DataDirectory(io.environment), key, io.newKeyCost);
    // Earlier copies of the database that a killed save left behind.
    RemoveStaleTemporaryFiles(files.Directory());
    switch (request.action) {
        case Action::kImport:
            return Import(files, key, request, io);
        case Action::kProtect:
            return Protect(files, key, request, io);
        case Action::kChangePassword:
        case Action::kRemoveProtection:
            return ChangeProtection(files, key, request, io);
        case Action::kExport:
            break;
    }
    return kExitFailed;
}

}  // namespace parvolo
