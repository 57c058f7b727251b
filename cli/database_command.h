#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "store/database_exchange.h"

namespace parvolo {

// What `parvolo-cli database` is asked to do, its command line checked.
struct DatabaseRequest {
    enum class Action { kProtect, kExport, kImport, kChangePassword, kRemoveProtection };

    Action action = Action::kExport;
    // The CSV that import reads; "-" is standard input.
    std::string file;
    DatabaseFormat format = DatabaseFormat::kText;
    // Where the master passwords come from: the lines of this descriptor, or
    // else the terminal (CliContext::askPassword).
    std::optional<int> passwordFd;
};

struct DatabaseActionName {
    std::string_view name;
    DatabaseRequest::Action action;
    bool takesFile;
};

// The actions by their names on the command line; the help, the completions
// and the checks of the command line read them from here.
inline constexpr DatabaseActionName kDatabaseActions[] = {
    {"protect", DatabaseRequest::Action::kProtect, false},
    {"export", DatabaseRequest::Action::kExport, false},
    {"import", DatabaseRequest::Action::kImport, true},
    {"change-password", DatabaseRequest::Action::kChangePassword, false},
    {"remove-protection", DatabaseRequest::Action::kRemoveProtection, false},
};

// Runs the request on the database of the data directory. Every change is
// made under the database's lock, from what the file holds at that moment;
// master passwords are read, and keys derived, before the lock is taken.
[[nodiscard]] int RunDatabaseCommand(const DatabaseRequest& request, CliContext& io);

}  // namespace parvolo
