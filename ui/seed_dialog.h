#pragma once

#include <QDialog>
#include <functional>

#include "store/seed_store.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace parvolo::ui {

class Platform;

// Edits the list of custom seeds. Add and Delete change the list at once and
// have it written; OK takes the rows as they stand and has them written.
class CSeedDlg : public QDialog {
    Q_OBJECT

  public:
    // Asks the user over `platform`; a seed the seed file cannot hold is
    // refused with its characters named.
    CSeedDlg(Platform& platform, SeedList& seeds, std::function<void()> writeSeeds,
             QWidget* parent = nullptr);

    QListWidget* list;
    QLineEdit* seedEdit;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    // The row the user has selected, or -1.
    [[nodiscard]] int SelectedRow() const;
    void ShowSelected();
    void AddSeed();
    void DeleteSelected();
    void Save();

    Platform& platform_;
    SeedList& seeds_;
    std::function<void()> writeSeeds_;
    // Set while the dialog itself selects a row: only the user's choice
    // fills the edit.
    bool selecting_ = false;
};

}  // namespace parvolo::ui
