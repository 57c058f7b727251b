#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <memory>
#include <optional>

#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/strength.h"
#include "settings/list_settings.h"
#include "store/database_unsaved.h"
#include "store/files.h"
#include "store/font_store.h"
#include "store/info_store.h"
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
#include "ui/tool_tip.h"
#include "ui/up_down_box.h"
#include "ui/window_placement.h"
#include "ui/words_page.h"

namespace parvolo::ui {
namespace {

constexpr int kToolTipWidth = 150;

// The patterns the "+" menu offers directly.
constexpr std::array<std::string_view, 6> kShortcutPatterns{"%1Aa", "%1aA", "Aa%1",
                                                            "Aa1%", "aA%1", "aA1%"};

// "Courier New", 15 pixels high, light: the Length and Quantity boxes always
// use it, and the output box unless another font was chosen.
QFont FixedFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(15);
    font.setWeight(QFont::Light);
    return font;
}

}  // namespace

CKestrinDlg::CKestrinDlg(Platform& platform, std::filesystem::path dataDirectory, StoreKey storeKey,
                         std::chrono::milliseconds clipboardSecond, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      storeKey_(storeKey),
      files_(std::move(dataDirectory), storeKey),
      clipboard_(platform, clipboardSecond) {
    setWindowTitle(kProgramName);
    setWindowIcon(AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    StartUp();
}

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
    for (int kind = kNumber; kind <= kWords; ++kind) {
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
    } else {
        move(info.x, info.y);
    }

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

void CKestrinDlg::RefillSeedBox() {
    seedBox->clear();
    seedBox->addItem(FromBytes(kRandomSeedEntry));
    for (const std::string& seed : seeds_) {
        seedBox->addItem(FromBytes(seed));
    }
    seedBox->addItem(QStringLiteral("Edit seed..."));
    seedBox->setCurrentIndex(0);
}

void CKestrinDlg::RefillTemplatesBox() {
    templatesBox->clear();
    for (const SAll& record : templates_) {
        templatesBox->addItem(FromBytes(record.main.name));
    }
    templatesBox->addItem(QStringLiteral("Edit template..."));
}

void CKestrinDlg::ChooseTemplate(int index) {
    if (index == templatesBox->count() - 1) {
        CEditTmp editor(
            platform_, templates_,
            [this](const std::string& name, QWidget* asking) {
                return CollectTemplate(name, asking);
            },
            this);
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
    generateButton->setFocus();
}

void CKestrinDlg::ChooseSeed(int index) {
    if (index != seedBox->count() - 1) {
        return;  // the next run reads the choice
    }
    CSeedDlg editor(
        platform_, seeds_, [this] { SaveSeedsNow(); }, this);
    if (platform_.RunModal(editor) == QDialog::Accepted) {
        RefillSeedBox();
    }
    seedBox->setCurrentIndex(0);
}

void CKestrinDlg::NewTemplate() {
    CNewTmp dialog(
        platform_, templates_,
        [this](const std::string& name, QWidget* asking) { return CollectTemplate(name, asking); },
        properties_);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
        RefillTemplatesBox();
        templatesBox->setCurrentIndex(0);
        SaveTemplatesNow();
    }
}

void CKestrinDlg::SaveTemplatesNow() {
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

void CKestrinDlg::ShowOutputFont(const FontDescription& font) {
    outputFontDescription_ = font;
    outputFont_ = ToQFont(font);
    if (outputBox != nullptr) {
        outputBox->setFont(outputFont_);
    }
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

QStringList CKestrinDlg::TypedSettingsTexts() const {
    QStringList texts{seedBox->currentText()};
    if (const SettingsPage* page = properties_->Page(properties_->Kind())) {
        texts.append(page->TypedTexts());
    }
    return texts;
}

std::optional<SAll> CKestrinDlg::CollectTemplate(const std::string& name, QWidget* asking) {
    if (!CanKeepTexts(platform_, asking, TypedSettingsTexts())) {
        return std::nullopt;
    }
    return CollectSettings(name);
}

void CKestrinDlg::BuildControls() {
    generateButton = new QPushButton(QStringLiteral("&Generate"));
    generateButton->setDefault(true);
    topButton = new QPushButton;
    // The pin is drawn in the button's text colour, also after a change of colour scheme.
    KeepIconInPalette(*topButton,
                      [this](const QPalette& palette) { return PinIcon(topMost_, palette); });
    propertiesButton = new QPushButton(QStringLiteral(">>"));
    outputBox = new ListBox;
    outputBox->SetCopy([this](const QString& text) { CopyListText(text); });
    outputBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The size the window opens at the first time; the user may make it
    // smaller or larger from there.
    outputBox->setMinimumSize(260, 300);
    // Tab moves on to the next control, as everywhere else in the window.
    outputBox->setTabChangesFocus(true);
    strengthLabel = new QLabel;
    strengthLabel->setWordWrap(true);
    strengthLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for a custom seed's note too: the window keeps its size from run to run.
    strengthLabel->setMinimumHeight(3 * strengthLabel->fontMetrics().lineSpacing());
    outputBox->setContextMenuPolicy(Qt::CustomContextMenu);
    templatesBox = new QComboBox;
    seedBox = new QComboBox;
    seedBox->setEditable(true);
    seedBox->setInsertPolicy(QComboBox::NoInsert);
    KeepTypedText(*seedBox);
    lengthBox = new UpDownBox(1, MaxLength(kMask1));
    quantityBox = new UpDownBox(1, kMaxQuantity);
    lengthBox->edit->setFont(FixedFont());
    quantityBox->edit->setFont(FixedFont());
    lengthBox->SetText(QStringLiteral("10"));
    quantityBox->SetText(QStringLiteral("15"));
    excludeCheck = new QCheckBox(QStringLiteral(" Exclude dublicate"));
    addCheck = new QCheckBox(QStringLiteral(" Adding to previous"));
    autoCopyCheck = new QCheckBox(QStringLiteral(" Auto copy to clipboard"));
    alignButton = new QPushButton(QStringLiteral("&Align"));
    sortButton = new QPushButton(QStringLiteral("&Sort"));
    patternButton = new QPushButton(QStringLiteral("+"));
    shuffleButton = new QPushButton(QStringLiteral("S&huffle"));
    clearButton = new QPushButton(QStringLiteral("&Clear"));
    dataButton = new QPushButton(QStringLiteral("&Data"));
    saveButton = new QPushButton(QStringLiteral("Sa&ve"));
    printButton = new QPushButton(QStringLiteral("&Print"));
    fontButton = new QPushButton(QStringLiteral("&Font"));
    patternButton->setFixedWidth(28);
    // What screen readers call the controls whose face shows a picture,
    // symbols or a value rather than what they are.
    const std::pair<QWidget*, const char*> spokenNames[] = {
        {topButton, "Keep on top"},        {propertiesButton, "Properties window"},
        {patternButton, "Method of sort"}, {outputBox, "List"},
        {templatesBox, "Templates"},       {seedBox, "Seed"},
        {seedBox->lineEdit(), "Seed"},     {strengthLabel, "Strength"},
    };
    for (const auto& [widget, name] : spokenNames) {
        widget->setAccessibleName(QString::fromLatin1(name));
    }
    lengthBox->SetName(QStringLiteral("Length"));
    quantityBox->SetName(QStringLiteral("Quantity"));

    // Long tips wrap at 150 pixels.
    const QFontMetrics tipMetrics(QToolTip::font());
    const std::pair<QWidget*, const char*> tips[] = {
        {templatesBox, "Templates"},
        {topButton, "Top / Non-top toggle"},
        {seedBox, "Custom seed"},
        {generateButton, "Generate random numbers, passwords (Enter)"},
        {propertiesButton, "Properties window"},
        {dataButton, "Database of passwords"},
        {saveButton, "Save all"},
        {printButton, "Print all"},
        {fontButton, "Change font"},
        {alignButton, "Align (left,center,right)"},
        {sortButton, "Sort / Reverse sort"},
        {shuffleButton, "Shuffle"},
        {patternButton, "Method of sort"},
    };
    for (const auto& [widget, tip] : tips) {
        widget->setToolTip(WrapToolTip(QString::fromLatin1(tip), tipMetrics, kToolTipWidth));
    }

    auto* top = new QHBoxLayout;
    top->addWidget(topButton);
    top->addWidget(templatesBox, 1);
    top->addWidget(propertiesButton);

    auto* sizes = new QGridLayout;
    auto* lengthLabel = new QLabel(QStringLiteral("Length"));
    auto* quantityLabel = new QLabel(QStringLiteral("Quantity"));
    lengthLabel->setBuddy(lengthBox);
    quantityLabel->setBuddy(quantityBox);
    sizes->addWidget(lengthLabel, 0, 0);
    sizes->addWidget(lengthBox, 0, 1);
    sizes->addWidget(quantityLabel, 1, 0);
    sizes->addWidget(quantityBox, 1, 1);

    auto* shaping = new QGridLayout;
    shaping->addWidget(alignButton, 0, 0);
    shaping->addWidget(sortButton, 0, 1);
    shaping->addWidget(patternButton, 0, 2);
    shaping->addWidget(shuffleButton, 1, 0);
    shaping->addWidget(clearButton, 1, 1, 1, 2);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* output = new QGridLayout;
    output->addWidget(dataButton, 0, 0);
    output->addWidget(saveButton, 0, 1);
    output->addWidget(printButton, 1, 0);
    output->addWidget(fontButton, 1, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(generateButton);
    side->addLayout(sizes);
    side->addWidget(seedBox);
    side->addWidget(excludeCheck);
    side->addWidget(addCheck);
    side->addWidget(autoCopyCheck);
    side->addLayout(shaping);
    side->addStretch();
    side->addWidget(line);
    side->addLayout(output);

    auto* list = new QVBoxLayout;
    list->addWidget(outputBox, 1);
    list->addWidget(strengthLabel);
    auto* body = new QHBoxLayout;
    body->addLayout(list, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(sizeHint());
    outputBox->setMinimumSize(120, 100);

    setTabOrder(generateButton, lengthBox);
    setTabOrder(lengthBox, quantityBox);
    setTabOrder(quantityBox, seedBox);

    connect(generateButton, &QPushButton::clicked, this, &CKestrinDlg::OnGenerate);
    connect(topButton, &QPushButton::clicked, this, &CKestrinDlg::ToggleTopMost);
    connect(propertiesButton, &QPushButton::clicked, this, &CKestrinDlg::ToggleProperties);
    connect(autoCopyCheck, &QCheckBox::clicked, this, &CKestrinDlg::CopyIfAuto);
    connect(excludeCheck, &QCheckBox::clicked, this, &CKestrinDlg::ExcludeClicked);
    connect(alignButton, &QPushButton::clicked, this, &CKestrinDlg::Align);
    connect(sortButton, &QPushButton::clicked, this, &CKestrinDlg::SortCommand);
    connect(patternButton, &QPushButton::clicked, this, &CKestrinDlg::OpenPatternMenu);
    connect(shuffleButton, &QPushButton::clicked, this, &CKestrinDlg::Shuffle);
    connect(clearButton, &QPushButton::clicked, outputBox, &QPlainTextEdit::clear);
    connect(outputBox, &QWidget::customContextMenuRequested, this, &CKestrinDlg::OpenListMenu);
    connect(dataButton, &QPushButton::clicked, this, &CKestrinDlg::OpenDatabase);
    connect(saveButton, &QPushButton::clicked, this, &CKestrinDlg::SaveList);
    connect(printButton, &QPushButton::clicked, this, &CKestrinDlg::PrintList);
    connect(fontButton, &QPushButton::clicked, this, &CKestrinDlg::ChooseOutputFont);
    connect(templatesBox, &QComboBox::activated, this, &CKestrinDlg::ChooseTemplate);
    connect(seedBox, &QComboBox::activated, this, &CKestrinDlg::ChooseSeed);
    // F1 in every window of the program that takes keys (not in a modal
    // dialog, which holds the others back).
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &CKestrinDlg::OpenHelp);
}

void CKestrinDlg::BuildPatternMenus() {
    const auto addPattern = [](QMenu* menu, int command) {
        const std::string_view label = PatternLabel(command);
        QAction* action = menu->addAction(
            QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
        action->setData(command);
        action->setCheckable(true);
    };
    patternMenu = new QMenu(this);
    for (const std::string_view label : kShortcutPatterns) {
        addPattern(patternMenu, PatternCommand(PatternIndex(label).value()));
    }
    QMenu* all = patternMenu->addMenu(QStringLiteral("All"));
    const std::array<const char*, 4> titles{"%...", "1...", "A...", "a..."};
    for (std::size_t group = 0; group < groupMenus.size(); ++group) {
        groupMenus[group] = all->addMenu(QString::fromLatin1(titles[group]));
        for (int i = 0; i < kPatternGroupSize; ++i) {
            addPattern(groupMenus[group],
                       PatternCommand(static_cast<int>(group) * kPatternGroupSize + i));
        }
    }
}

void CKestrinDlg::SelectSortPattern(int command) {
    if (IsPatternCommand(command) && IsPatternCommand(sortPattern_)) {
        sortPattern_ = command;
    }
    // Every mark follows the current pattern. This also puts back the mark
    // that a click on the current pattern took away: the menu flips a
    // checkable entry on every click.
    const auto mark = [this](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu() == nullptr && action->isCheckable()) {
                action->setChecked(action->data().toInt() == sortPattern_);
            }
        }
    };
    mark(patternMenu);
    for (QMenu* group : groupMenus) {
        mark(group);
    }
}

void CKestrinDlg::ChoosePattern(int command) {
    sorted_ = false;
    SelectSortPattern(command);
    SortCommand();
}

void CKestrinDlg::OpenPatternMenu() {
    if (const QAction* chosen = platform_.PopUpMenu(*patternMenu, QCursor::pos())) {
        ChoosePattern(chosen->data().toInt());
    }
}

RunInputs CKestrinDlg::CollectRunInputs() const {
    RunInputs in;
    in.lengthText = ToBytes(lengthBox->Text());
    in.quantityText = ToBytes(quantityBox->Text());
    const QString seedText = seedBox->currentText();
    int seedIndex = seedBox->currentIndex();
    if (seedIndex >= 0 && seedBox->itemText(seedIndex) != seedText) {
        seedIndex = -1;  // a typed text, not an entry
    }
    in.seed = {seedIndex, seedText.toUtf8().toStdString()};
    in.excludeDuplicates = excludeCheck->isChecked();
    in.addToPrevious = addCheck->isChecked();
    in.autoCopy = autoCopyCheck->isChecked();
    in.previousOutput = OutputText();
    in.kind = properties_->Kind();
    for (int kind = kNumber; kind <= kWords; ++kind) {
        properties_->Page(kind)->FillRunInputs(in);
    }
    return in;
}

std::string CKestrinDlg::OutputText() const {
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
    state_ = outcome.state;
    lastRunInputs_ = inputs;
    lastRunInputs_->previousOutput.clear();
    lastRunState_ = state_;
    ShowStrength(StrengthText(StrengthOf(inputs, state_)));
    for (const std::string_view message : outcome.messages) {
        platform_.ShowMessage(this, FromBytes(message), kProgramName, MessageIcon::kWarning,
                              MessageButtons::kOk);
    }
    if (outcome.lengthBoxText) {
        lengthBox->SetText(FromBytes(*outcome.lengthBoxText));
    }
    ShowUsedSizes();
    ShowOutput(outcome.output);
    failure_.reset();
    if (outcome.failure) {
        failure_ = FromBytes(*outcome.failure);
    }
    if (outcome.caretToEnd) {
        outputBox->moveCursor(QTextCursor::End);
        outputBox->ensureCursorVisible();
    }
    if (outcome.refusedMaskPosition) {
        properties_->Mask2().SelectRefused(*outcome.refusedMaskPosition);
    }
    CopyIfAuto();
    if (outcome.upperLimitText) {
        properties_->Number().ShowUpperLimit(FromBytes(*outcome.upperLimitText));
    }
    sorted_ = false;
}

void CKestrinDlg::ShowUsedSizes() {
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

void CKestrinDlg::WatchSettings() {
    // Every control of the Properties window shapes a run, and these of the
    // main window.
    const auto watch = [this](QWidget* root) {
        for (auto* edit : root->findChildren<QLineEdit*>()) {
            connect(edit, &QLineEdit::textChanged, this, &CKestrinDlg::SettingsChanged);
        }
        for (auto* edit : root->findChildren<QPlainTextEdit*>()) {
            if (edit != outputBox) {
                connect(edit, &QPlainTextEdit::textChanged, this, &CKestrinDlg::SettingsChanged);
            }
        }
        for (auto* button : root->findChildren<QAbstractButton*>()) {
            if (button->isCheckable()) {
                connect(button, &QAbstractButton::toggled, this, &CKestrinDlg::SettingsChanged);
            }
        }
        for (auto* box : root->findChildren<QComboBox*>()) {
            connect(box, &QComboBox::currentIndexChanged, this, &CKestrinDlg::SettingsChanged);
        }
    };
    watch(properties_);
    connect(properties_->tabs, &QTabWidget::currentChanged, this, &CKestrinDlg::SettingsChanged);
    connect(&properties_->Words(), &CWords::ListChanged, this, &CKestrinDlg::SettingsChanged);
    for (QWidget* control : {static_cast<QWidget*>(lengthBox), static_cast<QWidget*>(quantityBox),
                             static_cast<QWidget*>(seedBox)}) {
        watch(control);
    }
    connect(seedBox, &QComboBox::currentIndexChanged, this, &CKestrinDlg::SettingsChanged);
    connect(excludeCheck, &QCheckBox::toggled, this, &CKestrinDlg::SettingsChanged);
}

void CKestrinDlg::SettingsChanged() {
    if (strengthPending_) {
        return;
    }
    strengthPending_ = true;
    QTimer::singleShot(0, this, &CKestrinDlg::RefreshStrength);
}

void CKestrinDlg::RefreshStrength() {
    strengthPending_ = false;
    RunInputs inputs = CollectRunInputs();
    inputs.previousOutput.clear();
    // The length and quantity as the next run would take them, without its messages.
    RunState next = state_;
    static_cast<void>(ReadRunParameters(inputs, next));
    std::string text = StrengthText(StrengthOf(inputs, next));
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
    if (autoCopyCheck->isChecked() && !ShowsFailure()) {
        // The whole list goes to the clipboard; it is not left selected,
        // which would show it highlighted while the focus is elsewhere.
        clipboard_.Copy(BoxText(*outputBox));
    }
    generateButton->setFocus();
}

bool CKestrinDlg::ShowsFailure() const {
    return failure_ && !failure_->isEmpty() && BoxText(*outputBox).endsWith(*failure_);
}

void CKestrinDlg::CopyListText(const QString& text) {
    if (ShowsFailure() && text.contains(*failure_)) {
        return;
    }
    clipboard_.Copy(text);
}

void CKestrinDlg::SortCommand() {
    std::string text = OutputText();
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
    ShowOutput(ShuffleList(OutputText(), sources_, RunSeed{}));
    CopyIfAuto();
    sorted_ = false;
}

void CKestrinDlg::ExcludeClicked() {
    if (excludeCheck->isChecked()) {
        ShowOutput(ExcludeDuplicates(OutputText()));
    }
}

void CKestrinDlg::ZeroPointClicked(bool on) {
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
        RecreateOutputBox(alignState_);
        alignState_ = (alignState_ + 1) % 3;
    }
}

void CKestrinDlg::ToggleTopMost() {
    topMost_ = !topMost_;
    topButton->setIcon(PinIcon(topMost_, topButton->palette()));
    SetStaysOnTop(*this, topMost_);
    show();
}

void CKestrinDlg::ToggleProperties() {
    if (!propertiesShown_) {
        if (const QScreen* shownOn = screen()) {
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
    PlaceProperties();
}

void CKestrinDlg::SetLengthEnabled(bool enabled) {
    lengthBox->setEnabled(enabled);
}

void CKestrinDlg::SetLengthMaximum(int maximum) {
    lengthBox->SetRange(1, maximum);
}

void CKestrinDlg::OpenHelp() {
    OpenManual(platform_, this);
}

void CKestrinDlg::OpenDatabase() {
    if (!OpenDatabaseSession(platform_, this, database_, files_, *this)) {
        return;
    }
    CData dialog(platform_, clipboard_, database_, files_, *this, this);
    platform_.RunModal(dialog);
}

void CKestrinDlg::SaveList() {
    CSave dialog(OutputText(), this);
    if (platform_.RunModal(dialog) == QDialog::Accepted) {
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
    if (const WriteResult written = files_.SaveProgramSettings(programSettings_); !written.Ok()) {
        ReportWriteError(files_.File(kProgramSettingsFile), written.Reason());
    }
}

void CKestrinDlg::OpenListMenu(const QPoint& position) {
    // Copy item comes first: a double-click stops at special characters, so
    // it rarely selects a whole item. The box's own entries follow.
    const std::unique_ptr<QMenu> menu(outputBox->CreateMenu(position));
    const QString item = ItemAt(*outputBox, position);
    auto* copyItem = new QAction(QStringLiteral("Copy &item"), menu.get());
    // A run's message in place of a list is no item.
    copyItem->setEnabled(!item.isEmpty() && !(ShowsFailure() && item == *failure_));
    if (ShowsFailure() && outputBox->SelectedText().contains(*failure_)) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-copy") ||
                action->objectName() == QLatin1String("edit-cut")) {
                action->setEnabled(false);
            }
        }
    }
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, copyItem);
    menu->insertSeparator(first);
    menu->addSeparator();
    AddClearDelayMenu(*menu, clipboard_.ClearDelay());
    QAction* chosen = platform_.PopUpMenu(*menu, outputBox->viewport()->mapToGlobal(position));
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
