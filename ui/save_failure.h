#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace parvolo::ui {

// "Cannot save PATH: REASON." for a data file that could not be replaced;
// `reason` is the system's, as WriteResult::Reason gives it.
[[nodiscard]] QString CannotSaveMessage(const std::filesystem::path& file,
                                        const std::string& reason);

}  // namespace parvolo::ui
