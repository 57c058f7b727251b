#pragma once

#include <string>
#include <string_view>

namespace parvolo {

// Which data could not be read: the suffix of the message.
inline constexpr std::string_view kWindowStateError = "id#10";
inline constexpr std::string_view kCurrentSettingsError = "id#11";
inline constexpr std::string_view kTemplatesError = "id#12";
inline constexpr std::string_view kSeedsError = "id#13";
inline constexpr std::string_view kFontError = "id#14";
inline constexpr std::string_view kDatabaseError = "id#15";

// "Error. We set default parametres for delete this problem. " and the suffix.
[[nodiscard]] std::string ReadErrorMessage(std::string_view suffix);

// Told of every data file that could not be read, after its built-in data
// has been put in place. The windows answer with a message box.
class ReadErrorReporter {
  public:
    virtual ~ReadErrorReporter() = default;
    virtual void ReportReadError(const std::string& message) = 0;
};

}  // namespace parvolo
