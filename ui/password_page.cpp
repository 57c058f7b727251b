/*
 * Builds the Password page, where four class check boxes or a typed custom line give the
 * characters a password is drawn from. Each class box flips a member flag on click, and
 * RebuildParentLine then writes the line those flags give into the line box, which stays disabled
 * until the custom line is switched on. Whatever the box shows is the parent line: Options reads
 * it whether typed or built from the classes, and SaveSettings and FillRunInputs both go through
 * Options.
 */
#include "ui/password_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <utility>

#include "settings/password_part.h"
#include "ui/character_rules_box.h"
#include "ui/key_filters.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

CPassword::CPassword(QWidget* parent) : QWidget(parent) {
    capitalsCheck_ = new QCheckBox(QStringLiteral("Capital letters (ABCD...)"));
    smallLettersCheck_ = new QCheckBox(QStringLiteral("Small letters (abcd...)"));
    digitsCheck_ = new QCheckBox(QStringLiteral("Numbers (12345...)"));
    specialsCheck_ = new QCheckBox(QStringLiteral("Special symbols (@#$%...)"));
    customCheck_ = new QCheckBox(QStringLiteral("Custom parent line"));
    lineBox_ = new QPlainTextEdit;
    rules_ = new CharacterRulesBox;
    everyClassCheck_ = new QCheckBox(QStringLiteral("Every class at least once"));
    everyClassCheck_->setToolTip(
        QStringLiteral("Each item holds a character of every checked class"));
    for (const auto& [widget, name] :
         {std::pair<QWidget*, const char*>{capitalsCheck_, "capitalsCheck"},
          {smallLettersCheck_, "smallLettersCheck"},
          {digitsCheck_, "digitsCheck"},
          {specialsCheck_, "specialsCheck"},
          {customCheck_, "customCheck"},
          {lineBox_, "lineBox"},
          {everyClassCheck_, "everyClassCheck"}}) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    PassEnterOn(*lineBox_);
    // Tab moves focus instead of typing a tab into the line.
    lineBox_->setTabChangesFocus(true);

    auto* keys = new QGroupBox(QStringLiteral("Password's keys"));
    auto* keysLayout = new QVBoxLayout(keys);
    for (QWidget* widget :
         {static_cast<QWidget*>(capitalsCheck_), static_cast<QWidget*>(smallLettersCheck_),
          static_cast<QWidget*>(digitsCheck_), static_cast<QWidget*>(specialsCheck_),
          static_cast<QWidget*>(customCheck_), static_cast<QWidget*>(lineBox_)}) {
        keysLayout->addWidget(widget);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Random password generator :")));
    layout->addWidget(keys);
    layout->addWidget(rules_);
    layout->addWidget(everyClassCheck_);

    // The flag is a member of this page, so the captured reference lives as long as the
    // connection, which ends with the page. The click flips the flag rather than reading the box,
    // so flag and box stay in step because SetClasses sets both together. Each class click
    // rebuilds the line from the classes.
    const auto flip = [this](QCheckBox* box, bool& flag) {
        connect(box, &QCheckBox::clicked, this, [this, &flag] {
            flag = !flag;
            RebuildParentLine();
        });
    };
    flip(capitalsCheck_, capitals_);
    flip(smallLettersCheck_, smallLetters_);
    flip(digitsCheck_, digits_);
    flip(specialsCheck_, specials_);
    connect(customCheck_, &QCheckBox::clicked, this, [this] {
        const bool wasOn = custom_;
        custom_ = !custom_;
        // Switching the custom line off drops the typed text for the line the classes give.
        if (wasOn) {
            lineBox_->setEnabled(false);
            RebuildParentLine();
        } else {
            // The typed line starts from the one the classes made.
            lineBox_->setEnabled(true);
        }
        // "Every class at least once" can be chosen only without a custom line.
        everyClassCheck_->setEnabled(!custom_);
    });

    // The page starts with capitals, small letters and digits on, and the disabled box holding the
    // line they give.
    lineBox_->setEnabled(false);
    SetClasses(true, true, true, false);
}

std::string CPassword::ParentLine() const {
    return FromDisplay(BoxText(*lineBox_));
}

void CPassword::SetClasses(bool capitals, bool smallLetters, bool digits, bool specials) {
    capitals_ = capitals;
    smallLetters_ = smallLetters;
    digits_ = digits;
    specials_ = specials;
    capitalsCheck_->setChecked(capitals);
    smallLettersCheck_->setChecked(smallLetters);
    digitsCheck_->setChecked(digits);
    specialsCheck_->setChecked(specials);
    RebuildParentLine();
}

void CPassword::LoadSettings(const SAll& record) {
    const SPasswordOptions& password = record.password;
    // custom_ is set before SetClasses; when the custom line is on, the stored line then replaces
    // what SetClasses rebuilt.
    custom_ = password.customLineOn;
    customCheck_->setChecked(custom_);
    SetClasses(password.capitals, password.smallLetters, password.digits, password.specials);
    if (custom_) {
        lineBox_->setPlainText(ToDisplay(password.customLine));
        lineBox_->setEnabled(true);
    } else {
        RebuildParentLine();
        lineBox_->setEnabled(false);
    }
    rules_->SetRules(password.rules);
    everyClassCheck_->setChecked(password.everyClass);
    everyClassCheck_->setEnabled(!custom_);
}

SPasswordOptions CPassword::Options() const {
    SPasswordOptions password;
    password.capitals = capitals_;
    password.smallLetters = smallLetters_;
    password.digits = digits_;
    password.specials = specials_;
    password.customLineOn = custom_;
    // Holds the box text either way: with the custom line off, that is the line built from the
    // classes.
    password.customLine = ParentLine();
    password.rules = rules_->Rules();
    password.everyClass = everyClassCheck_->isChecked();
    return password;
}

void CPassword::SaveSettings(SAll& record) {
    record.password = Options();
}

void CPassword::FillRunInputs(RunInputs& inputs) const {
    inputs.password = PasswordRecipeOf(Options());
}

QStringList CPassword::TypedTexts() const {
    return {BoxText(*lineBox_), rules_->TypedText()};
}

void CPassword::RebuildParentLine() {
    // The box text is replaced whatever the custom switch says; the callers decide when that is
    // wanted.
    lineBox_->setPlainText(FromBytes(ClassLine(capitals_, smallLetters_, digits_, specials_)));
}

}  // namespace parvolo::ui
