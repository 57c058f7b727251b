#pragma once

#include <QString>
#include <optional>

#include "store/data_files.h"
#include "store/database_records.h"
#include "store/guarded_bytes.h"
#include "store/read_errors.h"

class QWidget;

namespace parvolo::ui {

class Platform;

// The caption of the database's message and password boxes.
inline const QString kDatabaseCaption = QStringLiteral("Database of passwords");

// Said when a protected database does not open: a damaged or changed file
// and a wrong password look the same to the reader.
inline const QString kDamagedOrWrongPassword =
    QStringLiteral("The protected database is damaged, or the password is wrong.");

// Makes the session's database ready for the database window at the first
// opening of a run: dbs.dat as DataFiles::LoadDatabase reads it, or the
// protected database once its password is typed. A wrong password is said
// and may be typed again. False when the user gave up or the file cannot be
// read: nothing was loaded or written, and the window is not to open.
[[nodiscard]] bool OpenDatabaseSession(Platform& platform, QWidget* parent,
                                       DatabaseSession& session, const DataFiles& files,
                                       ReadErrorReporter& reporter);

// A new master password, typed twice under `caption`. Nothing when
// cancelled, left empty or typed differently the second time (the user has
// been told).
[[nodiscard]] std::optional<GuardedBytes> AskNewPassword(Platform& platform, QWidget* parent,
                                                         const QString& caption);

// The busy pointer while a key is derived (about half a second).
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace parvolo::ui
