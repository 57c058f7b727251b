/*
 * Builds the Export dialog with one radio button for each kDatabaseFormats row and checks the one
 * that matches `initial`. Chosen reads the choice back by walking the same rows in the same order,
 * so index i of formatButtons and of kDatabaseFormats always name the same format.
 */
#include "ui/export_format_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstddef>

#include "ui/dialog_parts.h"

namespace parvolo::ui {

CExportFormat::CExportFormat(DatabaseFormat initial, QWidget* parent)
    : QDialog(parent),
      formatButtons{},
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)) {
    setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Write the records as:"), this));
    for (std::size_t i = 0; i < kDatabaseFormats.size(); ++i) {
        const DatabaseFormatInfo& info = kDatabaseFormats[i];
        formatButtons[i] = new QRadioButton(
            QString::fromUtf8(info.label.data(), static_cast<qsizetype>(info.label.size())), this);
        formatButtons[i]->setObjectName(
            QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
        // If `initial` matches no row, no button starts checked.
        formatButtons[i]->setChecked(info.format == initial);
        layout->addWidget(formatButtons[i]);
    }
    // OK is the only default button; MakeButton turns auto-default off for the others, so Enter
    // presses OK.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
}

DatabaseFormat CExportFormat::Chosen() const {
    for (std::size_t i = 0; i < kDatabaseFormats.size(); ++i) {
        if (formatButtons[i]->isChecked()) {
            return kDatabaseFormats[i].format;
        }
    }
    // With no button checked, which happens when `initial` matched no row and nothing was clicked,
    // the first format is returned.
    return kDatabaseFormats.front().format;
}

}  // namespace parvolo::ui
