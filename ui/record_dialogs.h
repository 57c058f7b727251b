#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "store/database_store.h"

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace parvolo::ui {

class Platform;
class SecretClipboard;

// What text a record may hold: a protected database keeps any, dbs.dat only
// the characters of its code page (Windows-1252).
enum class RecordText { kCodePage, kAnyText };

// A dialog with the four fields of one record, labelled, one under another,
// and OK and Cancel below them.
class CRecordDialog : public QDialog {
    Q_OBJECT

  public:
    QLineEdit* urlEdit;
    QLineEdit* loginEdit;
    QLineEdit* passwordEdit;
    QLineEdit* commentEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

  protected:
    // `labels` name the URL, Login, Password and Comment edits.
    CRecordDialog(Platform& platform, RecordText kept, const QString& caption,
                  const std::array<QString, 4>& labels, QWidget* parent);

    // The record as the edits show it.
    [[nodiscard]] SData Typed() const;
    // False, the user told which characters and what keeps them, when a
    // field holds a character the database cannot keep.
    [[nodiscard]] bool TypedCanBeKept();
    void Show(const SData& record);

    // The edits sit in column 1 of rows 0 to 3, their labels in column 0.
    QGridLayout* fields;
    Platform& platform_;

  private:
    RecordText kept_;
};

// Asks for a new record and appends it to the database on OK. Nothing is
// checked: empty fields and repeated records are accepted.
class CAddItem : public CRecordDialog {
    Q_OBJECT

  public:
    CAddItem(Platform& platform, Database& database, RecordText kept, QWidget* parent = nullptr);

  private:
    void Save();

    Database& database_;
};

// Changes the record at `index` on OK; its fields can be copied (to
// `clipboard`) and its address opened. Opened without such a record it shows
// empty edits and changes nothing.
class CEditItem : public CRecordDialog {
    Q_OBJECT

  public:
    CEditItem(Platform& platform, SecretClipboard& clipboard, Database& database, int index,
              RecordText kept, QWidget* parent = nullptr);

    QPushButton* goButton;
    QPushButton* copyUrlButton;
    QPushButton* copyLoginButton;
    QPushButton* copyPasswordButton;
    QPushButton* copyCommentButton;

  private:
    [[nodiscard]] bool HasRecord() const;
    void Copy(QLineEdit& edit);
    void Go();
    void Save();

    SecretClipboard& clipboard_;
    Database& database_;
    int index_;
};

}  // namespace parvolo::ui
