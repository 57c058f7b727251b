/*
 * Builds the records window and its add and edit dialogs around one Database of byte-string
 * records, which the window's table mirrors row for row: row k always shows record k. The add and
 * edit dialogs change the shared Database themselves on OK, and the window then redraws only the
 * affected row with SetRow. Sorting reorders the records and rebuilds every row with FillTable.
 * The column and direction of the last sort are kept in one static shared by every window of the
 * run. Save and Print both go through BuildDatabaseText, and the edit dialog's Go button opens
 * what WebAddress accepts.
 */
#include "ui/database_dialogs.h"

#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "store/files.h"
#include "ui/platform.h"
#include "ui/print_page.h"
#include "ui/text_codec.h"
#include "ui/text_file.h"

namespace parvolo::ui {

namespace {

// The URL, Login, Password and Comment fields, in the order Field maps column numbers to them;
// every loop over rows and edits depends on this count.
constexpr int kColumns = 4;
// The table's minimum width, and the base of the first column widths: with 600 they come to 159,
// 99, 99 and 239 pixels, 596 in all.
constexpr int kInitialTableWidth = 600;
const QString kCopyPrompt = QStringLiteral("Double-click copy to clipboard");

// With auto-default off, a button does not take Enter just because it has focus; only a button
// made default explicitly, such as OK, answers Enter.
QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Column 0 gives url, 1 login and 2 password; 3 and any other value give comment. Record may be
// const, and the reference then is const too, so SetRow and SortByColumn share this.
template <typename Record>
auto& Field(Record& record, int column) {
    switch (column) {
        case 0:
            return record.url;
        case 1:
            return record.login;
        case 2:
            return record.password;
        default:
            return record.comment;
    }
}

// The byte at `position`, the end of the text counting as 0, as a signed
// character.
signed char ByteAt(const std::string& text, std::size_t position) {
    // Reading past the end yields 0, so a shorter text compares as if padded with zero bytes.
    // Because the byte is signed, bytes 0x80 and above are negative and rank below ASCII; 0xE9
    // becomes -23.
    return position < text.size() ? static_cast<signed char>(text[position]) : 0;
}

// Whether the pair (first, second) is out of order.
bool OutOfOrder(const std::string& first, const std::string& second, bool ascending) {
    // Equal texts never count as out of order, so the bubble sort never swaps them and equal keys
    // keep their order.
    if (first == second) {
        return false;
    }
    const std::size_t length = std::max(first.size(), second.size());
    for (std::size_t position = 0; position < length; ++position) {
        const signed char a = ByteAt(first, position);
        const signed char b = ByteAt(second, position);
        if (a == b) {
            continue;
        }
        // A line feed ranks below every other byte, whatever the direction,
        // so that the passes always settle on one order.
        if (a == '\n' || b == '\n') {
            // Ascending puts the text with the line feed first, descending puts it last. So "a\nb"
            // sorts before "a" (whose next byte is 0) and before "a" followed by -23.
            return ascending ? b == '\n' : a == '\n';
        }
        // The first differing byte decides. Ascending, "b" before "a" is out of order because 98 >
        // 97.
        return ascending ? a > b : a < b;
    }
    return false;
}

// The four edits of a record, labelled, one under another.
void LayOutEdits(QGridLayout& grid, const std::array<QString, 4>& labels,
                 const std::array<QLineEdit*, 4>& edits) {
    // Labels go in grid column 0 and edits in column 1, one field per row. Each label is its
    // edit's buddy, so a mnemonic in a label would move focus to that edit.
    for (int row = 0; row < kColumns; ++row) {
        auto* label = new QLabel(labels[row]);
        label->setBuddy(edits[row]);
        grid.addWidget(label, row, 0);
        grid.addWidget(edits[row], row, 1);
    }
}

// Only these four schemes, compared in lower case, may be opened; "FTP" passes and "file" does
// not.
bool HasAllowedScheme(const QUrl& url) {
    static const std::array<QString, 4> kSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                    QStringLiteral("ftp"),
                                                    QStringLiteral("mailto")};
    const QString scheme = url.scheme().toLower();
    return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

}  // namespace

// A function-local static, so it lasts for the whole run and every window's Sort reads and updates
// the same column and direction.
DatabaseSort& RunDatabaseSort() {
    static DatabaseSort sort;
    return sort;
}

// Bubble sort: it swaps only adjacent pairs that are strictly out of order and repeats passes
// until one makes no swap. The sort is therefore stable and quadratic in the number of records.
void SortByColumn(Database& database, int column, bool ascending) {
    if (database.size() < 2) {
        return;
    }
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t k = 0; k + 1 < database.size(); ++k) {
            if (OutOfOrder(Field(database[k], column), Field(database[k + 1], column), ascending)) {
                std::swap(database[k], database[k + 1]);
                swapped = true;
            }
        }
    }
}

// Each record is preceded by an empty CRLF line, and its labels are padded to ten characters so
// the values line up. The bytes are copied unconverted, and an empty database gives an empty
// string.
std::string BuildDatabaseText(const Database& database) {
    std::string text;
    for (const SData& record : database) {
        text += "\r\n";
        text += "URL:      " + record.url + "\r\n";
        text += "Login:    " + record.login + "\r\n";
        text += "Password: " + record.password + "\r\n";
        text += "Comment:  " + record.comment + "\r\n";
    }
    return text;
}

// Gives the address Go opens, or nullopt for blank text, local paths, invalid addresses and other
// schemes.
std::optional<QUrl> WebAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // A scheme is letters, digits, '+', '-' and '.' before a colon; a colon
    // followed by a digit is a port ("www.example.com:8080"), not a scheme.
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    QUrl url;
    if (kScheme.match(trimmed).hasMatch()) {
        url = QUrl(trimmed, QUrl::StrictMode);
    } else {
        // Local paths stay local: no web address starts like them.
        if (trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('\\')) ||
            trimmed.startsWith(QLatin1Char('.')) || trimmed.startsWith(QLatin1Char('~'))) {
            return std::nullopt;
        }
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    }
    if (!url.isValid() || !HasAllowedScheme(url)) {
        return std::nullopt;
    }
    // A mail address lives in the path, and every other allowed scheme needs a host. "mailto:" and
    // "https:/x" are both refused.
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0) {
        if (url.path().isEmpty()) {
            return std::nullopt;
        }
    } else if (url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

// On the session's first opening, a file that is not usable gets a sample database, which is
// passed with true, the flag Accept writes the records with. An existing file is passed with
// false. Setting loaded afterwards makes later windows skip this step.
CData::CData(Platform& platform, Database& database, bool& loaded, std::filesystem::path file,
             StoreKey key, ReadErrorReporter& reporter, QWidget* parent)
    : QDialog(parent),
      table(new QTableWidget(0, kColumns, this)),
      copyBox(new QLineEdit(this)),
      copyButtons{},
      addButton(MakeButton(QStringLiteral("Add"), QStringLiteral("add"), this)),
      editButton(MakeButton(QStringLiteral("Edit"), QStringLiteral("edit"), this)),
      deleteButton(MakeButton(QStringLiteral("Delete"), QStringLiteral("delete"), this)),
      saveButton(MakeButton(QStringLiteral("Save"), QStringLiteral("save"), this)),
      printButton(MakeButton(QStringLiteral("Print"), QStringLiteral("print"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      database_(database),
      file_(std::move(file)),
      key_(std::move(key)),
      reporter_(reporter) {
    setWindowTitle(QStringLiteral("Database of passwords"));
    if (!loaded) {
        if (!FileUsable(file_)) {
            MakeSampleDatabase(database_);
            SerializeDatabase(file_, database_, true, key_, reporter);
        } else {
            SerializeDatabase(file_, database_, false, key_, reporter);
        }
        loaded = true;
    }

    table->setObjectName(QStringLiteral("records"));
    table->setHorizontalHeaderLabels({QStringLiteral("URL"), QStringLiteral("Login"),
                                      QStringLiteral("Password"), QStringLiteral("Comment")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place: every change goes through the dialogs, which keeps the
    // records and the rows in step.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row k must stay record k, so the table never reorders itself; Sort reorders the records
    // instead.
    table->setSortingEnabled(false);
    table->setShowGrid(true);
    table->setMouseTracking(true);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A right-click emits customContextMenuRequested, which is connected to EditAt, so
    // right-clicking a row edits it.
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Double-clicks on the cells are handled in eventFilter before the table sees them.
    table->viewport()->installEventFilter(this);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, QColor(240, 240, 240));
    table->setPalette(palette);
    table->setMinimumWidth(kInitialTableWidth);
    const int w = kInitialTableWidth;
    table->setColumnWidth(0, (4 * w) / 15 - 1);
    table->setColumnWidth(1, w / 6 - 1);
    table->setColumnWidth(2, w / 6 - 1);
    table->setColumnWidth(3, (6 * w) / 15 - 1);
    FillTable();

    copyBox->setObjectName(QStringLiteral("copied"));
    copyBox->setReadOnly(true);
    copyBox->setText(kCopyPrompt);

    const std::array<QString, 5> copyTexts = {QStringLiteral("URL"), QStringLiteral("Login"),
                                              QStringLiteral("Password"), QStringLiteral("Comment"),
                                              QStringLiteral("All")};
    auto* copyRow = new QHBoxLayout;
    for (std::size_t i = 0; i < copyTexts.size(); ++i) {
        copyButtons[i] = new QRadioButton(copyTexts[i], this);
        copyRow->addWidget(copyButtons[i]);
    }
    // Password is the field a double-click copies until another button is chosen.
    copyButtons[kPassword]->setChecked(true);

    addButton->setToolTip(QStringLiteral("Add item"));
    deleteButton->setToolTip(QStringLiteral("Delete selected item"));
    editButton->setToolTip(QStringLiteral("Edit selected item (mouse right-click)"));
    saveButton->setToolTip(QStringLiteral("Save database"));
    printButton->setToolTip(QStringLiteral("Print database"));
    // Enter runs Accept and so writes the file.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);

    // sectionClicked passes the logical index, so after the user moves columns the number still
    // names the same record field.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CData::Sort);
    connect(table, &QWidget::customContextMenuRequested, this, &CData::EditAt);
    connect(addButton, &QPushButton::clicked, this, &CData::Add);
    connect(editButton, &QPushButton::clicked, this, &CData::Edit);
    connect(deleteButton, &QPushButton::clicked, this, &CData::DeleteSelected);
    connect(saveButton, &QPushButton::clicked, this, &CData::Save);
    connect(printButton, &QPushButton::clicked, this, &CData::Print);
    connect(okButton, &QPushButton::clicked, this, &CData::Accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {addButton, editButton, deleteButton, saveButton, printButton, okButton, cancelButton}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addWidget(copyBox);
    layout->addLayout(copyRow);
    layout->addLayout(buttons);
}

void CData::CopyRow(int row) {
    int field = kPassword;
    // The last checked button wins. The buttons share a parent and so are exclusive, and Password
    // is the fallback if none is checked.
    for (int i = 0; i <= kAll; ++i) {
        if (copyButtons[i]->isChecked()) {
            field = i;
        }
    }
    // Below the last row rowAt gives -1, and the copy is then empty: the box is cleared and the
    // clipboard kept.
    const bool onRow = row >= 0 && row < table->rowCount();
    auto cell = [&](int column) { return onRow ? table->item(row, column)->text() : QString(); };
    QString text;
    if (field == kAll) {
        // All joins the four cells with a space after each, so "a", "b", "c", "d" becomes "a b c d
        // " with a trailing space.
        for (int column = 0; column < kColumns; ++column) {
            text += cell(column) + QLatin1Char(' ');
        }
    } else {
        text = cell(field);
    }
    copyBox->setText(text);
    copyBox->selectAll();
    copyBox->setCursorPosition(static_cast<int>(text.size()));
    // Copying an empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) {
        platform_.SetClipboardText(text);
    }
}

bool CData::eventFilter(QObject* watched, QEvent* event) {
    // A left double-click is consumed by returning true, so the table does not process it; other
    // buttons and events go on to QDialog.
    if (watched == table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            CopyRow(table->rowAt(mouse->position().toPoint().y()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Record `index` must already exist. With insert true a new row is opened at that position first;
// otherwise the row's four items are replaced and the table deletes the old ones.
void CData::SetRow(int index, bool insert) {
    if (insert) {
        table->insertRow(index);
    }
    const SData& record = database_[static_cast<std::size_t>(index)];
    for (int column = 0; column < kColumns; ++column) {
        table->setItem(index, column, new QTableWidgetItem(FromBytes(Field(record, column))));
    }
}

// Rebuilds every row from the records in their current order; the selection is lost.
void CData::FillTable() {
    table->setRowCount(0);
    for (std::size_t i = 0; i < database_.size(); ++i) {
        SetRow(static_cast<int>(i), true);
    }
}

// Only column 0 is checked, because with whole-row selection a selected row has all its items
// selected. The lowest selected row is returned, not the current one.
int CData::FirstSelectedRow() const {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->isSelected()) {
            return row;
        }
    }
    return -1;
}

void CData::Add() {
    // On OK CAddItem appends the record, so the new row is added last to match it. Cancel changes
    // neither the records nor the rows.
    CAddItem dialog(database_, this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        SetRow(static_cast<int>(database_.size()) - 1, true);
    }
}

void CData::Edit() {
    // With no record there is nothing to edit.
    if (database_.empty()) {
        return;
    }
    // With no selection, or a stale one, the first record is edited.
    int index = FirstSelectedRow();
    if (index < 0 || index >= static_cast<int>(database_.size())) {
        index = 0;
    }
    CEditItem dialog(platform_, database_, index, this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        SetRow(index, false);
    }
}

void CData::EditAt(const QPoint& position) {
    // Right-clicking an unselected row selects only that row, while right-clicking inside a
    // selection keeps it. Below the rows the selection is left as it is, and Edit then picks the
    // first selected row or record 0.
    const int row = table->rowAt(position.y());
    if (row >= 0 && !table->item(row, 0)->isSelected()) {
        table->clearSelection();
        table->selectRow(row);
    }
    Edit();
}

// Asks about each selected row in turn, naming it by its URL cell; Cancel spares only that row.
void CData::DeleteSelected() {
    int row = 0;
    while (row < table->rowCount()) {
        if (!table->item(row, 0)->isSelected()) {
            ++row;
            continue;
        }
        const QString question =
            QStringLiteral("Delete ") + table->item(row, 0)->text() + QStringLiteral(" ?");
        if (platform_.ShowMessage(question, QStringLiteral("Delete Item"), MessageIcon::kNone,
                                  MessageButtons::kOkCancel) == MessageAnswer::kOk) {
            // The row and the record at the same index go together. The row index is not advanced,
            // because the next row has moved into this place.
            table->removeRow(row);
            database_.erase(database_.begin() + row);
        } else {
            ++row;
        }
    }
}

void CData::Sort(int column) {
    DatabaseSort& sort = RunDatabaseSort();
    // Clicking the column that is sorted ascending sorts it descending, and any other click sorts
    // ascending. Clicking one column three times gives ascending, descending, ascending.
    const bool ascending = !(column == sort.column && sort.ascending);
    sort.ascending = ascending;
    SortByColumn(database_, column, ascending);
    sort.column = column;
    FillTable();
}

void CData::Save() {
    // Writes every record in plain text, in the layout BuildDatabaseText gives, whatever the sort.
    WriteTextFile(platform_, this, BuildDatabaseText(database_));
}

void CData::Print() {
    PrintTextPage(platform_, this, BuildDatabaseText(database_),
                  QStringLiteral("Kestrin generator"));
}

void CData::Accept() {
    // The rows mirror the records; with none left the file keeps what it had.
    if (!database_.empty()) {
        // The records are passed with true, the same flag as the constructor's first write.
        SerializeDatabase(file_, database_, true, key_, reporter_);
    }
    accept();
}

// The edits start empty. Only OK (Save) touches the shared records; Cancel rejects and adds
// nothing.
CAddItem::CAddItem(Database& database, QWidget* parent)
    : QDialog(parent),
      urlEdit(MakeEdit(QStringLiteral("url"), this)),
      loginEdit(MakeEdit(QStringLiteral("login"), this)),
      passwordEdit(MakeEdit(QStringLiteral("password"), this)),
      commentEdit(MakeEdit(QStringLiteral("comment"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      database_(database) {
    setWindowTitle(QStringLiteral("Add item"));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &CAddItem::Save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    LayOutEdits(*grid,
                {QStringLiteral("URL:"), QStringLiteral("Login:"), QStringLiteral("Password:"),
                 QStringLiteral("Comment:")},
                {urlEdit, loginEdit, passwordEdit, commentEdit});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CAddItem::Save() {
    // All four edits are converted with ToBytes and appended as a new last record, even when every
    // field is empty.
    database_.push_back({ToBytes(urlEdit->text()), ToBytes(loginEdit->text()),
                         ToBytes(passwordEdit->text()), ToBytes(commentEdit->text())});
    accept();
}

// The record at `index` fills the edits; outside the records' range the edits stay empty.
CEditItem::CEditItem(Platform& platform, Database& database, int index, QWidget* parent)
    : QDialog(parent),
      urlEdit(MakeEdit(QStringLiteral("url"), this)),
      loginEdit(MakeEdit(QStringLiteral("login"), this)),
      passwordEdit(MakeEdit(QStringLiteral("password"), this)),
      commentEdit(MakeEdit(QStringLiteral("comment"), this)),
      goButton(MakeButton(QStringLiteral("Go"), QStringLiteral("go"), this)),
      copyUrlButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyUrl"), this)),
      copyLoginButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyLogin"), this)),
      copyPasswordButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyPassword"), this)),
      copyCommentButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyComment"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      database_(database),
      index_(index) {
    setWindowTitle(QStringLiteral("Edit item"));
    if (index_ >= 0 && index_ < static_cast<int>(database_.size())) {
        const SData& record = database_[static_cast<std::size_t>(index_)];
        urlEdit->setText(FromBytes(record.url));
        loginEdit->setText(FromBytes(record.login));
        passwordEdit->setText(FromBytes(record.password));
        commentEdit->setText(FromBytes(record.comment));
    }
    okButton->setDefault(true);
    okButton->setAutoDefault(true);

    connect(goButton, &QPushButton::clicked, this, &CEditItem::Go);
    connect(copyUrlButton, &QPushButton::clicked, this, [this] { Copy(*urlEdit); });
    connect(copyLoginButton, &QPushButton::clicked, this, [this] { Copy(*loginEdit); });
    connect(copyPasswordButton, &QPushButton::clicked, this, [this] { Copy(*passwordEdit); });
    connect(copyCommentButton, &QPushButton::clicked, this, [this] { Copy(*commentEdit); });
    connect(okButton, &QPushButton::clicked, this, &CEditItem::Save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    LayOutEdits(*grid,
                {QStringLiteral("URL :"), QStringLiteral("Login :"), QStringLiteral("Password :"),
                 QStringLiteral("Comment :")},
                {urlEdit, loginEdit, passwordEdit, commentEdit});
    // Go sits beside the URL in grid column 2, and each Copy button sits in column 3 on its
    // field's row.
    grid->addWidget(goButton, 0, 2);
    grid->addWidget(copyUrlButton, 0, 3);
    grid->addWidget(copyLoginButton, 1, 3);
    grid->addWidget(copyPasswordButton, 2, 3);
    grid->addWidget(copyCommentButton, 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CEditItem::Copy(QLineEdit& edit) {
    // Selecting the whole text shows which text was copied.
    edit.selectAll();
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    edit.selectAll();
    // Copying an empty selection leaves the clipboard as it was.
    if (!edit.text().isEmpty()) {
        platform_.SetClipboardText(edit.text());
    }
}

void CEditItem::Go() {
    // An address WebAddress refuses opens nothing and says nothing.
    if (const std::optional<QUrl> url = WebAddress(urlEdit->text())) {
        platform_.OpenUrl(*url);
    }
}

void CEditItem::Save() {
    // Opened on an empty database there is no record to change.
    if (index_ >= 0 && index_ < static_cast<int>(database_.size())) {
        database_[static_cast<std::size_t>(index_)] = {
            ToBytes(urlEdit->text()), ToBytes(loginEdit->text()), ToBytes(passwordEdit->text()),
            ToBytes(commentEdit->text())};
    }
    accept();
}

}  // namespace parvolo::ui
