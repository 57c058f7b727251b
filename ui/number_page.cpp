#include "ui/number_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/text_codec.h"

namespace parvolo::ui {

CNumber::CNumber(MainWindowLink& link, QWidget* parent) : QWidget(parent), link_(link) {
    lowerCheck = new QCheckBox(QStringLiteral("Lower Limit"));
    upperCheck = new QCheckBox(QStringLiteral("Upper Limit"));
    customCheck = new QCheckBox(QStringLiteral("Custom parent line"));
    intRandCheck = new QCheckBox(QStringLiteral(" int rand (void)"));
    zeroPointCheck = new QCheckBox(QStringLiteral(" '0.'  befor number "));
    lowerBox = new QLineEdit;
    upperBox = new QLineEdit;
    numericBox = new QLineEdit;
    numericBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numericBox));
    lowerLabel = new QLabel(QStringLiteral("Lower limit ="));
    upperLabel = new QLabel(QStringLiteral("Upper limit ="));
    lowerLabel->setBuddy(lowerBox);
    upperLabel->setBuddy(upperBox);

    auto* limits = new QGroupBox(QStringLiteral("Limits"));
    auto* limitsLayout = new QGridLayout(limits);
    limitsLayout->addWidget(lowerCheck, 0, 0);
    limitsLayout->addWidget(lowerLabel, 0, 1);
    limitsLayout->addWidget(lowerBox, 0, 2);
    limitsLayout->addWidget(upperCheck, 1, 0);
    limitsLayout->addWidget(upperLabel, 1, 1);
    limitsLayout->addWidget(upperBox, 1, 2);
    limitsLayout->setColumnStretch(2, 1);

    auto* numeric = new QGroupBox(QStringLiteral("Numeric string"));
    auto* numericLayout = new QVBoxLayout(numeric);
    numericLayout->addWidget(customCheck);
    numericLayout->addWidget(numericBox);

    auto* function = new QGroupBox(QStringLiteral("function of C++"));
    auto* functionLayout = new QVBoxLayout(function);
    functionLayout->addWidget(intRandCheck);

    zeroPointGroup = new QGroupBox(QStringLiteral("0...1"));
    auto* zeroPointLayout = new QVBoxLayout(zeroPointGroup);
    zeroPointLayout->addWidget(zeroPointCheck);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Random number generator :")));
    layout->addWidget(limits);
    layout->addWidget(numeric);
    layout->addWidget(function);
    layout->addWidget(zeroPointGroup);
    layout->addStretch();

    lowerBox->setText(QStringLiteral("0"));
    for (QCheckBox* box : {lowerCheck, upperCheck, customCheck, intRandCheck}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            TakeFlags();
            UpdateControls();
        });
    }
    connect(zeroPointCheck, &QCheckBox::clicked, this, [this] {
        TakeFlags();
        link_.ZeroPointClicked(zeroPoint_);
    });
    UpdateControls();
}

void CNumber::TakeFlags() {
    lowerOn_ = lowerCheck->isChecked();
    upperOn_ = upperCheck->isChecked();
    customOn_ = customCheck->isChecked();
    intRand_ = intRandCheck->isChecked();
    zeroPoint_ = zeroPointCheck->isChecked();
}

void CNumber::SetFlags(bool lowerOn, bool upperOn, bool customOn, bool intRand, bool zeroPoint) {
    lowerOn_ = lowerOn;
    upperOn_ = upperOn;
    customOn_ = customOn;
    intRand_ = intRand;
    zeroPoint_ = zeroPoint;
}

NumberPage CNumber::Snapshot() const {
    NumberPage page;
    page.lowerOn = lowerOn_;
    page.upperOn = upperOn_;
    page.customLineOn = customOn_;
    page.intRand = intRand_;
    page.zeroPoint = zeroPoint_;
    page.lowerText = ToBytes(lowerBox->text());
    page.upperText = ToBytes(upperBox->text());
    page.numericString = ToBytes(numericBox->text());
    return page;
}

void CNumber::SetUpperFromLength(int length) {
    upperBox->setText(FromBytes(UpperFromLength(length)));
}

void CNumber::UpdateControls() {
    // In this order: later steps override what earlier ones enabled.
    lowerCheck->setChecked(lowerOn_);
    upperCheck->setChecked(upperOn_);
    customCheck->setChecked(customOn_);
    intRandCheck->setChecked(intRand_);
    zeroPointCheck->setChecked(zeroPoint_);
    const QString fraction = QStringLiteral("0...1");

    if (lowerOn_) {
        lowerCheck->setEnabled(true);
        lowerBox->setEnabled(true);
        lowerLabel->setEnabled(true);
        intRandCheck->setEnabled(false);
        customCheck->setEnabled(false);
        zeroPointGroup->setTitle(QStringLiteral("-1...1"));
    } else {
        lowerBox->setEnabled(false);
        lowerLabel->setEnabled(false);
        lowerBox->setText(QStringLiteral("0"));
    }

    if (upperOn_) {
        upperCheck->setEnabled(true);
        upperBox->setEnabled(true);
        upperLabel->setEnabled(true);
        link_.SetLengthEnabled(false);
        intRandCheck->setEnabled(false);
        customCheck->setEnabled(false);
        if (!lowerOn_) {
            zeroPointGroup->setTitle(fraction);
        }
    } else {
        upperBox->setEnabled(false);
        upperLabel->setEnabled(false);
        link_.SetLengthEnabled(true);
        SetUpperFromLength(link_.Length());
    }

    if (customOn_) {
        customCheck->setEnabled(true);
        numericBox->setEnabled(true);
        intRandCheck->setEnabled(false);
        lowerCheck->setEnabled(false);
        upperCheck->setEnabled(false);
        zeroPointGroup->setTitle(fraction);
    } else {
        lowerCheck->setEnabled(true);
        upperCheck->setEnabled(true);
        numericBox->setEnabled(false);
        numericBox->setText(QStringLiteral("0123456789"));
    }

    if (intRand_) {
        lowerCheck->setEnabled(false);
        upperCheck->setEnabled(false);
        customCheck->setEnabled(false);
        intRandCheck->setEnabled(true);
        link_.SetLengthEnabled(false);
        upperBox->setText(QStringLiteral("32767"));
        zeroPointGroup->setTitle(fraction);
    }

    if (!lowerOn_ && !upperOn_ && !customOn_ && !intRand_) {
        lowerCheck->setEnabled(true);
        upperCheck->setEnabled(true);
        customCheck->setEnabled(true);
        intRandCheck->setEnabled(true);
        zeroPointGroup->setTitle(fraction);
    }
}

}  // namespace parvolo::ui
