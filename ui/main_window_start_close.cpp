// The main window's start, which reads the data files and shows what they
// hold, and its close, which writes them back.

#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <QWindow>

#include "store/database_unsaved.h"
#include "store/files.h"
#include "store/info_store.h"
#include "ui/kept_text.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/window_placement.h"

namespace parvolo::ui {

void CKestrinDlg::StartUp() {
    StartState start = files_.LoadAtStart(*this);
    programSettings_ = start.program;
    clipboard_.SetClearDelay(programSettings_.clipboardClearDelay);
    BuildControls();
    ShowOutputFont(start.font);
    if (programSettings_.mainWindowSize) {
        // Never larger than the screen it opens on.
        QSize size(programSettings_.mainWindowSize->width, programSettings_.mainWindowSize->height);
        if (const QScreen* opensOn = screen()) {
            size = size.boundedTo(opensOn->availableGeometry().size());
        }
        resize(size.expandedTo(minimumSizeHint()));
    }

    properties_ = new CProperties(*this, platform_, system_, this);
    for (int kind = 0; kind < kKindCount; ++kind) {
        newPages_[static_cast<std::size_t>(kind)] = CollectPage(kind);
    }
    RecreateOutputBox(1);
    BuildPatternMenus();
    SelectSortPattern(kDefaultPatternCommand);

    seeds_ = std::move(start.seeds);
    RefillSeedBox();
    templates_ = std::move(start.templates);

    SInfo& info = start.info;
    if (start.firstRun) {
        // The first current settings file holds what the windows show now.
        SInfo written = info;
        written.settings = CollectSettings(std::string(kCurrentSettingsName));
        files_.SaveFirstInfo(written);
    } else if (ClientPlacesWindows()) {
        move(info.x, info.y);
    }
    startPosition_ = QPoint(info.x, info.y);

    RefillTemplatesBox();
    const int lastTemplate = templatesBox->count() - 2;
    templatesBox->setCurrentIndex(info.templateIndex <= lastTemplate ? info.templateIndex : 0);

    // The other pages first: showing the current settings ends with a run.
    ShowOtherPages(info.otherPages, info.settings);
    ApplySettings(info.settings);
    if (info.propertiesShown) {
        ToggleProperties();
    }
    WatchSettings();
}

void CKestrinDlg::CloseSequence() {
    CloseState state{templates_, outputFontDescription_, {}, seeds_};
    SInfo& info = state.info;
    // The window's frame as the desktop has it now: the widget learns the
    // frame's size only with a later move, so a window closed soon after it
    // was framed would be stored one title bar too low and open that much
    // higher at each start.
    QRect frame = frameGeometry();
    if (const QWindow* native = windowHandle()) {
        frame = native->frameGeometry();
    }
    const QScreen* current = screen();
    const QRect desktop = current != nullptr ? current->virtualGeometry() : QRect();
    info.x = frame.x();
    info.y = frame.y();
    if (!desktop.contains(frame.topLeft())) {
        // Off the desktop: the next start centres the window instead.
        info.x = (desktop.left() + desktop.left() + desktop.width()) / 2 - frame.width() / 2;
        info.y = (desktop.top() + desktop.top() + desktop.height()) / 2 - frame.height() / 2;
    }
    if (!ClientPlacesWindows()) {
        // The desktop placed the window and told it nothing: the position
        // stored for a desktop that lets it choose stays as it was.
        info.x = startPosition_.x();
        info.y = startPosition_.y();
    }
    info.templateIndex = templatesBox->currentIndex();
    info.propertiesShown = propertiesShown_;
    info.settings = CollectSettings(std::string(kCurrentSettingsName));
    info.otherPages = CollectOtherPages(info.settings);
    files_.SaveAtClose(state, *this);
    // The size the user gave the window goes to the program's own settings:
    // info.dat has no field for it.
    programSettings_.mainWindowSize = WindowSize{width(), height()};
    if (const WriteResult written = files_.SaveProgramSettings(programSettings_); !written.Ok()) {
        ReportWriteError(files_.File(kProgramSettingsFile), written.Reason());
    }
}

bool CKestrinDlg::MayDropDatabaseChanges() {
    if (!DatabaseHasUnsavedChanges(database_, storeKey_)) {
        return true;
    }
    return platform_.ShowMessage(this,
                                 QStringLiteral("The password database has changes that are not "
                                                "saved: OK in its window saves them.\n"
                                                "Quit without saving them?"),
                                 kProgramName, MessageIcon::kWarning,
                                 MessageButtons::kOkCancel) == MessageAnswer::kOk;
}

void CKestrinDlg::reject() {
    // A close request ends here too, once it has asked.
    if (closing_ || MayDropDatabaseChanges()) {
        QDialog::reject();
    }
}

void CKestrinDlg::closeEvent(QCloseEvent* event) {
    if (!closing_ && !MayDropDatabaseChanges()) {
        event->ignore();
        return;
    }
    if (!closing_) {
        // A typed text the settings file cannot keep is not changed behind
        // the user's back: they may stay and change it.
        const QString unkept = UnkeptCharacters(TypedSettingsTexts());
        if (!unkept.isEmpty() &&
            platform_.ShowMessage(this,
                                  QStringLiteral("These characters cannot be stored: %1\n"
                                                 "The settings keep each of them as \"?\". "
                                                 "Close anyway?")
                                      .arg(SpacedOut(unkept)),
                                  kProgramName, MessageIcon::kWarning,
                                  MessageButtons::kOkCancel) != MessageAnswer::kOk) {
            event->ignore();
            return;
        }
        closing_ = true;
        CloseSequence();
    }
    QDialog::closeEvent(event);
}

CKestrinDlg::~CKestrinDlg() = default;

}  // namespace parvolo::ui
