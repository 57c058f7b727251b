/*
 * Builds the Number page and keeps five flags, one per check box, that decide which limits and
 * options a run uses. A click on one of the four option boxes copies every box's state into the
 * flags and calls UpdateControls, which sets the boxes back from the flags, enables or disables
 * the controls that conflict, and fills the boxes of options that are off with their defaults. The
 * zero-point box only updates the flags and reports the click through the main window link.
 * Snapshot, SaveSettings and FillRunInputs read the flags together with the boxes' texts, and
 * LoadSettings sets flags and texts from a stored record.
 */
#include "ui/number_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <utility>

#include "core/number_text.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

namespace {

// Numbers go into boxes as whole numbers: 9 gives "9", -999.0 gives "-999".
QString BoxNumber(double value) {
    return FromBytes(FormatFixed(value, 0));
}

}  // namespace

// The widgets are made without a parent and take one when the layouts below are installed on the
// group boxes and the page.
CNumber::CNumber(MainWindowLink& link, QWidget* parent) : QWidget(parent), link_(link) {
    lowerCheck_ = new QCheckBox(QStringLiteral("Lower Limit"));
    upperCheck_ = new QCheckBox(QStringLiteral("Upper Limit"));
    customCheck_ = new QCheckBox(QStringLiteral("Custom parent line"));
    intRandCheck_ = new QCheckBox(QStringLiteral(" int rand (void)"));
    zeroPointCheck_ = new QCheckBox(QStringLiteral(" '0.'  befor number "));
    lowerBox_ = new QLineEdit;
    upperBox_ = new QLineEdit;
    numericBox_ = new QLineEdit;
    // Only digits can be typed into the numeric string; an empty text is accepted too.
    numericBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numericBox_));
    lowerLabel_ = new QLabel(QStringLiteral("Lower limit ="));
    upperLabel_ = new QLabel(QStringLiteral("Upper limit ="));
    for (const auto& [widget, name] : {std::pair<QWidget*, const char*>{lowerCheck_, "lowerCheck"},
                                       {upperCheck_, "upperCheck"},
                                       {customCheck_, "customCheck"},
                                       {intRandCheck_, "intRandCheck"},
                                       {zeroPointCheck_, "zeroPointCheck"},
                                       {lowerBox_, "lowerBox"},
                                       {upperBox_, "upperBox"},
                                       {numericBox_, "numericBox"}}) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    lowerLabel_->setBuddy(lowerBox_);
    upperLabel_->setBuddy(upperBox_);

    auto* limits = new QGroupBox(QStringLiteral("Limits"));
    auto* limitsLayout = new QGridLayout(limits);
    limitsLayout->addWidget(lowerCheck_, 0, 0);
    limitsLayout->addWidget(lowerLabel_, 0, 1);
    limitsLayout->addWidget(lowerBox_, 0, 2);
    limitsLayout->addWidget(upperCheck_, 1, 0);
    limitsLayout->addWidget(upperLabel_, 1, 1);
    limitsLayout->addWidget(upperBox_, 1, 2);
    limitsLayout->setColumnStretch(2, 1);

    auto* numeric = new QGroupBox(QStringLiteral("Numeric string"));
    auto* numericLayout = new QVBoxLayout(numeric);
    numericLayout->addWidget(customCheck_);
    numericLayout->addWidget(numericBox_);

    auto* function = new QGroupBox(QStringLiteral("function of C++"));
    auto* functionLayout = new QVBoxLayout(function);
    functionLayout->addWidget(intRandCheck_);

    zeroPointGroup_ = new QGroupBox(QStringLiteral("0...1"));
    zeroPointGroup_->setObjectName(QStringLiteral("zeroPointGroup"));
    auto* zeroPointLayout = new QVBoxLayout(zeroPointGroup_);
    zeroPointLayout->addWidget(zeroPointCheck_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Random number generator :")));
    layout->addWidget(limits);
    layout->addWidget(numeric);
    layout->addWidget(function);
    layout->addWidget(zeroPointGroup_);
    layout->addStretch();

    // The lower limit starts at 0, the same value UpdateControls writes while the lower limit is
    // off.
    lowerBox_->setText(QStringLiteral("0"));
    for (QCheckBox* box : {lowerCheck_, upperCheck_, customCheck_, intRandCheck_}) {
        // clicked fires on the user's click, not on the setChecked calls in UpdateControls, so
        // updating the boxes does not loop back here.
        connect(box, &QCheckBox::clicked, this, [this] {
            TakeFlags();
            UpdateControls();
        });
    }
    // This switch changes no enabling, so only the flags are taken and the main window is told.
    connect(zeroPointCheck_, &QCheckBox::clicked, this, [this] {
        TakeFlags();
        link_.ZeroPointClicked(zeroPoint_);
    });
    UpdateControls();
}

void CNumber::TakeFlags() {
    lowerOn_ = lowerCheck_->isChecked();
    upperOn_ = upperCheck_->isChecked();
    customOn_ = customCheck_->isChecked();
    intRand_ = intRandCheck_->isChecked();
    zeroPoint_ = zeroPointCheck_->isChecked();
}

void CNumber::SetFlags(bool lowerOn, bool upperOn, bool customOn, bool intRand, bool zeroPoint) {
    lowerOn_ = lowerOn;
    upperOn_ = upperOn;
    customOn_ = customOn;
    intRand_ = intRand;
    zeroPoint_ = zeroPoint;
}

// The flags come from the members, not the boxes, so they are what the last TakeFlags, SetFlags or
// LoadSettings left.
NumberPage CNumber::Snapshot() const {
    NumberPage page;
    page.lowerOn = lowerOn_;
    page.upperOn = upperOn_;
    page.customLineOn = customOn_;
    page.intRand = intRand_;
    page.zeroPoint = zeroPoint_;
    page.lowerText = ToBytes(lowerBox_->text());
    page.upperText = ToBytes(upperBox_->text());
    page.numericString = ToBytes(numericBox_->text());
    return page;
}

void CNumber::LoadSettings(const SAll& record) {
    const SNumberOptions& number = record.number;
    SetFlags(number.lowerOn, number.upperOn, number.parentLineOn, number.intRand, number.zeroPoint);
    // Only the boxes of options that are on get their stored values; UpdateControls below resets
    // the others to their defaults.
    if (number.parentLineOn) {
        numericBox_->setText(FromBytes(number.parentLine));
    }
    if (number.lowerOn) {
        lowerBox_->setText(BoxNumber(number.lower));
    }
    if (number.upperOn) {
        upperBox_->setText(BoxNumber(number.upper));
    } else {
        SetUpperFromLength(record.main.length);
    }
    UpdateControls();
}

void CNumber::SaveSettings(SAll& record) {
    // Flags are taken from the boxes first, so the saved flags match what the boxes show.
    TakeFlags();
    SNumberOptions& number = record.number;
    number.parentLineOn = customOn_;
    number.lowerOn = lowerOn_;
    number.upperOn = upperOn_;
    // The box texts are read as numbers whatever the flags; with an option off they hold the
    // defaults UpdateControls put there.
    number.lower = ReadInt(ToBytes(lowerBox_->text()));
    number.upper = ReadInt(ToBytes(upperBox_->text()));
    // The numeric string is stored even with the custom line off, in which case it holds the
    // default digit line.
    number.parentLine = ToBytes(numericBox_->text());
    number.intRand = intRand_;
    number.zeroPoint = zeroPoint_;
}

void CNumber::FillRunInputs(RunInputs& inputs) const {
    inputs.number = Snapshot();
}

QStringList CNumber::TypedTexts() const {
    return {numericBox_->text()};
}

void CNumber::ShowUpperLimit(const QString& text) {
    upperBox_->setText(text);
}

void CNumber::SetUpperFromLength(int length) {
    upperBox_->setText(FromBytes(UpperFromLength(length)));
}

void CNumber::UpdateControls() {
    // Whether the length control applies depends on the upper limit and int rand flags.
    link_.SetLengthEnabled(LengthApplies(kNumber, upperOn_, intRand_));
    // In this order: later steps override what earlier ones enabled.
    lowerCheck_->setChecked(lowerOn_);
    upperCheck_->setChecked(upperOn_);
    customCheck_->setChecked(customOn_);
    intRandCheck_->setChecked(intRand_);
    zeroPointCheck_->setChecked(zeroPoint_);
    const QString fraction = QStringLiteral("0...1");

    // A lower limit excludes int rand and the custom string and widens the range to -1...1. With
    // only the lower limit on, the later steps re-enable the limit checks and leave int rand and
    // custom disabled; with both limits on the title stays -1...1, since the upper step sets 0...1
    // only without a lower limit.
    if (lowerOn_) {
        lowerCheck_->setEnabled(true);
        lowerBox_->setEnabled(true);
        lowerLabel_->setEnabled(true);
        intRandCheck_->setEnabled(false);
        customCheck_->setEnabled(false);
        zeroPointGroup_->setTitle(QStringLiteral("-1...1"));
    } else {
        lowerBox_->setEnabled(false);
        lowerLabel_->setEnabled(false);
        lowerBox_->setText(QStringLiteral("0"));
    }

    if (upperOn_) {
        upperCheck_->setEnabled(true);
        upperBox_->setEnabled(true);
        upperLabel_->setEnabled(true);
        intRandCheck_->setEnabled(false);
        customCheck_->setEnabled(false);
        if (!lowerOn_) {
            zeroPointGroup_->setTitle(fraction);
        }
    } else {
        upperBox_->setEnabled(false);
        upperLabel_->setEnabled(false);
        // With no upper limit of its own the box shows the one the current length gives.
        SetUpperFromLength(link_.Length());
    }

    if (customOn_) {
        customCheck_->setEnabled(true);
        numericBox_->setEnabled(true);
        intRandCheck_->setEnabled(false);
        lowerCheck_->setEnabled(false);
        upperCheck_->setEnabled(false);
        zeroPointGroup_->setTitle(fraction);
    } else {
        // With no custom string both limit checks are enabled here, even where an earlier step
        // left them so; the int rand step below may disable them again.
        lowerCheck_->setEnabled(true);
        upperCheck_->setEnabled(true);
        numericBox_->setEnabled(false);
        numericBox_->setText(QStringLiteral("0123456789"));
    }

    // With int rand alone, the lower and upper steps have disabled the limit boxes and the custom
    // step enabled the limit checks; this step disables those checks again and replaces the upper
    // box's length value with 32767.
    if (intRand_) {
        lowerCheck_->setEnabled(false);
        upperCheck_->setEnabled(false);
        customCheck_->setEnabled(false);
        intRandCheck_->setEnabled(true);
        upperBox_->setText(QStringLiteral("32767"));
        zeroPointGroup_->setTitle(fraction);
    }

    // With all four options off every option can be picked and the range is 0...1.
    if (!lowerOn_ && !upperOn_ && !customOn_ && !intRand_) {
        lowerCheck_->setEnabled(true);
        upperCheck_->setEnabled(true);
        customCheck_->setEnabled(true);
        intRandCheck_->setEnabled(true);
        zeroPointGroup_->setTitle(fraction);
    }
}

}  // namespace parvolo::ui
