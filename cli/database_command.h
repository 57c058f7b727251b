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
    // The text export's lines end in CR LF, as the window's Save writes them,
    // rather than LF.
    bool crlf = false;
    // Where the master passwords come from: the lines of this descriptor, or
    // else the terminal (CliContext::askPassword).
    std::optional<int> passwordFd;
};

// The actions by their names on the command line, in the order of
// DatabaseRequest::Action; the checks of the command line, the help and the
// completions read them from here.
inline constexpr std::string_view kDatabaseActions[] = {"protect", "export", "import",
                                                        "change-password", "remove-protection"};

// Whether the action takes a FILE after its name.
[[nodiscard]] constexpr bool TakesFile(DatabaseRequest::Action action) {
    return action == DatabaseRequest::Action::kImport;
}

// Runs the request on the database of the data directory. Every change is
// made under the database's lock, from what the file holds at that moment;
// master passwords are read, and keys derived, before the lock is taken.
[[nodiscard]] int RunDatabaseCommand(const DatabaseRequest& request, CliContext& io);

}  // namespace parvolo
