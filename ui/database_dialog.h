#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "store/data_files.h"
#include "store/database_exchange.h"
#include "store/database_records.h"
#include "store/kdbx_key.h"
#include "store/read_errors.h"
#include "ui/record_dialogs.h"

class QLineEdit;
class QPoint;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTableWidget;

namespace parvolo::ui {

class Platform;
class SecretClipboard;

// The widths of the URL, Login, Password and Comment columns of a table
// `tableWidth` pixels wide: about 4/15, 1/6, 1/6 and 6/15 of it.
[[nodiscard]] std::array<int, 4> ColumnWidths(int tableWidth);

// The "Database of passwords" window: shows the records in a table where
// they are added, edited, deleted, sorted, copied, saved, printed, imported
// from CSV and exported in other programs' formats. The records change in
// memory at once; OK writes them to the file. Protect
// seals them under a master password at once; a protected database offers
// Change password and Remove protection instead.
//
// A protected database is opened by OpenDatabaseSession
// (ui/database_protection.h) before the window is made.
class CData : public QDialog {
    Q_OBJECT

  public:
    // Loads the database of `files` at the session's first opening
    // (DataFiles::LoadDatabase), telling `reporter` of a damaged file.
    // Copies go to `clipboard`.
    CData(Platform& platform, SecretClipboard& clipboard, DatabaseSession& session, DataFiles files,
          ReadErrorReporter& reporter, QWidget* parent = nullptr);

    // What a double-click copies, in the order of the radio buttons.
    enum class CopyField { kUrl, kLogin, kPassword, kComment, kAll };
    [[nodiscard]] QRadioButton* CopyButton(CopyField field) const {
        return copyButtons[static_cast<std::size_t>(field)];
    }

    QTableWidget* table;
    QLineEdit* copyBox;
    std::array<QRadioButton*, 5> copyButtons;
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* deleteButton;
    QPushButton* saveButton;
    QPushButton* importButton;
    QPushButton* exportButton;
    QPushButton* printButton;
    QPushButton* protectButton;
    QPushButton* changePasswordButton;
    QPushButton* removeProtectionButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // What the key of a KeePass database that Export... writes costs;
    // nothing: tuned on this machine to about a second.
    std::optional<KdbxKeyParameters> kdbxKey;

    // The row under the pointer, drawn underlined; -1 over no row.
    [[nodiscard]] int HotRow() const { return hotRow_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetRow(int index, bool insert);
    void FillTable();
    void SetHotRow(int row);
    // Nothing to edit without a record.
    void EnableEdit();
    // The copy on a double-click over `row` (-1: over no row).
    void CopyRow(int row);
    // The first selected row, or -1.
    [[nodiscard]] int FirstSelectedRow() const;
    void Add();
    void Edit();
    void EditAt(const QPoint& position);
    void DeleteSelected();
    void Sort(int column);
    void ShowSortArrow();
    void Save();
    void Import();
    void Export();
    // True when the database is not protected, or the user has agreed this
    // run that `action` writes the passwords in clear text all the same.
    [[nodiscard]] bool MayWriteInClear(const QString& action);
    void Print();
    void Accept();
    void Protect();
    void ChangePassword();
    void RemoveProtection();
    // The protection buttons that fit the database's state.
    void ShowProtection();
    // Says that a write failed, naming the file and the system's reason.
    void ReportWriteFailure(std::string_view file, const WriteResult& written);
    // That dbs.dat cannot hold `character`, which the records have.
    void ReportBeyondCodePage(char32_t character);
    // What the records may hold: any text while the database is protected.
    [[nodiscard]] RecordText KeptText() const;
    // Asks whether to replace the database file that another program saved
    // since this window read it.
    [[nodiscard]] bool MayReplaceChangedFile();
    // Makes `change` (one of DataFiles' changes of the database), asking
    // whether to replace the file when it changed elsewhere and trying again
    // if so; every other refusal is said, a failure naming `file`. True when
    // the change is made.
    [[nodiscard]] bool Commit(const std::function<DatabaseChange()>& change, std::string_view file);

    Platform& platform_;
    SecretClipboard& clipboard_;
    DatabaseSession& session_;
    Database& database_;
    DataFiles files_;
    int hotRow_ = -1;
    // Export... offers the format it last wrote.
    DatabaseFormat exportFormat_ = DatabaseFormat::kCsv;
    bool columnsSized_ = false;
};

}  // namespace parvolo::ui
