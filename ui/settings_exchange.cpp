// Moving a settings record between memory and the windows, in both directions.

#include <QCheckBox>
#include <QComboBox>

#include "core/number_text.h"
#include "settings/page_part.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/settings_page.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {

// Builds a record from the main window's controls and the selected kind's page. The length and
// quantity come from state_ after the range check, so each warning is shown in its own box and any
// corrected text is put back into the length box first.
SAll CKestrinDlg::CollectSettings(const std::string& name) {
    SAll record;
    SMainOptions& main = record.main;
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
    ShowUsedSizes();
    main.length = state_.length;
    main.quantity = state_.quantity;
    main.name = name;
    // The seed is the box's text as it stands, the random entry's text included.
    main.seed = ToBytes(seedBox->currentText());
    // Only the selected kind's page: the others keep the record's defaults.
    if (SettingsPage* page = properties_->Page(record.kind)) {
        page->SaveSettings(record);
    }
    return record;
}

// An empty record of `kind`, filled only by that kind's page if it has one.
SAll CKestrinDlg::CollectPage(int kind) {
    SAll page;
    page.kind = kind;
    if (SettingsPage* settingsPage = properties_->Page(kind)) {
        settingsPage->SaveSettings(page);
    }
    return page;
}

// Gathers the pages of every kind but the current one whose part differs from the copy in
// newPages_ for that kind, each given the current record's main options; unchanged pages are left
// out.
PageList CKestrinDlg::CollectOtherPages(const SAll& current) {
    PageList pages;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (kind == current.kind) {
            continue;
        }
        SAll page = CollectPage(kind);
        if (!SamePagePart(page, newPages_[static_cast<std::size_t>(kind)], kind)) {
            page.main = current.main;
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

void CKestrinDlg::ShowOtherPages(const PageList& pages, const SAll& current) {
    for (const SAll& page : pages) {
        // The current settings' own page is theirs to show.
        if (page.kind == current.kind) {
            continue;
        }
        if (SettingsPage* settingsPage = properties_->Page(page.kind)) {
            SAll shown = page;
            // Each page is shown with the current length in place of its own.
            shown.main.length = current.main.length;
            settingsPage->LoadSettings(shown);
        }
    }
}

void CKestrinDlg::ApplySettings(const SAll& record) {
    const SMainOptions& main = record.main;
    excludeCheck->setChecked(main.excludeDuplicates);
    addCheck->setChecked(main.addToPrevious);
    autoCopyCheck->setChecked(main.autoCopy);
    // ToggleTopMost flips the state, so it runs only when the stored state differs.
    if (main.topMost != topMost_) {
        ToggleTopMost();
    }
    // One press of Align then leaves the stored state and shows the alignment before it.
    alignState_ = main.align == 0 ? 2 : main.align - 1;
    Align();
    SelectSortPattern(main.sortPattern);
    state_.length = main.length;
    lengthBox->SetText(QString::number(main.length));
    // Whether Length applies depends on the kind and, through upperOn and intRand, on the number
    // options.
    SetLengthEnabled(LengthApplies(record.kind, record.number.upperOn, record.number.intRand));
    SetLengthMaximum(MaxLength(record.kind));
    state_.quantity = main.quantity;
    quantityBox->SetText(QString::number(main.quantity));
    if (main.seed == kRandomSeedEntry) {
        seedBox->setCurrentIndex(0);
    } else {
        // Index -1 first, so that no entry stays selected while the edit shows the stored seed.
        seedBox->setCurrentIndex(-1);
        seedBox->setEditText(FromBytes(main.seed));
    }
    properties_->SelectKind(record.kind);
    if (SettingsPage* page = properties_->Page(record.kind)) {
        page->LoadSettings(record);
    }
    // Runs a generation with the settings just shown.
    OnGenerate();
}

}  // namespace parvolo::ui
