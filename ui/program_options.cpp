/*
 * Checks the command line before any window exists. It returns the text to print for help, which
 * wins over version when both are given, or nothing so that the window opens.
 */
#include "ui/program_options.h"

#include <algorithm>

#include "core/version.h"

namespace parvolo::ui {

std::optional<std::string> AnswerWithoutWindow(const std::vector<std::string_view>& args) {
    // Compares whole arguments only, so a form such as --help=x or -hv is not recognised and
    // passes on to Qt.
    const auto given = [&args](std::string_view option) {
        return std::find(args.begin(), args.end(), option) != args.end();
    };
    if (given("--help") || given("-h")) {
        return "Usage: parvolo [OPTION]...\n\n"
               "Makes lists of random passwords, keys and numbers in a window; parvolo-cli\n"
               "does the same in a terminal.\n\n"
               "  -h, --help     show this help\n"
               "      --version  show the version\n\n"
               "Qt's own options, such as -style NAME or -platform NAME, are passed on to Qt.\n";
    }
    if (given("--version")) {
        return "parvolo " + std::string(kVersion) + "\n";
    }
    return std::nullopt;
}

}  // namespace parvolo::ui
