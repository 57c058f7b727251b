#pragma once

#include <QWidget>
#include <string>

#include "ui/settings_page.h"

class QCheckBox;
class QPlainTextEdit;

namespace parvolo::ui {

class CharacterRulesBox;

// The "Password" page: the parent line every character is drawn from, built
// from the checked character classes or typed by the user, and the policy
// the items follow. Its controls carry object names for tests:
// "capitalsCheck", "smallLettersCheck", "digitsCheck", "specialsCheck",
// "customCheck", "lineBox", "everyClassCheck" and those of its
// CharacterRulesBox.
class CPassword : public QWidget, public SettingsPage {
    Q_OBJECT

  public:
    explicit CPassword(QWidget* parent = nullptr);

    // SettingsPage.
    void LoadSettings(const SAll& record) override;
    void SaveSettings(SAll& record) override;
    void FillRunInputs(RunInputs& inputs) const override;
    // What the page shows, as the settings keep it.
    [[nodiscard]] SPasswordOptions Options() const;
    [[nodiscard]] QStringList TypedTexts() const override;

    // The parent line as the run reads it.
    [[nodiscard]] std::string ParentLine() const;

  private:
    // Sets the four class flags and their boxes, then rebuilds the line.
    void SetClasses(bool capitals, bool smallLetters, bool digits, bool specials);
    // The line from the classes whose flags are set.
    void RebuildParentLine();

    QCheckBox* capitalsCheck_;
    QCheckBox* smallLettersCheck_;
    QCheckBox* digitsCheck_;
    QCheckBox* specialsCheck_;
    QCheckBox* customCheck_;
    QPlainTextEdit* lineBox_;
    CharacterRulesBox* rules_;
    // Applies to the checked classes only: a typed line has none.
    QCheckBox* everyClassCheck_;
    bool capitals_ = false;
    bool smallLetters_ = false;
    bool digits_ = false;
    bool specials_ = false;
    bool custom_ = false;
};

}  // namespace parvolo::ui
