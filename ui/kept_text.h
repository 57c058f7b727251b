#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace parvolo::ui {

class Platform;

// The characters of `texts` that the data files cannot hold (they keep
// Windows-1252 text), each once, in the order they first appear.
[[nodiscard]] QString UnkeptCharacters(const QStringList& texts);

// The characters with a blank between each two, for a message.
[[nodiscard]] QString SpacedOut(const QString& characters);

// The characters each with its code point, for a message: "ł (U+0142),
// ź (U+017A)".
[[nodiscard]] QString NamedCharacters(const QString& characters);

// Before texts the user typed are stored: when any holds characters the
// data files cannot keep, tells the user which (over `asking`) and returns
// false, so that the asking dialog stays open for the text to be changed.
// Nothing typed is ever turned into something else without a word.
[[nodiscard]] bool CanKeepTexts(Platform& platform, QWidget* asking, const QStringList& texts);

}  // namespace parvolo::ui
