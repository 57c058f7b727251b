#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/list_ops.h"
#include "core/random_source.h"
#include "settings/settings.h"
#include "settings/window_run.h"
#include "store/archive.h"
#include "store/data_files.h"
#include "store/database_records.h"
#include "store/font_store.h"
#include "store/seed_store.h"
#include "store/store_reporter.h"
#include "store/template_store.h"
#include "ui/list_box.h"
#include "ui/main_window_link.h"
#include "ui/platform.h"
#include "ui/secret_clipboard.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace parvolo::ui {

class CProperties;
class UpDownBox;

// The main window: the output box with the list, what shapes the next run,
// and what reorders the list. The program lives as long as it does: it reads
// the data files in `dataDirectory` when it opens and writes them when it is
// closed (not when it is left with Escape).
class CKestrinDlg : public QDialog, public MainWindowLink, public StoreReporter {
    Q_OBJECT

  public:
    // A second of the clipboard's clearing delay lasts `clipboardSecond`.
    CKestrinDlg(Platform& platform, std::filesystem::path dataDirectory,
                StoreKey storeKey = StoreKey(),
                std::chrono::milliseconds clipboardSecond = std::chrono::seconds(1),
                QWidget* parent = nullptr);
    ~CKestrinDlg() override;

    // Shows `record` in the windows and ends with one run.
    void ApplySettings(const SAll& record);
    // The current settings, from the windows, under `name`.
    [[nodiscard]] SAll CollectSettings(const std::string& name);
    // Each page of a kind other than `current`'s whose settings differ from
    // what a new page shows, under `current`'s main options.
    [[nodiscard]] PageList CollectOtherPages(const SAll& current);
    // The texts typed into the windows that the current settings keep: the
    // seed box and the texts of the selected Properties page.
    [[nodiscard]] QStringList TypedSettingsTexts() const;
    // The current settings under `name` for a new template, or nothing when
    // a typed text cannot be kept (the user has been told, over `asking`).
    [[nodiscard]] std::optional<SAll> CollectTemplate(const std::string& name, QWidget* asking);
    // What a close request does: write the data files, then end. A file
    // that cannot be written is told in a message box.
    void CloseSequence();
    void ChooseTemplate(int index);
    void ChooseSeed(int index);

    [[nodiscard]] const TemplateList& Templates() const { return templates_; }
    [[nodiscard]] const SeedList& Seeds() const { return seeds_; }
    [[nodiscard]] const QFont& OutputFont() const { return outputFont_; }
    // The font the user chose for the list; only what the font file keeps
    // of it (face, height, weight, italic, underline, strike-out) is used.
    void SetOutputFont(const QFont& font);
    [[nodiscard]] bool PropertiesShown() const { return propertiesShown_; }

    // Escape: the program ends without writing its state, but not over
    // database changes the user has not agreed to drop.
    void reject() override;

    // A press of Generate.
    void OnGenerate();
    // Sort, or reverse a list that Sort already sorted.
    void SortCommand();
    void Shuffle();
    void Align();
    void ToggleTopMost();
    // Makes a pattern command (10...33) the current sort pattern and moves
    // the check marks in the pattern menus.
    void SelectSortPattern(int command);
    // The pattern menu's choice: that pattern, and sort by it at once.
    void ChoosePattern(int command);
    // F1 and Help: the manual.
    void OpenHelp();
    // How long a copy stays on the clipboard (zero: never cleared), written
    // to the program's settings file at once.
    void ChooseClipboardClearDelay(std::chrono::seconds delay);
    [[nodiscard]] std::chrono::seconds ClipboardClearDelay() const {
        return clipboard_.ClearDelay();
    }
    void PlaceProperties();
    // Save: the list into a text file, with a separator of the user's choice.
    void SaveList();
    // Data: the password database window.
    void OpenDatabase();
    // Print: the list on one page. Font: the font of the list.
    void PrintList();
    void ChooseOutputFont();

    // Everything a run reads from the windows.
    [[nodiscard]] RunInputs CollectRunInputs() const;
    // The output box's text as the engine sees it.
    [[nodiscard]] std::string OutputText() const;
    void ShowOutput(const std::string& text);

    [[nodiscard]] int SortPattern() const { return sortPattern_; }
    [[nodiscard]] int AlignState() const { return alignState_; }
    [[nodiscard]] bool Sorted() const { return sorted_; }
    [[nodiscard]] bool TopMost() const { return topMost_; }
    [[nodiscard]] const RunState& State() const { return state_; }
    [[nodiscard]] CProperties& Properties() { return *properties_; }

    // MainWindowLink
    void SetLengthEnabled(bool enabled) override;
    void SetLengthMaximum(int maximum) override;
    [[nodiscard]] int Length() const override { return state_.length; }
    void ToggleProperties() override;
    void ZeroPointClicked(bool on) override;
    void NewTemplate() override;

    // StoreReporter: a message box.
    void ReportReadError(const std::string& message) override;
    void ReportWriteError(const std::filesystem::path& path, const std::string& reason) override;

    QPushButton* generateButton;
    QPushButton* topButton;
    QPushButton* propertiesButton;
    ListBox* outputBox;
    // Under the list: the strength of the settings of the last run.
    QLabel* strengthLabel;
    QComboBox* templatesBox;
    QComboBox* seedBox;
    UpDownBox* lengthBox;
    UpDownBox* quantityBox;
    QCheckBox* excludeCheck;
    QCheckBox* addCheck;
    QCheckBox* autoCopyCheck;
    QPushButton* alignButton;
    QPushButton* sortButton;
    QPushButton* patternButton;
    QPushButton* shuffleButton;
    QPushButton* clearButton;
    QPushButton* dataButton;
    QPushButton* saveButton;
    QPushButton* printButton;
    QPushButton* fontButton;
    // The "+" menu: six shortcuts and "All" with the four group menus.
    QMenu* patternMenu;
    std::array<QMenu*, 4> groupMenus{};

    // Whether the output box shows the message of a run that made no list
    // (at its end, after an earlier list with Adding to previous): such a
    // message is no password and is never copied.
    [[nodiscard]] bool ShowsFailure() const;

  protected:
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // One page's part of the settings, as a record of its kind.
    [[nodiscard]] SAll CollectPage(int kind);
    // Shows kept pages on theirs, but for the page of `current`'s kind.
    void ShowOtherPages(const PageList& pages, const SAll& current);
    void ShowOutputFont(const FontDescription& font);
    void StartUp();
    void RefillTemplatesBox();
    void RefillSeedBox();
    // The lists are written as soon as they change, not only at the close:
    // leaving with Escape must not lose them. A failure is told at once.
    void SaveTemplatesNow();
    void SaveSeedsNow();
    void BuildControls();
    void BuildPatternMenus();
    void RecreateOutputBox(int alignment);
    void CopyIfAuto();
    // Every copy of the list's text goes here: a secret, cleared in time.
    void CopyListText(const QString& text);

    void ShowStrength(const std::string& text);
    // The strength line follows the settings as they change: asked for by
    // every control that shapes a run, worked out once the changes of one
    // event are all made.
    void WatchSettings();
    void SettingsChanged();
    void RefreshStrength();
    // A length or quantity a run could not take is replaced in its box by
    // the one it used, so that it is said once.
    void ShowUsedSizes();
    void ExcludeClicked();
    void OpenPatternMenu();
    // The output box's context menu at `position`, in its viewport.
    void OpenListMenu(const QPoint& position);
    void ShowAbout();
    // True when the database has no changes its file lacks, or the user
    // agrees to drop them.
    [[nodiscard]] bool MayDropDatabaseChanges();

    Platform& platform_;
    StoreKey storeKey_;
    DataFiles files_;
    SecretClipboard clipboard_;
    ProgramSettings programSettings_;
    // Read the first time the database window opens, then kept for the run.
    DatabaseSession database_;
    TemplateList templates_;
    SeedList seeds_;
    // As read from the font file (or chosen since): written back as it
    // came, also the fields that mean nothing to this toolkit.
    FontDescription outputFontDescription_;
    QFont outputFont_;
    bool closing_ = false;
    // The message the last run showed in place of a list, if it failed.
    std::optional<QString> failure_;
    Lcg seeded_;
    SystemRandom system_;
    RandomSources sources_{seeded_, system_};
    CProperties* properties_ = nullptr;
    // What each page showed when it was new: a page is kept across restarts
    // only where it differs.
    std::array<SAll, kKindCount> newPages_;
    RunState state_;
    // What the list shown was made with; none before the first run.
    std::optional<RunInputs> lastRunInputs_;
    RunState lastRunState_;
    bool strengthPending_ = false;
    int alignState_ = 0;
    int sortPattern_ = kDefaultPatternCommand;
    bool sorted_ = false;
    bool topMost_ = false;
    // Where the window was placed at the start, as stored.
    QPoint startPosition_;
    bool propertiesShown_ = false;
};

}  // namespace parvolo::ui
