/*
 * Runs the main window: it fills the template and seed boxes, gathers everything a run reads from
 * the windows into a RunInputs, passes it with the kept RunState to the engine's OnGenerate, and
 * shows what comes back. The list can then be reordered with sort, reverse, shuffle, zero point
 * and alignment. The strength line is worked out lazily: SettingsChanged queues one
 * RefreshStrength per event, and that compares the current settings with the ones kept from the
 * last run. The template and seed files are written as soon as an editor accepts a change. Copies
 * of the list go through the secret clipboard, and these paths skip a failure message that is
 * still shown.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <cmath>
#include <memory>
#include <optional>

#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/strength.h"
#include "settings/list_settings.h"
#include "store/files.h"
#include "store/font_store.h"
#include "store/seed_store.h"
#include "store/template_store.h"
#include "ui/about_dialog.h"
#include "ui/clear_delay_menu.h"
#include "ui/database_dialog.h"
#include "ui/database_protection.h"
#include "ui/dialog_parts.h"
#include "ui/font_mapping.h"
#include "ui/icons.h"
#include "ui/kept_text.h"
#include "ui/list_box.h"
#include "ui/list_item.h"
#include "ui/manual.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/password_page.h"
#include "ui/print_page.h"
#include "ui/properties_window.h"
#include "ui/save_dialog.h"
#include "ui/save_failure.h"
#include "ui/seed_dialog.h"
#include "ui/settings_page.h"
#include "ui/template_dialogs.h"
#include "ui/text_codec.h"
#include "ui/text_file.h"
#include "ui/up_down_box.h"
#include "ui/window_placement.h"

namespace parvolo::ui {

// files_ gets the same store key as storeKey_. StartUp is the last step, after the title, icon and
// window flags are set.
CKestrinDlg::CKestrinDlg(Platform& platform, std::filesystem::path dataDirectory, StoreKey storeKey,
                         std::chrono::milliseconds clipboardSecond, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      storeKey_(storeKey),
      files_(std::move(dataDirectory), storeKey),
      clipboard_(platform, clipboardSecond) {
    setWindowTitle(kProgramName);
    setWindowIcon(AppIcon());
    // Only the hints listed here are set, so the window has a title, system menu, minimize and
    // close buttons but no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    StartUp();
}

// Entry 0 is the random-seed entry, then one entry per stored seed, then "Edit seed..." last. With
// two seeds the count is 4, and index 3 opens the editor in ChooseSeed.
void CKestrinDlg::RefillSeedBox() {
    seedBox->clear();
    seedBox->addItem(FromBytes(kRandomSeedEntry));
    for (const std::string& seed : seeds_) {
        seedBox->addItem(FromBytes(seed));
    }
    seedBox->addItem(QStringLiteral("Edit seed..."));
    seedBox->setCurrentIndex(0);
}

// Index i is templates_[i], and the edit entry sits at count()-1. With three templates, index 3
// opens the editor.
void CKestrinDlg::RefillTemplatesBox() {
    templatesBox->clear();
    for (const SAll& record : templates_) {
        templatesBox->addItem(FromBytes(record.main.name));
    }
    templatesBox->addItem(QStringLiteral("Edit template..."));
}

void CKestrinDlg::ChooseTemplate(int index) {
    // The editor gets a callback that collects the current settings, so it can take a new template
    // from the windows while it is open.
    if (index == templatesBox->count() - 1) {
        CEditTmp editor(
            platform_, templates_,
            [this](const std::string& name, QWidget* asking) {
                return CollectTemplate(name, asking);
            },
            this);
        // Only an accepted editor refills the box and writes the file. Either way the box then
        // returns to its first entry so that the edit entry is not left selected.
        if (platform_.RunModal(editor) == QDialog::Accepted) {
            RefillTemplatesBox();
            SaveTemplatesNow();
        }
        templatesBox->setCurrentIndex(0);
    } else if (index >= 0 && static_cast<std::size_t>(index) < templates_.size()) {
        // A copy: applying runs the list, which may change the templates.
        const SAll record = templates_[static_cast<std::size_t>(index)];
        ApplySettings(record);
    }
    // The keyboard continues at Generate after any choice.
    generateButton->setFocus();
}

void CKestrinDlg::ChooseSeed(int index) {
    if (index != seedBox->count() - 1) {
        return;  // the next run reads the choice
    }
    // The editor is handed SaveSeedsNow, so it can write the seed file from inside. Here, only an
    // accepted editor refills the box.
    CSeedDlg editor(
        platform_, seeds_, [this] { SaveSeedsNow(); }, this);
    if (platform_.RunModal(editor) == QDialog::Accepted) {
        RefillSeedBox();
    }
    // After the editor, the random-seed entry is selected again.
    seedBox->setCurrentIndex(0);
}

void CKestrinDlg::NewTemplate() {
    // properties_ takes the place that `this` has for CEditTmp.
    CNewTmp dialog(
        platform_, templates_,
        [this](const std::string& name, QWidget* asking) { return CollectTemplate(name, asking); },
        properties_);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        RefillTemplatesBox();
        // After an accepted dialog the box shows its first entry and the whole template list is
        // written.
        templatesBox->setCurrentIndex(0);
        SaveTemplatesNow();
    }
}

void CKestrinDlg::SaveTemplatesNow() {
    // A failed write only reports the file's path and reason. The list in memory stays as it is.
    if (const WriteResult written = SaveTemplates(files_.File(kTemplateFile), templates_);
        !written.Ok()) {
        ReportWriteError(files_.File(kTemplateFile), written.Reason());
    }
}

void CKestrinDlg::SaveSeedsNow() {
    if (const WriteResult written = SaveSeeds(files_.File(kSeedFile), seeds_); !written.Ok()) {
        ReportWriteError(files_.File(kSeedFile), written.Reason());
    }
}

void CKestrinDlg::ReportReadError(const std::string& message) {
    platform_.ShowMessage(this, FromBytes(message), kProgramName, MessageIcon::kError,
                          MessageButtons::kOk);
}

void CKestrinDlg::ReportWriteError(const std::filesystem::path& path, const std::string& reason) {
    platform_.ShowMessage(this, CannotSaveMessage(path, reason), kProgramName, MessageIcon::kError,
                          MessageButtons::kOk);
}

void CKestrinDlg::SetOutputFont(const QFont& font) {
    ShowOutputFont(FromQFont(font));
}

// The description is kept exactly as given, for writing back, and the QFont is derived from it.
// The box gets the font only while the pointer is set; otherwise outputFont_ is all that changes.
void CKestrinDlg::ShowOutputFont(const FontDescription& font) {
    outputFontDescription_ = font;
    outputFont_ = ToQFont(font);
    if (outputBox != nullptr) {
        outputBox->setFont(outputFont_);
    }
}

QStringList CKestrinDlg::TypedSettingsTexts() const {
    // The seed box's text comes first, then the texts of the page for the current kind, if that
    // page exists.
    QStringList texts{seedBox->currentText()};
    if (const SettingsPage* page = properties_->Page(properties_->Kind())) {
        texts.append(page->TypedTexts());
    }
    return texts;
}

std::optional<SAll> CKestrinDlg::CollectTemplate(const std::string& name, QWidget* asking) {
    // A refusal from CanKeepTexts gives nothing, so no template is made. The user has already been
    // told over `asking`.
    if (!CanKeepTexts(platform_, asking, TypedSettingsTexts())) {
        return std::nullopt;
    }
    return CollectSettings(name);
}

RunInputs CKestrinDlg::CollectRunInputs() const {
    RunInputs in;
    in.lengthText = ToBytes(lengthBox->Text());
    in.quantityText = ToBytes(quantityBox->Text());
    const QString seedText = seedBox->currentText();
    int seedIndex = seedBox->currentIndex();
    // The seed box is editable, so its text may differ from the selected entry's text. For
    // example, entry 0 is selected but "abc" was typed: itemText(0) differs, so the seed becomes
    // {-1, "abc"}.
    if (seedIndex >= 0 && seedBox->itemText(seedIndex) != seedText) {
        seedIndex = -1;  // a typed text, not an entry
    }
    in.seed = {seedIndex, seedText.toUtf8().toStdString()};
    in.excludeDuplicates = excludeCheck->isChecked();
    in.addToPrevious = addCheck->isChecked();
    in.autoCopy = autoCopyCheck->isChecked();
    // The list now shown goes in for Adding to previous.
    in.previousOutput = OutputText();
    in.kind = properties_->Kind();
    // Every kind's page fills its part, not only the current one; `kind` tells the engine which
    // page applies.
    for (int kind = 0; kind < kKindCount; ++kind) {
        properties_->Page(kind)->FillRunInputs(in);
    }
    return in;
}

std::string CKestrinDlg::OutputText() const {
    // FromDisplay undoes what ToDisplay does in ShowOutput, so the engine gets its own form of the
    // text.
    return FromDisplay(BoxText(*outputBox));
}

void CKestrinDlg::ShowOutput(const std::string& text) {
    // A new text is shown from its top, as a text box does when it is set.
    outputBox->setPlainText(ToDisplay(text));
    outputBox->moveCursor(QTextCursor::Start);
}

void CKestrinDlg::OnGenerate() {
    const RunInputs inputs = CollectRunInputs();
    RunOutcome outcome = parvolo::OnGenerate(inputs, state_, sources_);
    // state_ takes the engine's new state before anything is shown.
    state_ = outcome.state;
    // The inputs kept for RefreshStrength's comparison drop the previous output, which is not a
    // setting.
    lastRunInputs_ = inputs;
    lastRunInputs_->previousOutput.clear();
    lastRunState_ = state_;
    ShowStrength(StrengthText(outcome.strength));
    // Each engine message is shown as a warning box, one at a time, before the list appears.
    for (const std::string_view message : outcome.messages) {
        platform_.ShowMessage(this, FromBytes(message), kProgramName, MessageIcon::kWarning,
                              MessageButtons::kOk);
    }
    // The engine may hand back a corrected length text for the box.
    if (outcome.lengthBoxText) {
        lengthBox->SetText(FromBytes(*outcome.lengthBoxText));
    }
    ShowUsedSizes();
    ShowOutput(outcome.output);
    // failure_ is cleared on every run and set only when this run failed. ShowsFailure then checks
    // that the box still ends with it.
    failure_.reset();
    if (outcome.failure) {
        failure_ = FromBytes(*outcome.failure);
    }
    // ShowOutput put the caret at the start; when the outcome asks for it, the caret and the view
    // move to the end instead.
    if (outcome.caretToEnd) {
        outputBox->moveCursor(QTextCursor::End);
        outputBox->ensureCursorVisible();
    }
    if (outcome.refusedMaskPosition) {
        properties_->Mask2().SelectRefused(*outcome.refusedMaskPosition);
    }
    // This copy happens after the list is shown and failure_ is set, so ShowsFailure already sees
    // a failure message and it is not copied.
    CopyIfAuto();
    if (outcome.upperLimitText) {
        properties_->Number().ShowUpperLimit(FromBytes(*outcome.upperLimitText));
    }
    // A new list counts as unsorted, so the next Sort sorts rather than reverses.
    sorted_ = false;
}

void CKestrinDlg::ShowUsedSizes() {
    // A box's text is read as an integer; a value below 1 or above the limit counts as outside.
    // For example, a length of "0" is replaced with state_.length, while "12" under a larger
    // maximum stays as typed.
    const auto outside = [](const UpDownBox& box, int maximum) {
        const std::int32_t value = ReadInt(ToBytes(box.Text()));
        return value < 1 || value > maximum;
    };
    if (outside(*lengthBox, MaxLength(properties_->Kind()))) {
        lengthBox->SetText(QString::number(state_.length));
    }
    if (outside(*quantityBox, kMaxQuantity)) {
        quantityBox->SetText(QString::number(state_.quantity));
    }
}

void CKestrinDlg::SettingsChanged() {
    // Several changes in one event, such as applying a template, queue only one RefreshStrength
    // through a zero-delay timer. It runs once control is back in the event loop.
    if (strengthPending_) {
        return;
    }
    strengthPending_ = true;
    QTimer::singleShot(0, this, &CKestrinDlg::RefreshStrength);
}

void CKestrinDlg::RefreshStrength() {
    // The flag is cleared first so that changes made from here on queue a new refresh.
    strengthPending_ = false;
    RunInputs inputs = CollectRunInputs();
    inputs.previousOutput.clear();
    // The length and quantity as the next run would take them, without its messages.
    RunState next = state_;
    // ReadRunParameters works on the copy `next`, so state_ is untouched; its result, the
    // messages, is discarded.
    static_cast<void>(ReadRunParameters(inputs, next));
    std::string text = StrengthText(StrengthOf(inputs, next));
    // The note comes only after a first run and only when the settings differ from that run's. A
    // line break separates it from a non-empty strength text.
    if (lastRunInputs_ && !SameListSettings(inputs, next, *lastRunInputs_, lastRunState_)) {
        text += text.empty() ? "" : "\n";
        text += "The list shown was made with other settings.";
    }
    ShowStrength(text);
}

void CKestrinDlg::ShowStrength(const std::string& text) {
    const QString shown = FromBytes(text);
    strengthLabel->setText(shown);
    // The name says what the line is; screen readers read the figure from here.
    strengthLabel->setAccessibleDescription(shown);
}

void CKestrinDlg::CopyIfAuto() {
    // This is called after each change to the list and on clicks of the check. Focus returns to
    // Generate in every case.
    if (autoCopyCheck->isChecked() && !ShowsFailure()) {
        // The whole list goes to the clipboard; it is not left selected,
        // which would show it highlighted while the focus is elsewhere.
        clipboard_.Copy(BoxText(*outputBox));
    }
    generateButton->setFocus();
}

bool CKestrinDlg::ShowsFailure() const {
    // True only while a non-empty failure text is still the end of the box's text. After Clear,
    // the empty text does not end with it, so this is false.
    return failure_ && !failure_->isEmpty() && BoxText(*outputBox).endsWith(*failure_);
}

void CKestrinDlg::CopyListText(const QString& text) {
    // While the failure message is shown, any text that contains it is dropped whole rather than
    // trimmed.
    if (ShowsFailure() && text.contains(*failure_)) {
        return;
    }
    clipboard_.Copy(text);
}

void CKestrinDlg::SortCommand() {
    std::string text = OutputText();
    // The first Sort sorts by the last run's kind, its length, the zero point and the current
    // pattern, and sets sorted_. Each later Sort reverses the list until something clears sorted_.
    if (sorted_) {
        text = ReverseList(text);
    } else {
        text = SortList(text, {state_.lastKind, state_.length, properties_->Number().ZeroPoint(),
                               sortPattern_});
        sorted_ = true;
    }
    ShowOutput(text);
    CopyIfAuto();
}

void CKestrinDlg::Shuffle() {
    // The shuffle draws on sources_ with an empty RunSeed, and the result no longer counts as
    // sorted.
    ShowOutput(ShuffleList(OutputText(), sources_, RunSeed{}));
    CopyIfAuto();
    sorted_ = false;
}

void CKestrinDlg::ExcludeClicked() {
    // Only turning the check on filters the list. Turning it off leaves the list as it is.
    if (excludeCheck->isChecked()) {
        ShowOutput(ExcludeDuplicates(OutputText()));
    }
}

void CKestrinDlg::ZeroPointClicked(bool on) {
    // Only a list of numbers changes, but sorted_ is cleared in any case, so the next Sort sorts
    // afresh.
    if (state_.lastKind == kNumber) {
        ShowOutput(SetZeroPoint(OutputText(), on));
    }
    sorted_ = false;
}

void CKestrinDlg::RecreateOutputBox(int alignment) {
    // The box keeps its text, also what the user typed; only the alignment changes.
    outputBox->SetAlignment(alignment == 0   ? Qt::AlignLeft
                            : alignment == 1 ? Qt::AlignHCenter
                                             : Qt::AlignRight);
}

void CKestrinDlg::Align() {
    // A state from a damaged file outside 0...2 aligns nothing.
    if (alignState_ >= 0 && alignState_ <= 2) {
        // The current state is applied first, then advanced: from 0, presses give left, centre,
        // right, and left again.
        RecreateOutputBox(alignState_);
        alignState_ = (alignState_ + 1) % 3;
    }
}

void CKestrinDlg::ToggleTopMost() {
    topMost_ = !topMost_;
    topButton->setIcon(PinIcon(topMost_, topButton->palette()));
    SetStaysOnTop(*this, topMost_);
    // show() makes the window visible again after the change to staying on top.
    show();
}

void CKestrinDlg::ToggleProperties() {
    if (!propertiesShown_) {
        if (const QScreen* shownOn = screen()) {
            // The window is fitted to the screen and placed before it is shown, so it does not
            // first appear elsewhere.
            properties_->FitInto(shownOn->availableGeometry());
        }
        PlaceProperties();
        properties_->show();
        // Once more now that the desktop may have framed it: the frame
        // counts in whether it fits on the screen.
        if (const QScreen* shownOn = screen()) {
            properties_->FitInto(shownOn->availableGeometry());
        }
        PlaceProperties();
        // And once the desktop has surely framed it, which it does in its
        // own time.
        QTimer::singleShot(150, this, [this] {
            // A hide within the 150 ms sets propertiesShown_ to false, and then the late placement
            // is skipped.
            if (propertiesShown_) {
                if (const QScreen* shownOn = screen()) {
                    properties_->FitInto(shownOn->availableGeometry());
                }
                PlaceProperties();
            }
        });
        propertiesShown_ = true;
        propertiesButton->setText(QStringLiteral("<<"));
    } else {
        properties_->hide();
        propertiesShown_ = false;
        propertiesButton->setText(QStringLiteral(">>"));
    }
}

void CKestrinDlg::PlaceProperties() {
    // This does nothing when ClientPlacesWindows is false. Without a screen, the desktop is an
    // empty QRect.
    if (!ClientPlacesWindows()) {
        return;
    }
    const QScreen* screen = this->screen();
    const QRect desktop = screen != nullptr ? screen->availableGeometry() : QRect();
    const QRect frame = properties_->frameGeometry();
    const QPoint placed = PropertiesPosition(desktop, frameGeometry(), frame);
    // On a scaled screen the frame's size is rounded to the toolkit's
    // pixels, and both it and the main window's may be off by a part of
    // one: two to spare at the edges.
    const int spare = devicePixelRatioF() > 1.0 ? 2 : 0;
    const QSize rounding(spare, spare);
    // Beside the main window where it fits; never partly off the screen.
    properties_->move(KeepInside(desktop, QRect(placed, frame.size() + rounding)));
}

void CKestrinDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The Properties window follows every move of the main window.
    PlaceProperties();
}

void CKestrinDlg::SetLengthEnabled(bool enabled) {
    lengthBox->setEnabled(enabled);
}

void CKestrinDlg::SetLengthMaximum(int maximum) {
    // The length box accepts 1 up to `maximum`.
    lengthBox->SetRange(1, maximum);
}

void CKestrinDlg::OpenHelp() {
    OpenManual(platform_, this);
}

void CKestrinDlg::OpenDatabase() {
    // The database window opens only after OpenDatabaseSession succeeds. database_ is kept between
    // openings.
    if (!OpenDatabaseSession(platform_, this, database_, files_, *this)) {
        return;
    }
    CData dialog(platform_, clipboard_, database_, files_, *this, this);
    platform_.RunModal(dialog);
}

void CKestrinDlg::SaveList() {
    CSave dialog(OutputText(), this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        // A CSV result gets the csv extension and filter; any other result uses WriteTextFile's
        // defaults.
        if (dialog.IsCsv()) {
            WriteTextFile(platform_, this, dialog.Result(), QStringLiteral("csv"),
                          QStringLiteral("CSV files (*.csv);;All files (*)"));
        } else {
            WriteTextFile(platform_, this, dialog.Result());
        }
    }
}

void CKestrinDlg::PrintList() {
    PrintTextPage(platform_, this, OutputText(), QStringLiteral("Orvel's Kestrin generator"));
}

void CKestrinDlg::ChooseOutputFont() {
    // The dialog starts at the face and style the list is really shown in: a
    // stored face or weight this machine lacks ("Courier New", light) would
    // leave it at an unrelated default.
    const QFontInfo resolved(outputFont_);
    QFont shown = outputFont_;
    shown.setFamily(resolved.family());
    shown.setStyleName(resolved.styleName());
    if (const std::optional<QFont> chosen = platform_.ChooseFont(shown, this)) {
        SetOutputFont(*chosen);
    }
}

void CKestrinDlg::ChooseClipboardClearDelay(std::chrono::seconds delay) {
    clipboard_.SetClearDelay(delay);
    programSettings_.clipboardClearDelay = delay;
    // The new delay applies at once. If the settings file cannot be written, the delay still holds
    // for this run.
    if (const WriteResult written = files_.SaveProgramSettings(programSettings_); !written.Ok()) {
        ReportWriteError(files_.File(kProgramSettingsFile), written.Reason());
    }
}

void CKestrinDlg::OpenListMenu(const QPoint& position) {
    // Copy item comes first: a double-click stops at special characters, so
    // it rarely selects a whole item. The box's own entries follow.
    const std::unique_ptr<QMenu> menu(outputBox->CreateMenu(position));
    // The item under the pointer, or empty away from any line.
    const QString item = ItemAt(*outputBox, position);
    auto* copyItem = new QAction(QStringLiteral("Copy &item"), menu.get());
    // A run's message in place of a list is no item.
    copyItem->setEnabled(!item.isEmpty() && !(ShowsFailure() && item == *failure_));
    // While the failure message is shown and the selection includes it, the box's own Copy and Cut
    // entries, found by object name, are disabled.
    if (ShowsFailure() && outputBox->SelectedText().contains(*failure_)) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-copy") ||
                action->objectName() == QLatin1String("edit-cut")) {
                action->setEnabled(false);
            }
        }
    }
    // On an empty menu, first is null and the entries are appended instead.
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, copyItem);
    menu->insertSeparator(first);
    menu->addSeparator();
    AddClearDelayMenu(*menu, clipboard_.ClearDelay());
    QAction* chosen = platform_.PopUpMenu(*menu, outputBox->viewport()->mapToGlobal(position));
    // Copy item goes through CopyListText, so the failure check applies. Entries that belong to
    // the box act on their own.
    if (chosen == copyItem) {
        CopyListText(item);
    } else if (const std::optional<std::chrono::seconds> delay = ChosenClearDelay(chosen)) {
        ChooseClipboardClearDelay(*delay);
    }
}

void CKestrinDlg::ShowAbout() {
    CAboutDlg about(
        platform_, [this] { OpenHelp(); }, this);
    platform_.RunModal(about);
}

void CKestrinDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window's own menu: the desktop's title-bar menu cannot take entries.
    QMenu menu(this);
    QAction* about = menu.addAction(QStringLiteral("&About"));
    QAction* help = menu.addAction(QStringLiteral("Help"));
    menu.addSeparator();
    AddClearDelayMenu(menu, clipboard_.ClearDelay());
    // The menu opens where the event happened; anything other than About, Help or a delay entry
    // does nothing here.
    QAction* chosen = platform_.PopUpMenu(menu, event->globalPos());
    if (chosen == about) {
        ShowAbout();
    } else if (chosen == help) {
        OpenHelp();
    } else if (const std::optional<std::chrono::seconds> delay = ChosenClearDelay(chosen)) {
        ChooseClipboardClearDelay(*delay);
    }
}

}  // namespace parvolo::ui
