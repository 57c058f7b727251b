// The main window's controls: how they are laid out, named for screen
// readers, tipped and wired, and the "+" menus of sort patterns.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>
#include <string_view>
#include <utility>

#include "settings/list_settings.h"
#include "ui/dialog_parts.h"
#include "ui/icons.h"
#include "ui/list_box.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/tool_tip.h"
#include "ui/up_down_box.h"
#include "ui/window_placement.h"
#include "ui/words_page.h"

namespace parvolo::ui {
namespace {

// The width in pixels at which WrapToolTip breaks the tips.
constexpr int kControlToolTipWidth = 150;

// The patterns the "+" menu offers directly.
constexpr std::array<std::string_view, 6> kShortcutPatterns{"%1Aa", "%1aA", "Aa%1",
                                                            "Aa1%", "aA%1", "aA1%"};

// "Courier New", 15 pixels high, light: the Length and Quantity boxes always
// use it, and the output box unless another font was chosen.
QFont FixedFont() {
    QFont font(QStringLiteral("Courier New"));
    // The typewriter hint lets Qt fall back to a fixed-width face where "Courier New" is missing.
    font.setStyleHint(QFont::TypeWriter);
    // A pixel size, so the height is given in pixels rather than in points.
    font.setPixelSize(15);
    font.setWeight(QFont::Light);
    return font;
}

}  // namespace

// Each pointer field gets its widget here. The widgets have no parent until the layout is set on
// the window, which makes them its children. The other methods use these fields, so they need this
// to have run.
void CKestrinDlg::BuildControls() {
    generateButton = new QPushButton(QStringLiteral("&Generate"));
    generateButton->setDefault(true);
    topButton = new QPushButton;
    // The pin is drawn in the button's text colour, also after a change of colour scheme.
    KeepIconInPalette(*topButton,
                      [this](const QPalette& palette) { return PinIcon(topMost_, palette); });
    propertiesButton = new QPushButton(QStringLiteral(">>"));
    outputBox = new ListBox;
    // Copies taken from the box itself go through CopyListText, with its failure check and the
    // secret clipboard.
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
    // With a custom policy, a right-click raises customContextMenuRequested, which is wired to
    // OpenListMenu.
    outputBox->setContextMenuPolicy(Qt::CustomContextMenu);
    templatesBox = new QComboBox;
    seedBox = new QComboBox;
    seedBox->setEditable(true);
    // A typed seed is not added as an entry. CollectRunInputs tells typed text from entries by
    // comparing the text with the selected entry's.
    seedBox->setInsertPolicy(QComboBox::NoInsert);
    KeepTypedText(*seedBox);
    // The first maximum is kMask1's; SetLengthMaximum changes it as the kind changes.
    lengthBox = new UpDownBox(1, MaxLength(kMask1));
    quantityBox = new UpDownBox(1, kMaxQuantity);
    lengthBox->edit->setFont(FixedFont());
    quantityBox->edit->setFont(FixedFont());
    // These are the starting values before anything else fills the boxes.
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
    // A narrow "+" so it fits beside Sort on one row.
    patternButton->setFixedWidth(28);
    // What screen readers call the controls whose face shows a picture,
    // symbols or a value rather than what they are.
    const std::pair<QWidget*, const char*> spokenNames[] = {
        {topButton, "Keep on top"},        {propertiesButton, "Properties window"},
        {patternButton, "Method of sort"}, {outputBox, "List"},
        {templatesBox, "Templates"},       {seedBox, "Seed"},
        {seedBox->lineEdit(), "Seed"},     {strengthLabel, "Strength"},
    };
    // The seed box and its line edit both get the name, since the focus may be on either one.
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
        widget->setToolTip(WrapToolTip(QString::fromLatin1(tip), tipMetrics, kControlToolTipWidth));
    }
    // Here the top button is disabled, and its tip says why.
    if (!ClientPlacesWindows()) {
        // The choice is kept in the settings for a desktop that allows it.
        topButton->setEnabled(false);
        topButton->setToolTip(WrapToolTip(
            QStringLiteral("Keep on top is not available under Wayland: the desktop decides "
                           "which window is on top"),
            tipMetrics, kControlToolTipWidth));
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
    // Clear spans two columns, under both Sort and "+".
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
    // The stretch pushes Data, Save, Print and Font to the bottom of the side column.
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
    // The window is sized while the output box still needs 260×300; the minimum then drops to
    // 120×100. So the window opens large but can be made much smaller.
    resize(sizeHint());
    outputBox->setMinimumSize(120, 100);

    // Tab goes from Generate to Length, then Quantity, then Seed.
    setTabOrder(generateButton, lengthBox);
    setTabOrder(lengthBox, quantityBox);
    setTabOrder(quantityBox, seedBox);

    connect(generateButton, &QPushButton::clicked, this, &CKestrinDlg::OnGenerate);
    connect(topButton, &QPushButton::clicked, this, &CKestrinDlg::ToggleTopMost);
    connect(propertiesButton, &QPushButton::clicked, this, &CKestrinDlg::ToggleProperties);
    // clicked rather than toggled, so only a click by the user triggers a copy. A click that turns
    // the check off still moves the focus to Generate.
    connect(autoCopyCheck, &QCheckBox::clicked, this, &CKestrinDlg::CopyIfAuto);
    connect(excludeCheck, &QCheckBox::clicked, this, &CKestrinDlg::ExcludeClicked);
    connect(alignButton, &QPushButton::clicked, this, &CKestrinDlg::Align);
    connect(sortButton, &QPushButton::clicked, this, &CKestrinDlg::SortCommand);
    connect(patternButton, &QPushButton::clicked, this, &CKestrinDlg::OpenPatternMenu);
    connect(shuffleButton, &QPushButton::clicked, this, &CKestrinDlg::Shuffle);
    // Clear empties the box directly. failure_ stays, but ShowsFailure turns false because the
    // empty text no longer ends with it.
    connect(clearButton, &QPushButton::clicked, outputBox, &QPlainTextEdit::clear);
    connect(outputBox, &QWidget::customContextMenuRequested, this, &CKestrinDlg::OpenListMenu);
    connect(dataButton, &QPushButton::clicked, this, &CKestrinDlg::OpenDatabase);
    connect(saveButton, &QPushButton::clicked, this, &CKestrinDlg::SaveList);
    connect(printButton, &QPushButton::clicked, this, &CKestrinDlg::PrintList);
    connect(fontButton, &QPushButton::clicked, this, &CKestrinDlg::ChooseOutputFont);
    // activated fires on every choice by the user, also of the entry already selected, so choosing
    // an "Edit..." entry again reopens its editor.
    connect(templatesBox, &QComboBox::activated, this, &CKestrinDlg::ChooseTemplate);
    connect(seedBox, &QComboBox::activated, this, &CKestrinDlg::ChooseSeed);
    // F1 in every window of the program that takes keys (not in a modal
    // dialog, which holds the others back).
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // The shortcut works in every window of the application, not only while this one has the
    // focus.
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &CKestrinDlg::OpenHelp);
}

void CKestrinDlg::BuildPatternMenus() {
    // Each entry is checkable and carries its command in data(). SelectSortPattern and
    // OpenPatternMenu read it back from there.
    const auto addPattern = [](QMenu* menu, int command) {
        const std::string_view label = PatternLabel(command);
        QAction* action = menu->addAction(
            QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
        action->setData(command);
        action->setCheckable(true);
    };
    patternMenu = new QMenu(this);
    for (const std::string_view label : kShortcutPatterns) {
        // Each shortcut label must be a known pattern, because value() throws on an empty result.
        // These commands also appear in the group menus, so one command can have two entries.
        addPattern(patternMenu, PatternCommand(PatternIndex(label).value()));
    }
    QMenu* all = patternMenu->addMenu(QStringLiteral("All"));
    // Group g holds the commands for indices g*kPatternGroupSize up to
    // g*kPatternGroupSize+kPatternGroupSize-1. For example, group 2 with i = 1 gives the index
    // 2*kPatternGroupSize+1.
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
    // The pattern changes only when both the command and the current pattern are pattern commands.
    // Otherwise the marks are just redrawn for the pattern as it is.
    if (IsPatternCommand(command) && IsPatternCommand(sortPattern_)) {
        sortPattern_ = command;
    }
    // Every mark follows the current pattern. This also puts back the mark
    // that a click on the current pattern took away: the menu flips a
    // checkable entry on every click.
    const auto mark = [this](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            // Entries that open a submenu, such as "All" and the groups, are skipped. A command
            // that is both a shortcut and in a group gets both of its entries checked.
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
    // sorted_ is cleared first, so SortCommand sorts by the new pattern instead of reversing the
    // list.
    sorted_ = false;
    SelectSortPattern(command);
    SortCommand();
}

void CKestrinDlg::OpenPatternMenu() {
    // The menu opens at the mouse pointer. A dismissed menu returns null, and nothing changes.
    if (const QAction* chosen = platform_.PopUpMenu(*patternMenu, QCursor::pos())) {
        ChoosePattern(chosen->data().toInt());
    }
}

// Only children that exist at the time of the call get connected, so this must run after the
// Properties window and the controls are built.
void CKestrinDlg::WatchSettings() {
    // Every control of the Properties window shapes a run, and these of the
    // main window.
    const auto watch = [this](QWidget* root) {
        for (auto* edit : root->findChildren<QLineEdit*>()) {
            connect(edit, &QLineEdit::textChanged, this, &CKestrinDlg::SettingsChanged);
        }
        for (auto* edit : root->findChildren<QPlainTextEdit*>()) {
            // The list box is excluded should it be among the children: its text is the list, not
            // a setting.
            if (edit != outputBox) {
                connect(edit, &QPlainTextEdit::textChanged, this, &CKestrinDlg::SettingsChanged);
            }
        }
        for (auto* button : root->findChildren<QAbstractButton*>()) {
            // Only checkable buttons are watched; plain push buttons hold no setting.
            if (button->isCheckable()) {
                connect(button, &QAbstractButton::toggled, this, &CKestrinDlg::SettingsChanged);
            }
        }
        for (auto* box : root->findChildren<QComboBox*>()) {
            connect(box, &QComboBox::currentIndexChanged, this, &CKestrinDlg::SettingsChanged);
        }
    };
    watch(properties_);
    // A change of tab changes the kind of list a run makes.
    connect(properties_->tabs, &QTabWidget::currentChanged, this, &CKestrinDlg::SettingsChanged);
    // A change to the word list raises no control signal, so the words page's own signal is
    // watched.
    connect(&properties_->Words(), &CWords::ListChanged, this, &CKestrinDlg::SettingsChanged);
    // Watching these boxes reaches their line edits, so typing into Length, Quantity or Seed is
    // seen.
    for (QWidget* control : {static_cast<QWidget*>(lengthBox), static_cast<QWidget*>(quantityBox),
                             static_cast<QWidget*>(seedBox)}) {
        watch(control);
    }
    // The seed box is watched both through its edit and through its index. Several signals in one
    // event still lead to a single refresh.
    connect(seedBox, &QComboBox::currentIndexChanged, this, &CKestrinDlg::SettingsChanged);
    // Of the three checks, only Exclude is watched here; Adding to previous and Auto copy are not.
    connect(excludeCheck, &QCheckBox::toggled, this, &CKestrinDlg::SettingsChanged);
}

}  // namespace parvolo::ui
