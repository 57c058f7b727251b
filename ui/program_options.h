#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvolo::ui {

// What the window program prints instead of opening its window: the text
// for --version, or for --help (or -h), wherever among the arguments. Every
// other argument is left to Qt, which takes its own (such as -style).
[[nodiscard]] std::optional<std::string> AnswerWithoutWindow(
    const std::vector<std::string_view>& args);

}  // namespace parvolo::ui
