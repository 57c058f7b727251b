#pragma once

#include <QWidget>

#include "core/character_rules.h"

class QCheckBox;
class QLineEdit;

namespace parvolo::ui {

// A page's password policy: the characters the user excludes and "No
// look-alikes". Its controls carry the object names "excludeBox" and
// "noLookAlikesCheck".
class CharacterRulesBox : public QWidget {
    Q_OBJECT

  public:
    explicit CharacterRulesBox(QWidget* parent = nullptr);

    [[nodiscard]] CharacterRules Rules() const;
    void SetRules(const CharacterRules& rules);
    // The excluded characters as typed, for the check that the data files
    // can keep them.
    [[nodiscard]] QString TypedText() const;

    QLineEdit* exclude;
    QCheckBox* noLookAlikes;
};

// "0 O o 1 l I |": the look-alikes as the tooltip and the help show them.
[[nodiscard]] QString LookAlikesShown();

}  // namespace parvolo::ui
