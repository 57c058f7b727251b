#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "store/template_store.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace parvolo::ui {

class Platform;

// Makes a new template with this name from what the windows show; nothing
// when they show a text the template file cannot keep (the user has been
// told, over `asking`).
using Collect = std::function<std::optional<SAll>(const std::string& name, QWidget* asking)>;

// Renames and deletes templates, and adds one: the last row, "NEW TEMPLATE",
// becomes a template of the current settings once it is given another name.
// The list changes only on OK.
class CEditTmp : public QDialog {
    Q_OBJECT

  public:
    CEditTmp(Platform& platform, TemplateList& templates, Collect collect,
             QWidget* parent = nullptr);

    QListWidget* list;
    QLineEdit* nameEdit;
    QPushButton* deleteButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    // The row the user has selected, or -1.
    [[nodiscard]] int SelectedRow() const;
    void ShowSelected();
    void Rename(const QString& text);
    void DeleteSelected();
    void Save();
    // Selects all of the edit's text and focuses it, for the user to type over.
    void ReadyToType();

    Platform& platform_;
    TemplateList& templates_;
    Collect collect_;
    // The templates as the rows stand, but for their names.
    TemplateList working_;
    // Set while the dialog itself selects a row: only the user's choice
    // fills the edit.
    bool selecting_ = false;
};

// Asks for the name of a new template of the current settings.
class CNewTmp : public QDialog {
    Q_OBJECT

  public:
    CNewTmp(Platform& platform, TemplateList& templates, Collect collect,
            QWidget* parent = nullptr);

    QLineEdit* nameEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void Save();

    Platform& platform_;
    TemplateList& templates_;
    Collect collect_;
};

}  // namespace parvolo::ui
