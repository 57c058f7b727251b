#include "ui/password_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "settings/run_setup.h"
#include "ui/key_filters.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

CPassword::CPassword(QWidget* parent) : QWidget(parent) {
    capitalsCheck = new QCheckBox(QStringLiteral("Capital letters (ABCD...)"));
    smallLettersCheck = new QCheckBox(QStringLiteral("Small letters (abcd...)"));
    digitsCheck = new QCheckBox(QStringLiteral("Numbers (12345...)"));
    specialsCheck = new QCheckBox(QStringLiteral("Special symbols (@#$%...)"));
    customCheck = new QCheckBox(QStringLiteral("Custom parent line"));
    lineBox = new QPlainTextEdit;
    PassEnterOn(*lineBox);
    lineBox->setTabChangesFocus(true);

    auto* keys = new QGroupBox(QStringLiteral("Password's keys"));
    auto* keysLayout = new QVBoxLayout(keys);
    for (QWidget* widget :
         {static_cast<QWidget*>(capitalsCheck), static_cast<QWidget*>(smallLettersCheck),
          static_cast<QWidget*>(digitsCheck), static_cast<QWidget*>(specialsCheck),
          static_cast<QWidget*>(customCheck), static_cast<QWidget*>(lineBox)}) {
        keysLayout->addWidget(widget);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Random password generator :")));
    layout->addWidget(keys);

    const auto flip = [this](QCheckBox* box, bool& flag) {
        connect(box, &QCheckBox::clicked, this, [this, &flag] {
            flag = !flag;
            RebuildParentLine();
        });
    };
    flip(capitalsCheck, capitals_);
    flip(smallLettersCheck, smallLetters_);
    flip(digitsCheck, digits_);
    flip(specialsCheck, specials_);
    connect(customCheck, &QCheckBox::clicked, this, [this] {
        const bool wasOn = custom_;
        custom_ = !custom_;
        if (wasOn) {
            lineBox->setEnabled(false);
            RebuildParentLine();
        } else {
            // The typed line starts from the one the classes made.
            lineBox->setEnabled(true);
        }
    });

    lineBox->setEnabled(false);
    SetClasses(true, true, true, false);
}

std::string CPassword::ParentLine() const {
    return FromDisplay(BoxText(*lineBox));
}

void CPassword::SetClasses(bool capitals, bool smallLetters, bool digits, bool specials) {
    capitals_ = capitals;
    smallLetters_ = smallLetters;
    digits_ = digits;
    specials_ = specials;
    capitalsCheck->setChecked(capitals);
    smallLettersCheck->setChecked(smallLetters);
    digitsCheck->setChecked(digits);
    specialsCheck->setChecked(specials);
    RebuildParentLine();
}

void CPassword::Apply(bool capitals, bool smallLetters, bool digits, bool specials, bool custom,
                      const std::string& customLine) {
    custom_ = custom;
    customCheck->setChecked(custom);
    SetClasses(capitals, smallLetters, digits, specials);
    if (custom) {
        lineBox->setPlainText(ToDisplay(customLine));
        lineBox->setEnabled(true);
    } else {
        RebuildParentLine();
        lineBox->setEnabled(false);
    }
}

void CPassword::RebuildParentLine() {
    lineBox->setPlainText(FromBytes(ClassLine(capitals_, smallLetters_, digits_, specials_)));
}

}  // namespace parvolo::ui
