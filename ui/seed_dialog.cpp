#include "ui/seed_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <utility>

#include "ui/dialog_parts.h"
#include "ui/kept_text.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

CSeedDlg::CSeedDlg(Platform& platform, SeedList& seeds, std::function<void()> writeSeeds,
                   QWidget* parent)
    : QDialog(parent),
      list(new QListWidget(this)),
      seedEdit(new QLineEdit(this)),
      addButton(MakeButton(QStringLiteral("Add"), QStringLiteral("add"), this)),
      deleteButton(MakeButton(QStringLiteral("Delete"), QStringLiteral("delete"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform),
      seeds_(seeds),
      writeSeeds_(std::move(writeSeeds)) {
    setWindowTitle(QStringLiteral("Edit custom seed"));
    list->setObjectName(QStringLiteral("seeds"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    seedEdit->setObjectName(QStringLiteral("seed"));
    seedEdit->setAccessibleName(QStringLiteral("Seed"));
    // Any text: a number seed or a phrase, as the seed box takes them.
    okButton->setDefault(true);

    for (const std::string& seed : seeds_) {
        list->addItem(FromBytes(seed));
    }
    if (list->count() > 0) {
        // The edit stays empty until the user picks a row.
        const QScopedValueRollback<bool> quiet(selecting_, true);
        list->setCurrentRow(0);
    }

    connect(list, &QListWidget::itemSelectionChanged, this, &CSeedDlg::ShowSelected);
    connect(addButton, &QPushButton::clicked, this, &CSeedDlg::AddSeed);
    connect(deleteButton, &QPushButton::clicked, this, &CSeedDlg::DeleteSelected);
    connect(okButton, &QPushButton::clicked, this, &CSeedDlg::Save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    auto* entries = new QVBoxLayout;
    entries->addWidget(list, 1);
    entries->addWidget(seedEdit);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(entries, 1);
    layout->addLayout(buttons);
    // What the user came for is typing a seed.
    seedEdit->setFocus();
}

int CSeedDlg::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void CSeedDlg::ShowSelected() {
    const int row = SelectedRow();
    if (selecting_ || row < 0) {
        return;
    }
    seedEdit->setText(list->item(row)->text());
}

void CSeedDlg::AddSeed() {
    // A seed already listed too, but not nothing: an empty seed is a random
    // run, which the seed box's first entry already is.
    const QString text = seedEdit->text();
    if (text.isEmpty() || !CanKeepTexts(platform_, this, {text})) {
        seedEdit->setFocus();
        return;
    }
    list->addItem(text);
    seeds_.push_back(ToBytes(text));
    writeSeeds_();
    // Ready for the next one.
    seedEdit->clear();
    seedEdit->setFocus();
}

void CSeedDlg::DeleteSelected() {
    const int row = SelectedRow();
    // The last seed stays.
    if (list->count() < 2 || row < 0) {
        return;
    }
    const QScopedValueRollback<bool> quiet(selecting_, true);
    delete list->takeItem(row);
    // The row that took its place, but when that is the new last row, the
    // one before: after the first of two rows, none.
    const int left = list->count();
    const int next = row < left - 1 ? row : row - 1;
    if (next >= 0) {
        list->setCurrentRow(next);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    if (static_cast<std::size_t>(row) < seeds_.size()) {
        seeds_.erase(seeds_.begin() + row);
        writeSeeds_();
    }
}

void CSeedDlg::Save() {
    seeds_.clear();
    for (int row = 0; row < list->count(); ++row) {
        seeds_.push_back(ToBytes(list->item(row)->text()));
    }
    writeSeeds_();
    accept();
}

}  // namespace parvolo::ui
