#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace parvolo::ui {

// The address the Go button opens: a web, FTP or mail address, a text
// without a scheme being taken as a web address. Nothing for anything else,
// local paths and other schemes included, so that a stored text can never
// open a file or start a program.
[[nodiscard]] std::optional<QUrl> WebAddress(const QString& text);

}  // namespace parvolo::ui
