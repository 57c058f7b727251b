/*
 * Two dialogs edit the list of saved templates. CEditTmp works on a copy: its list shows one row
 * per template, in order, plus a last "NEW TEMPLATE" row, so row i stands for working_[i].
 * Renaming and deleting change the rows and the copy together, and only OK writes the copy back,
 * first asking `collect` for a record when the last row was given a name. CNewTmp asks for a
 * single name and appends the record `collect` builds for it. Either dialog stays open when a name
 * cannot be kept or `collect` gives nothing.
 */
#include "ui/template_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <utility>

#include "ui/kept_text.h"
#include "ui/platform.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

namespace {

// The last row's name; Save compares that row's bytes with it to tell whether a new template was
// named.
constexpr std::string_view kNewTemplate = "NEW TEMPLATE";

QString NewTemplateText() {
    return FromBytes(kNewTemplate);
}

QPushButton* MakeNamedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// templates_ is left alone until Save, so Cancel discards every rename and deletion made in
// working_.
CEditTmp::CEditTmp(Platform& platform, TemplateList& templates, Collect collect, QWidget* parent)
    : QDialog(parent),
      list(new QListWidget(this)),
      nameEdit(new QLineEdit(this)),
      deleteButton(MakeNamedButton(QStringLiteral("Delete"), QStringLiteral("delete"), this)),
      okButton(MakeNamedButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeNamedButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      templates_(templates),
      collect_(std::move(collect)),
      working_(templates) {
    setWindowTitle(QStringLiteral("Edit templates"));
    list->setObjectName(QStringLiteral("templates"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    nameEdit->setObjectName(QStringLiteral("name"));
    okButton->setDefault(true);
    deleteButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);

    for (const SAll& record : working_) {
        list->addItem(FromBytes(record.main.name));
    }
    list->addItem(NewTemplateText());
    {
        const QScopedValueRollback<bool> quiet(selecting_, true);
        list->setCurrentRow(0);
    }
    // The edit is filled by hand because ShowSelected is kept quiet above and not yet connected;
    // textChanged isn't connected either, so Rename doesn't run here.
    nameEdit->setText(list->item(0)->text());

    connect(list, &QListWidget::itemSelectionChanged, this, &CEditTmp::ShowSelected);
    connect(nameEdit, &QLineEdit::textChanged, this, &CEditTmp::Rename);
    connect(deleteButton, &QPushButton::clicked, this, &CEditTmp::DeleteSelected);
    connect(okButton, &QPushButton::clicked, this, &CEditTmp::Save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(deleteButton);
    auto* names = new QVBoxLayout;
    names->addWidget(list, 1);
    names->addWidget(nameEdit);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(names, 1);
    layout->addLayout(buttons);
}

int CEditTmp::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void CEditTmp::ShowSelected() {
    const int row = SelectedRow();
    if (selecting_ || row < 0) {
        return;
    }
    nameEdit->setText(list->item(row)->text());
    // On the new template's row the name is selected, so typing replaces "NEW TEMPLATE".
    if (row == list->count() - 1) {
        ReadyToType();
    }
}

void CEditTmp::Rename(const QString& text) {
    // Filling the edit from a row writes the same text back: harmless, and
    // renaming a row leaves the selection alone.
    const int row = SelectedRow();
    // With no row selected the typed text goes nowhere.
    if (row >= 0) {
        list->item(row)->setText(text);
    }
}

void CEditTmp::DeleteSelected() {
    const int row = SelectedRow();
    // One template at least stays, besides the "NEW TEMPLATE" row.
    if (list->count() < 3 || row < 0) {
        return;
    }
    if (row == list->count() - 1) {
        // The new template's row can't go: it only gets its name back.
        list->item(row)->setText(NewTemplateText());
        nameEdit->setText(NewTemplateText());
        ReadyToType();
        return;
    }
    {
        const QScopedValueRollback<bool> quiet(selecting_, true);
        delete list->takeItem(row);
        // The row and its record go at the same index, keeping row i and working_[i] together. The
        // row selected next always exists because the last row is never removed here.
        working_.erase(working_.begin() + row);
        list->setCurrentRow(row);
    }
    // The edit follows the selection: left with the deleted name, typing
    // into it would rename the row that took its place.
    nameEdit->setText(list->item(row)->text());
}

void CEditTmp::ReadyToType() {
    nameEdit->selectAll();
    nameEdit->setFocus();
}

void CEditTmp::Save() {
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        names.append(list->item(row)->text());
    }
    if (!CanKeepTexts(platform_, this, names)) {
        return;
    }
    // Any name in the last row other than "NEW TEMPLATE" makes a new template; a null result from
    // collect_ leaves the dialog open with nothing saved.
    const std::string lastName = ToBytes(names.back());
    if (lastName != kNewTemplate) {
        std::optional<SAll> added = collect_(lastName, this);
        if (!added) {
            return;
        }
        working_.push_back(std::move(*added));
    }
    // Names are copied back by position, the record just added taking the last row's name; with no
    // new template the loop stops before the last row.
    for (std::size_t index = 0; index < working_.size(); ++index) {
        working_[index].main.name = ToBytes(list->item(static_cast<int>(index))->text());
    }
    templates_ = std::move(working_);
    accept();
}

CNewTmp::CNewTmp(Platform& platform, TemplateList& templates, Collect collect, QWidget* parent)
    : QDialog(parent),
      nameEdit(new QLineEdit(this)),
      okButton(MakeNamedButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeNamedButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      templates_(templates),
      collect_(std::move(collect)) {
    setWindowTitle(QStringLiteral("New template"));
    nameEdit->setObjectName(QStringLiteral("name"));
    okButton->setDefault(true);
    cancelButton->setAutoDefault(false);
    auto* label = new QLabel(QStringLiteral("Please type the name of new template :"), this);
    label->setBuddy(nameEdit);

    connect(okButton, &QPushButton::clicked, this, &CNewTmp::Save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(nameEdit);
    layout->addLayout(buttons);
}

void CNewTmp::Save() {
    const QString name = nameEdit->text();
    // An empty name is refused with a warning, and the dialog stays open.
    if (name.isEmpty()) {
        platform_.ShowMessage(this, QStringLiteral("Enter name of new template"), kProgramName,
                              MessageIcon::kWarning, MessageButtons::kOk);
        return;
    }
    if (!CanKeepTexts(platform_, this, {name})) {
        return;
    }
    // A name already in the list is fine: the templates are told apart by
    // position.
    std::optional<SAll> added = collect_(ToBytes(name), this);
    if (!added) {
        return;
    }
    // Appended at the end of the list the caller passed in.
    templates_.push_back(std::move(*added));
    accept();
}

}  // namespace parvolo::ui
