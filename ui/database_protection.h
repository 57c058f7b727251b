#pragma once

#include <QString>
#include <memory>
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

// Said when another program held the database for longer than a change may
// wait.
inline const QString kDatabaseBusy = QStringLiteral(
    "Another program is writing the database: nothing was written. Try again in a moment.");

// Makes the session's database ready for the database window at the first
// opening of a run: dbs.dat as DataFiles::LoadDatabase reads it, or the
// protected database once its password is typed. A wrong password is said
// and may be typed again. False when the user gave up or the file cannot be
// read: nothing was loaded or written, and the window is not to open.
[[nodiscard]] bool OpenDatabaseSession(Platform& platform, QWidget* parent,
                                       DatabaseSession& session, const DataFiles& files,
                                       ReadErrorReporter& reporter);

// A new master password, typed twice under `caption` in one window that
// asks again while the two differ or are empty. Nothing when cancelled.
[[nodiscard]] std::optional<GuardedBytes> AskNewPassword(Platform& platform, QWidget* parent,
                                                         const QString& caption);

// A new key of `password` (DataFiles::NewKey), derived off the interface
// thread while the window shows that it is busy. Nothing when there is not
// enough memory for it (the user has been told, under `caption`).
[[nodiscard]] std::shared_ptr<const MasterKey> DeriveNewKey(Platform& platform, QWidget* parent,
                                                            const DataFiles& files,
                                                            const GuardedBytes& password,
                                                            const QString& caption);

// The busy pointer while a short step runs.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace parvolo::ui
