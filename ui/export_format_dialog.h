#pragma once

#include <QDialog>
#include <array>

#include "store/database_exchange.h"

class QPushButton;
class QRadioButton;

namespace parvolo::ui {

// Asks in which of the database's formats Export... writes the records:
// one choice for each row of kDatabaseFormats, in its order.
class CExportFormat : public QDialog {
    Q_OBJECT

  public:
    CExportFormat(DatabaseFormat initial, QWidget* parent = nullptr);

    [[nodiscard]] DatabaseFormat Chosen() const;

    std::array<QRadioButton*, kDatabaseFormats.size()> formatButtons;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

}  // namespace parvolo::ui
