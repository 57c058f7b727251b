/*
 * Shows and edits the password records of a `DatabaseSession` in a four-column table whose row i
 * always displays `database_[i]`. Add, Edit, Delete, Import and Sort change `database_` and then
 * update or rebuild the matching rows to keep that pairing. The sort column and direction live in
 * the session, so they outlast the dialog. An event filter on the table viewport tracks the row
 * under the pointer, which the delegate underlines, and copies a double-clicked row's chosen field
 * into the read-only box and the clipboard. Save and non-KeePass export write clear text, so for a
 * protected database they first need the user's consent, asked at most once per session.
 */
#include "ui/database_dialog.h"

#include <QColor>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "store/file_reader.h"
#include "ui/database_protection.h"
#include "ui/dialog_parts.h"
#include "ui/export_format_dialog.h"
#include "ui/kdbx_export.h"
#include "ui/kept_text.h"
#include "ui/platform.h"
#include "ui/print_page.h"
#include "ui/record_dialogs.h"
#include "ui/save_failure.h"
#include "ui/secret_clipboard.h"
#include "ui/text_codec.h"
#include "ui/text_file.h"
#include "ui/tool_tip.h"

namespace parvolo::ui {

namespace {

// Matches the URL, Login, Password and Comment headers, and the first four copy buttons.
constexpr int kColumns = 4;
constexpr int kButtonToolTipWidth = 100;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Underlines the row under the pointer, so that the table reads as a list
// of links to its records.
class HotRowDelegate final : public QStyledItemDelegate {
  public:
    // Holds a reference to CData's `hotRow_`, so a change made by SetHotRow takes effect at the
    // next repaint without the delegate being told.
    HotRowDelegate(const int& hotRow, QObject* parent)
        : QStyledItemDelegate(parent), hotRow_(hotRow) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == hotRow_) {
            option->font.setUnderline(true);
        }
    }

  private:
    const int& hotRow_;
};

}  // namespace

// The fractions 4/15 + 1/6 + 1/6 + 6/15 add up to 1, and one pixel is taken off each column. For a
// width of 600 this gives 159, 99, 99 and 239, or 596 in all, leaving room for the grid lines.
std::array<int, 4> ColumnWidths(int tableWidth) {
    const int w = tableWidth;
    return {(4 * w) / 15 - 1, w / 6 - 1, w / 6 - 1, (6 * w) / 15 - 1};
}

CData::CData(Platform& platform, SecretClipboard& clipboard, DatabaseSession& session,
             DataFiles files, ReadErrorReporter& reporter, QWidget* parent)
    : QDialog(parent),
      table(new QTableWidget(0, kColumns, this)),
      copyBox(new QLineEdit(this)),
      copyButtons{},
      addButton(MakeButton(QStringLiteral("Add"), QStringLiteral("add"), this)),
      editButton(MakeButton(QStringLiteral("Edit"), QStringLiteral("edit"), this)),
      deleteButton(MakeButton(QStringLiteral("Delete"), QStringLiteral("delete"), this)),
      saveButton(MakeButton(QStringLiteral("Save"), QStringLiteral("save"), this)),
      importButton(MakeButton(QStringLiteral("Import..."), QStringLiteral("import"), this)),
      exportButton(MakeButton(QStringLiteral("Export..."), QStringLiteral("export"), this)),
      printButton(MakeButton(QStringLiteral("Print"), QStringLiteral("print"), this)),
      protectButton(MakeButton(QStringLiteral("Protect..."), QStringLiteral("protect"), this)),
      changePasswordButton(
          MakeButton(QStringLiteral("Change password..."), QStringLiteral("changePassword"), this)),
      removeProtectionButton(MakeButton(QStringLiteral("Remove protection..."),
                                        QStringLiteral("removeProtection"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      clipboard_(clipboard),
      session_(session),
      database_(session.records),
      files_(std::move(files)) {
    setWindowTitle(QStringLiteral("Database of passwords"));
    // The database is loaded before FillTable runs further down, so the first fill shows the
    // loaded records.
    files_.LoadDatabase(session_, reporter);

    table->setObjectName(QStringLiteral("records"));
    table->setHorizontalHeaderLabels({QStringLiteral("URL"), QStringLiteral("Login"),
                                      QStringLiteral("Password"), QStringLiteral("Comment")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(false);
    table->setShowGrid(true);
    table->setWordWrap(false);
    table->setMouseTracking(true);
    table->setItemDelegate(new HotRowDelegate(hotRow_, table));
    table->verticalHeader()->setVisible(false);
    // Rows are the font's line height plus four pixels, which keeps them compact because word wrap
    // is off.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The arrow shows the column and direction of the last sort, also after
    // the window is opened again; none before the first.
    ShowSortArrow();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the viewport's mouse events: moves, leaving and double-clicks drive the hot
    // row and copying.
    table->viewport()->installEventFilter(this);
    // Light grey rows in a light colour scheme, each colour with its text
    // colour, so that a later change of scheme cannot leave light text on
    // them; a dark scheme keeps its own rows and text.
    QPalette palette = table->palette();
    // A light scheme is one whose base is at least as light as its text: a white base over black
    // text gets the grey rows, while a dark base with light text is left as it is.
    if (palette.color(QPalette::Base).lightness() >= palette.color(QPalette::Text).lightness()) {
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, QColor(240, 240, 240));
            palette.setColor(group, QPalette::Text, palette.color(group, QPalette::Text));
        }
    }
    table->setPalette(palette);
    table->setMinimumSize(320, 160);
    FillTable();

    copyBox->setObjectName(QStringLiteral("copied"));
    copyBox->setAccessibleName(QStringLiteral("Copied text"));
    copyBox->setReadOnly(true);
    copyBox->setText(QStringLiteral("Double-click copy to clipboard"));

    const std::array<QString, 5> copyTexts = {QStringLiteral("URL"), QStringLiteral("Login"),
                                              QStringLiteral("Password"), QStringLiteral("Comment"),
                                              QStringLiteral("All")};
    auto* copyRow = new QHBoxLayout;
    for (std::size_t i = 0; i < copyTexts.size(); ++i) {
        copyButtons[i] = new QRadioButton(copyTexts[i], this);
        copyRow->addWidget(copyButtons[i]);
    }
    copyRow->addStretch();
    // Password is the field copied until the user picks another; the radio buttons share a parent,
    // so only one is checked at a time.
    CopyButton(CopyField::kPassword)->setChecked(true);

    const QFontMetrics tipMetrics(QToolTip::font());
    const std::pair<QPushButton*, QString> tips[] = {
        {addButton, QStringLiteral("Add item")},
        {deleteButton, QStringLiteral("Delete selected item")},
        {editButton, QStringLiteral("Edit selected item (mouse right-click)")},
        {saveButton, QStringLiteral("Save database")},
        {importButton, QStringLiteral("Add the records of a CSV file")},
        {exportButton,
         QStringLiteral("Write the database as CSV, JSON, or for KeePass or Bitwarden")},
        {printButton, QStringLiteral("Print database")},
        {protectButton, QStringLiteral("Encrypt the database with a master password")},
        {changePasswordButton, QStringLiteral("Change the master password")},
        {removeProtectionButton, QStringLiteral("Store the database without a master password")},
    };
    for (const auto& [button, tip] : tips) {
        // Each tip is wrapped to 100 pixels as measured in the tooltip font, so long tips become
        // several short lines.
        button->setToolTip(WrapToolTip(tip, tipMetrics, kButtonToolTipWidth));
    }
    okButton->setDefault(true);
    okButton->setAutoDefault(true);

    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &CData::Sort);
    // A right-click on the table edits the row under it, as the Edit tooltip says.
    connect(table, &QWidget::customContextMenuRequested, this, &CData::EditAt);
    connect(addButton, &QPushButton::clicked, this, &CData::Add);
    connect(editButton, &QPushButton::clicked, this, &CData::Edit);
    connect(deleteButton, &QPushButton::clicked, this, &CData::DeleteSelected);
    connect(saveButton, &QPushButton::clicked, this, &CData::Save);
    connect(importButton, &QPushButton::clicked, this, &CData::Import);
    connect(exportButton, &QPushButton::clicked, this, &CData::Export);
    connect(printButton, &QPushButton::clicked, this, &CData::Print);
    connect(protectButton, &QPushButton::clicked, this, &CData::Protect);
    connect(changePasswordButton, &QPushButton::clicked, this, &CData::ChangePassword);
    connect(removeProtectionButton, &QPushButton::clicked, this, &CData::RemoveProtection);
    connect(okButton, &QPushButton::clicked, this, &CData::Accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addButton, editButton, deleteButton, saveButton, importButton,
                                exportButton, printButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* protection = new QHBoxLayout;
    for (QPushButton* button : {protectButton, changePasswordButton, removeProtectionButton}) {
        protection->addWidget(button);
    }
    protection->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addWidget(copyBox);
    layout->addLayout(copyRow);
    layout->addLayout(buttons);
    layout->addLayout(protection);
    ShowProtection();
    resize(640, 400);
}

void CData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The table has its width only once laid out for showing.
    if (!columnsSized_) {
        const std::array<int, 4> widths = ColumnWidths(table->width());
        for (int column = 0; column < kColumns; ++column) {
            table->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        }
        columnsSized_ = true;
    }
}

bool CData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table->viewport()) {
        switch (event->type()) {
            case QEvent::MouseMove:
                // rowAt gives -1 below the last row, which clears the hot row there just as
                // leaving does.
                SetHotRow(table->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
                break;
            case QEvent::Leave:
                SetHotRow(-1);
                break;
            case QEvent::MouseButtonDblClick: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton) {
                    CopyRow(table->rowAt(mouse->position().toPoint().y()));
                    // Returning true consumes a left double-click, so the viewport never sees it;
                    // other buttons fall through to the default handling.
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CData::SetHotRow(int row) {
    // Skipping an unchanged row avoids a repaint on every mouse move within one row.
    if (row == hotRow_) {
        return;
    }
    hotRow_ = row;
    if (row >= 0) {
        table->viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        table->viewport()->unsetCursor();
    }
    // The repaint makes the delegate redraw with the new hot row, moving the underline.
    table->viewport()->update();
}

void CData::CopyRow(int row) {
    // The loop keeps the last checked button, and its index is cast to CopyField, so the enum
    // values follow the button order URL, Login, Password, Comment, All.
    CopyField field = CopyField::kPassword;
    for (std::size_t i = 0; i < copyButtons.size(); ++i) {
        if (copyButtons[i]->isChecked()) {
            field = static_cast<CopyField>(i);
        }
    }
    const bool onRow = row >= 0 && row < table->rowCount();
    auto cell = [&](int column) { return onRow ? table->item(row, column)->text() : QString(); };
    QString text;
    if (field == CopyField::kAll) {
        for (int column = 0; column < kColumns; ++column) {
            // Each cell is followed by one space, so cells "a", "b", "c", "d" give "a b c d " with
            // a trailing space.
            text += cell(column) + QLatin1Char(' ');
        }
    } else {
        // The fields' buttons are in the order of the columns.
        text = cell(static_cast<int>(field));
    }
    copyBox->setText(text);
    // Selecting all also puts the caret at the end, in view.
    copyBox->selectAll();
    // Copying an empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) {
        clipboard_.Copy(text);
    }
}

void CData::SetRow(int index, bool insert) {
    if (insert) {
        table->insertRow(index);
    }
    // The table row and the record share one index; callers must have put the record into
    // `database_` at that index before calling.
    const SData& record = database_[static_cast<std::size_t>(index)];
    for (int column = 0; column < kColumns; ++column) {
        table->setItem(index, column, new QTableWidgetItem(FromUtf8Text(Field(record, column))));
    }
}

void CData::FillTable() {
    // Clearing all rows first means every row is rebuilt from `database_` in its current order, as
    // Sort needs.
    table->setRowCount(0);
    for (std::size_t i = 0; i < database_.size(); ++i) {
        SetRow(static_cast<int>(i), true);
    }
    EnableEdit();
}

void CData::EnableEdit() {
    // Edit can fall back to the first record, so it only needs the table to have rows, not a
    // selection.
    editButton->setEnabled(table->rowCount() > 0);
}

int CData::FirstSelectedRow() const {
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows are selected whole, so checking column 0 is enough; -1 means nothing is selected.
        if (table->item(row, 0)->isSelected()) {
            return row;
        }
    }
    return -1;
}

void CData::Add() {
    CAddItem dialog(platform_, database_, KeptText(), this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        // On acceptance, the last record of `database_` gets a new row at the end of the table.
        SetRow(static_cast<int>(database_.size()) - 1, true);
        EnableEdit();
    }
}

void CData::Edit() {
    if (database_.empty()) {
        return;
    }
    int index = FirstSelectedRow();
    if (index < 0 || index >= static_cast<int>(database_.size())) {
        // With no selected row, the first record is edited.
        index = 0;
    }
    CEditItem dialog(platform_, clipboard_, database_, index, KeptText(), this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        SetRow(index, false);
    }
}

void CData::EditAt(const QPoint& position) {
    const int row = table->rowAt(position.y());
    // A right-click on an unselected row makes it the only selection; on a selected row the
    // selection is kept, so Edit takes the first selected row; on empty space row is -1 and the
    // selection is left alone.
    if (row >= 0 && !table->item(row, 0)->isSelected()) {
        table->clearSelection();
        table->selectRow(row);
    }
    Edit();
}

void CData::DeleteSelected() {
    int row = 0;
    // Each selected row is asked about in turn. After a removal `row` stays put, because the next
    // row has moved into that index; Cancel moves past the row and keeps it.
    while (row < table->rowCount()) {
        if (!table->item(row, 0)->isSelected()) {
            ++row;
            continue;
        }
        const QString question =
            QStringLiteral("Delete ") + table->item(row, 0)->text() + QStringLiteral(" ?");
        if (platform_.ShowMessage(this, question, QStringLiteral("Delete Item"), MessageIcon::kNone,
                                  MessageButtons::kOkCancel) == MessageAnswer::kOk) {
            table->removeRow(row);
            // Erasing the record at the same index as the removed row keeps the table and
            // `database_` paired.
            database_.erase(database_.begin() + row);
        } else {
            ++row;
        }
    }
    EnableEdit();
}

void CData::Sort(int column) {
    DatabaseSort& sort = session_.sort;
    // `ascending` is worked out before `column` is updated, so NextAscending compares the clicked
    // column with the previous sort.
    sort.ascending = sort.NextAscending(column);
    SortByColumn(database_, column, sort.ascending);
    sort.column = column;
    FillTable();
    ShowSortArrow();
}

void CData::ShowSortArrow() {
    QHeaderView* header = table->horizontalHeader();
    const DatabaseSort& sort = session_.sort;
    // A column outside 0 to 3, such as the state before any sort, hides the arrow.
    const bool sorted = sort.column >= 0 && sort.column < kColumns;
    header->setSortIndicatorShown(sorted);
    if (sorted) {
        header->setSortIndicator(sort.column,
                                 sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

bool CData::MayWriteInClear(const QString& action) {
    // An unprotected database is written without asking, and once the user has agreed the question
    // is not repeated for the rest of the session.
    if (!session_.Protected() || session_.clearExportAgreed) {
        return true;
    }
    if (platform_.ShowMessage(
            this,
            action + QStringLiteral(" writes every record, passwords included, in "
                                    "clear text to the file you choose: the master "
                                    "password does not protect it."),
            kDatabaseCaption, MessageIcon::kWarning,
            MessageButtons::kOkCancel) != MessageAnswer::kOk) {
        return false;
    }
    session_.clearExportAgreed = true;
    return true;
}

void CData::Save() {
    if (MayWriteInClear(QStringLiteral("Save"))) {
        WriteTextFile(platform_, this, DatabaseTextFile(database_));
    }
}

void CData::Export() {
    // The chooser opens on the format picked last time, and a new pick is remembered for the next
    // export from this dialog.
    CExportFormat choice(exportFormat_, this);
    if (platform_.RunModal(choice) != QDialog::Accepted) {
        return;
    }
    exportFormat_ = choice.Chosen();
    if (exportFormat_ == DatabaseFormat::kKdbx) {
        // Encrypted under a password of its own: nothing is in clear.
        static_cast<void>(ExportKdbx(platform_, this, database_, kdbxKey));
        return;
    }
    if (!MayWriteInClear(QStringLiteral("Export"))) {
        return;
    }
    for (const DatabaseFormatInfo& info : kDatabaseFormats) {
        if (info.format == exportFormat_) {
            // Only the format's entry in kDatabaseFormats is exported. On an error the user is
            // told and nothing is written.
            const ExportedFile file = ExportDatabaseFile(database_, info.format);
            if (file.error) {
                platform_.ShowMessage(
                    this, QStringLiteral("Cannot export: %1.").arg(FromUtf8(*file.error)),
                    QStringLiteral("Export"), MessageIcon::kWarning, MessageButtons::kOk);
                return;
            }
            const QString suffix = FromUtf8(info.fileSuffix);
            // The suffix serves as the file's extension and in the filter: a label L with suffix s
            // gives "L (*.s);;All files (*)".
            WriteTextFile(
                platform_, this, file.bytes, suffix,
                QStringLiteral("%1 (*.%2);;All files (*)").arg(FromUtf8(info.label), suffix));
        }
    }
}

void CData::Import() {
    const QString caption = QStringLiteral("Import");
    const std::optional<QString> path =
        platform_.OpenFileName(this, QStringLiteral("CSV, KeePass XML or Bitwarden JSON files "
                                                    "(*.csv *.xml *.json);;All files (*)"));
    if (!path) {
        return;
    }
    const QString shown = QDir::toNativeSeparators(*path);
    // The path is encoded in the file system's encoding for ReadFile, and files larger than
    // kMaxImportBytes are not read in full.
    const FileContents file =
        ReadFile(QFile::encodeName(*path).toStdString(), {.maxBytes = kMaxImportBytes});
    if (file.failure) {
        platform_.ShowMessage(this,
                              QStringLiteral("Cannot read %1: %2")
                                  .arg(shown, QString::fromStdString(file.failure->Message())),
                              caption, MessageIcon::kWarning, MessageButtons::kOk);
        return;
    }
    DatabaseImport imported = ImportDatabaseFile(file.View());
    if (imported.error) {
        platform_.ShowMessage(this,
                              QStringLiteral("Cannot import %1: %2\nThe database is unchanged.")
                                  .arg(shown, QString::fromStdString(*imported.error)),
                              caption, MessageIcon::kWarning, MessageButtons::kOk);
        return;
    }
    // Text outside the code page is refused only when the database is unprotected; a protected
    // database takes it.
    if (imported.beyondCodePage && !session_.Protected()) {
        platform_.ShowMessage(
            this,
            QStringLiteral("Cannot import %1: %2.\nWithout a master password the database keeps "
                           "Western European text only (Windows-1252). Protect the database "
                           "with a master password (Protect...) to keep any text, then import "
                           "again.\nThe database is unchanged.")
                .arg(shown, FromUtf8Text(*imported.beyondCodePage)),
            caption, MessageIcon::kWarning, MessageButtons::kOk);
        return;
    }
    // The count is taken before the records are moved out of `imported`, and it is used for the
    // closing message.
    const std::size_t count = imported.records.size();
    // Appended as Add appends: the window's records, written by OK.
    for (SData& record : imported.records) {
        database_.push_back(std::move(record));
        // Each record is appended and then shown, so its row index equals its new last position in
        // `database_`.
        SetRow(static_cast<int>(database_.size()) - 1, true);
    }
    EnableEdit();
    platform_.ShowMessage(this,
                          (count == 1 ? QStringLiteral("1 record was read")
                                      : QStringLiteral("%1 records were read").arg(count)) +
                              QString::fromStdString(ImportDetails(imported)) + u'.',
                          caption, MessageIcon::kInformation, MessageButtons::kOk);
}

void CData::Print() {
    // The database text is built as UTF-8 and converted for display before it is printed.
    PrintShownText(platform_, this, Utf8ToDisplay(BuildDatabaseText(database_)),
                   QStringLiteral("Kestrin generator"));
}

}  // namespace parvolo::ui
