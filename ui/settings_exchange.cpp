// Moving a settings record between memory and the windows, in both directions.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/number_text.h"
#include "ui/main_window.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/password_page.h"
#include "ui/properties_window.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

// Numbers go into boxes as whole numbers: 9 gives "9", -999.0 gives "-999".
QString BoxNumber(double value) {
    return FromBytes(FormatFixed(value, 0));
}

void ApplyNumberPage(CNumber& page, const SAll& record, int length) {
    const SNumberOptions& number = record.number;
    page.SetFlags(number.lowerOn, number.upperOn, number.parentLineOn, number.intRand,
                  number.zeroPoint);
    if (number.parentLineOn) {
        page.numericBox->setText(FromBytes(number.parentLine));
    }
    if (number.lowerOn) {
        page.lowerBox->setText(BoxNumber(number.lower));
    }
    if (number.upperOn) {
        page.upperBox->setText(BoxNumber(number.upper));
    } else {
        page.SetUpperFromLength(length);
    }
    page.UpdateControls();
}

void ApplyMask1Page(CMask& page, const SAll& record) {
    for (int p = 0; p < kPositionCount; ++p) {
        QComboBox* box = page.PositionBox(p);
        const std::string& custom = record.positionText[static_cast<std::size_t>(p)];
        if (!custom.empty()) {
            // The stored custom set takes the place of the one the box has.
            if (box->count() >= kCustomSetEntry + 1) {
                box->removeItem(kCustomSetEntry);
            }
            box->addItem(FromBytes(custom));
        }
        const int selected = record.positionClass[static_cast<std::size_t>(p)];
        if (selected >= 0 && selected < box->count()) {
            box->setCurrentIndex(selected);
        } else {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
    }
}

void CollectMask1Page(CMask& page, SAll& record) {
    for (int p = 0; p < kPositionCount; ++p) {
        QComboBox* box = page.PositionBox(p);
        const auto position = static_cast<std::size_t>(p);
        const int selected = box->currentIndex();
        const bool typed = selected >= 0 && box->itemText(selected) != box->currentText();
        if (selected < 0 || selected == kCustomSetEntry || typed) {
            record.positionClass[position] = kCustomSetEntry;
            record.positionText[position] = ToBytes(box->currentText());
        } else {
            record.positionClass[position] = selected;
        }
    }
}

}  // namespace

void CKestrinDlg::ExchangeSettings(SAll& record, bool apply, const std::string& name) {
    SMainOptions& main = record.main;
    if (!apply) {
        record.kind = properties_->Kind();
        main.addToPrevious = addCheck->isChecked();
        main.autoCopy = autoCopyCheck->isChecked();
        main.excludeDuplicates = excludeCheck->isChecked();
        main.topMost = topMost_;
        main.align = alignState_;
        main.sortPattern = sortPattern_;
        // Length and Quantity are taken over with their range checks.
        RunParameters checked = ReadRunParameters(CollectRunInputs(), state_);
        for (const std::string_view message : checked.messages) {
            platform_.ShowMessage(this, FromBytes(message), kProgramName, MessageIcon::kWarning,
                                  MessageButtons::kOk);
        }
        if (checked.lengthBoxText) {
            lengthBox->SetText(FromBytes(*checked.lengthBoxText));
        }
        main.length = state_.length;
        main.quantity = state_.quantity;
        main.name = name;
        main.seed = ToBytes(seedBox->currentText());
        switch (record.kind) {
            case kNumber: {
                CNumber& page = properties_->Number();
                page.TakeFlags();
                SNumberOptions& number = record.number;
                number.parentLineOn = page.CustomOn();
                number.lowerOn = page.LowerOn();
                number.upperOn = page.UpperOn();
                number.lower = ReadInt(ToBytes(page.lowerBox->text()));
                number.upper = ReadInt(ToBytes(page.upperBox->text()));
                number.parentLine = ToBytes(page.numericBox->text());
                number.intRand = page.IntRand();
                number.zeroPoint = page.ZeroPoint();
                break;
            }
            case kPassword: {
                const CPassword::Flags flags = properties_->Password().CurrentFlags();
                record.capitals = flags.capitals;
                record.smallLetters = flags.smallLetters;
                record.digits = flags.digits;
                record.specials = flags.specials;
                record.customLineOn = flags.custom;
                record.customLine = properties_->Password().ParentLine();
                break;
            }
            case kMask1:
                CollectMask1Page(properties_->Mask1(), record);
                break;
            case kMask2:
                record.mask = properties_->Mask2().MaskText();
                break;
            default:
                break;
        }
        return;
    }

    excludeCheck->setChecked(main.excludeDuplicates);
    addCheck->setChecked(main.addToPrevious);
    autoCopyCheck->setChecked(main.autoCopy);
    if (main.topMost != topMost_) {
        ToggleTopMost();
    }
    // One press of Align then leaves the stored state and shows the alignment before it.
    alignState_ = main.align == 0 ? 2 : main.align - 1;
    Align();
    SelectSortPattern(main.sortPattern);
    state_.length = main.length;
    lengthBox->SetText(QString::number(main.length));
    const bool fixedLength =
        record.kind == kMask2 ||
        (record.kind == kNumber && (record.number.intRand || record.number.upperOn));
    SetLengthEnabled(!fixedLength);
    SetLengthMaximum(record.kind == kMask1 ? 30 : 99);
    state_.quantity = main.quantity;
    quantityBox->SetText(QString::number(main.quantity));
    if (main.seed == kRandomSeedEntry) {
        seedBox->setCurrentIndex(0);
    } else {
        seedBox->setCurrentIndex(-1);
        seedBox->setEditText(FromBytes(main.seed));
    }
    properties_->SelectKind(record.kind);
    switch (record.kind) {
        case kNumber:
            ApplyNumberPage(properties_->Number(), record, state_.length);
            break;
        case kPassword:
            properties_->Password().Apply(record.capitals, record.smallLetters, record.digits,
                                          record.specials, record.customLineOn, record.customLine);
            break;
        case kMask1:
            ApplyMask1Page(properties_->Mask1(), record);
            break;
        case kMask2:
            properties_->Mask2().SetMaskText(record.mask);
            break;
        default:
            break;
    }
    OnGenerate();
}

SAll CKestrinDlg::CollectSettings(const std::string& name) {
    SAll record;
    ExchangeSettings(record, false, name);
    return record;
}

}  // namespace parvolo::ui
