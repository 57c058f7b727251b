/*
 * Provides the row of controls for a page's password policy: a line edit for excluded characters,
 * labelled "Exclude:", and a "No look-alikes" check box. `Rules` packs both controls into a
 * `CharacterRules`, converting the typed text to bytes, and `SetRules` does the reverse.
 * `TypedText` gives the unconverted text.
 */
#include "ui/character_rules_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/character_classes.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

// Each character of `kLookAlikes` becomes one entry, and the entries are joined with single
// spaces; for example, the characters a, b and c would give "a b c".
QString LookAlikesShown() {
    QStringList shown;
    for (const char c : kLookAlikes) {
        shown.append(QString(QLatin1Char(c)));
    }
    return shown.join(QLatin1Char(' '));
}

CharacterRulesBox::CharacterRulesBox(QWidget* parent)
    : QWidget(parent),
      exclude(new QLineEdit(this)),
      noLookAlikes(new QCheckBox(QStringLiteral("No look-alikes"), this)) {
    exclude->setObjectName(QStringLiteral("excludeBox"));
    exclude->setAccessibleName(QStringLiteral("Exclude characters"));
    exclude->setToolTip(
        QStringLiteral("Characters never drawn, from any set; static text stays as typed"));
    noLookAlikes->setObjectName(QStringLiteral("noLookAlikesCheck"));
    noLookAlikes->setToolTip(
        QStringLiteral("Leaves out the characters easily confused: %1").arg(LookAlikesShown()));

    auto* label = new QLabel(QStringLiteral("Exclude:"), this);
    label->setBuddy(exclude);
    auto* layout = new QHBoxLayout(this);
    // Zero margins, so the row adds no space of its own inside the layout of the page that holds
    // it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(exclude, 1);
    layout->addWidget(noLookAlikes);
}

CharacterRules CharacterRulesBox::Rules() const {
    // The excluded characters go through ToBytes, so what the rules hold is the byte form that
    // SetRules turns back with FromBytes.
    return {ToBytes(exclude->text()), noLookAlikes->isChecked()};
}

void CharacterRulesBox::SetRules(const CharacterRules& rules) {
    exclude->setText(FromBytes(rules.exclude));
    noLookAlikes->setChecked(rules.noLookAlikes);
}

QString CharacterRulesBox::TypedText() const {
    return exclude->text();
}

}  // namespace parvolo::ui
