#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/settings_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace parvolo::ui {

class Platform;
class UpDownBox;

// The Words page: passphrases of whole words drawn from the built-in EFF
// large word list or a word list file of the user's. Its controls carry the
// object names "countBox", "separatorBox", "typedSeparator", "caseBox",
// "listLabel", "chooseList" and "builtInList".
class CWords : public QWidget, public SettingsPage {
    Q_OBJECT

  public:
    explicit CWords(Platform& platform, QWidget* parent = nullptr);

    // SettingsPage. A stored list file is read again; one that cannot be
    // used makes the runs say why until another list is chosen.
    void LoadSettings(const SAll& record) override;
    void SaveSettings(SAll& record) override;
    void FillRunInputs(RunInputs& inputs) const override;
    [[nodiscard]] QStringList TypedTexts() const override;

    // Asks for a word list file. A file that cannot be used is told, and the
    // list before it stays.
    void ChooseWordList();
    void UseBuiltInList();

    // The separator the page's choice stands for.
    [[nodiscard]] std::string Separator() const;

  signals:
    // Another word list is in use (or the one in use cannot be read).
    void ListChanged();

  public:
    UpDownBox* countBox;
    QComboBox* separatorBox;
    QLineEdit* typedSeparator;
    QComboBox* caseBox;
    QLabel* listLabel;
    QPushButton* chooseButton;
    QPushButton* builtInButton;

  private:
    struct List {
        // The file's path as the file system spells it; empty for the built-in list.
        std::string file;
        std::shared_ptr<const std::vector<std::string>> words;
        // What a run says instead of a list, and what the page shows.
        std::optional<std::string> failure;
        QString failureShown;
    };
    [[nodiscard]] static List ReadList(const std::string& file);
    void SetList(List list);
    void SetSeparator(const std::string& separator);

    Platform& platform_;
    List list_;
};

}  // namespace parvolo::ui
