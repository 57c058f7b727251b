#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace parvolo::ui {

class Platform;

// Where the manual may be, for a program in `programDirectory`: beside it
// in a build tree (build/manual, also for the tests in build/tests), and
// where it is installed (PREFIX/share/parvolo/manual beside PREFIX/bin),
// then the desktop's data directories.
[[nodiscard]] QStringList ManualPlaces(const QString& programDirectory);

// The first of `places` that is there.
[[nodiscard]] std::optional<QString> FindManual(const QStringList& places);

// Help: the manual (the first of `places` that is there) in the desktop's
// browser. Where no browser opens it, or it is not installed, a message over
// `parent` says where it is, or that it is missing and what tells the same.
void OpenManual(Platform& platform, QWidget* parent, const QStringList& places);
// The same with the places of this program's manual.
void OpenManual(Platform& platform, QWidget* parent);

}  // namespace parvolo::ui
