#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <string>

#include "store/archive.h"
#include "store/database_store.h"
#include "store/read_errors.h"

class QLineEdit;
class QPoint;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace parvolo::ui {

class Platform;

// The column of the last header click and the direction it sorted in. They
// last for the whole run, so that a click after reopening the window goes on
// from the last sort.
struct DatabaseSort {
    // No real column: the first click on any column sorts ascending.
    static constexpr int kNoColumn = 11;

    int column = kNoColumn;
    bool ascending = true;
};

// The sort state of this run.
DatabaseSort& RunDatabaseSort();

// Sorts the records by one field (0 URL, 1 Login, 2 Password, 3 Comment),
// keeping the order of equal keys. Keys compare byte by byte as signed
// characters, so bytes above 127 come before the end of a text and before
// every ASCII character, and a line feed ranks below them all.
void SortByColumn(Database& database, int column, bool ascending);

// The records as a text to save or print: each record preceded by an empty
// line, then its four labelled fields, every line ended by CR LF.
[[nodiscard]] std::string BuildDatabaseText(const Database& database);

// The address the Go button opens: a web, FTP or mail address, a text
// without a scheme being taken as a web address. Nothing for anything else,
// local paths and other schemes included.
[[nodiscard]] std::optional<QUrl> WebAddress(const QString& text);

// The "Database of passwords" window: shows the records in a table where
// they are added, edited, deleted, sorted, copied, saved and printed. The
// records change in memory at once; OK writes them to the file.
class CData : public QDialog {
    Q_OBJECT

  public:
    // Loads the database when `loaded` is still false: from `file` when it is
    // usable, otherwise the sample records, written to `file` at once.
    CData(Platform& platform, Database& database, bool& loaded, std::filesystem::path file,
          StoreKey key, ReadErrorReporter& reporter, QWidget* parent = nullptr);

    // Copy field choices, in the order of the radio buttons.
    enum CopyField { kUrl, kLogin, kPassword, kComment, kAll };

    QTableWidget* table;
    QLineEdit* copyBox;
    QRadioButton* copyButtons[5];
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* deleteButton;
    QPushButton* saveButton;
    QPushButton* printButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // The copy on a double-click over `row` of the table (-1: over no row).
    void CopyRow(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetRow(int index, bool insert);
    void FillTable();
    // The first selected row, or -1.
    [[nodiscard]] int FirstSelectedRow() const;
    void Add();
    void Edit();
    void EditAt(const QPoint& position);
    void DeleteSelected();
    void Sort(int column);
    void Save();
    void Print();
    void Accept();

    Platform& platform_;
    Database& database_;
    std::filesystem::path file_;
    StoreKey key_;
    ReadErrorReporter& reporter_;
};

// Asks for a new record and appends it to the database on OK.
class CAddItem : public QDialog {
    Q_OBJECT

  public:
    CAddItem(Database& database, QWidget* parent = nullptr);

    QLineEdit* urlEdit;
    QLineEdit* loginEdit;
    QLineEdit* passwordEdit;
    QLineEdit* commentEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void Save();

    Database& database_;
};

// Changes the record at `index` on OK; its fields can be copied and its
// address opened.
class CEditItem : public QDialog {
    Q_OBJECT

  public:
    CEditItem(Platform& platform, Database& database, int index, QWidget* parent = nullptr);

    QLineEdit* urlEdit;
    QLineEdit* loginEdit;
    QLineEdit* passwordEdit;
    QLineEdit* commentEdit;
    QPushButton* goButton;
    QPushButton* copyUrlButton;
    QPushButton* copyLoginButton;
    QPushButton* copyPasswordButton;
    QPushButton* copyCommentButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void Copy(QLineEdit& edit);
    void Go();
    void Save();

    Platform& platform_;
    Database& database_;
    int index_;
};

}  // namespace parvolo::ui
