/*
 * Builds the Words page: a word count box, a separator choice with a typed field, a case choice,
 * and the word list shown by name and size. The current list lives in list_ as a file path with
 * either its words or a failure. The empty List, with null words, stands for the built-in list.
 * LoadSettings and SaveSettings move the controls to and from a stored record, and FillRunInputs
 * hands the same values and the list to a run.
 */
#include "ui/words_page.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "core/words.h"
#include "store/word_list_file.h"
#include "ui/kept_text.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

// Pairs the text shown in the separator box with the separator it stands for. "Blank" and "None"
// are shown in place of a space and of the empty separator.
struct SeparatorChoice {
    const char* shown;
    std::string_view separator;
};
// The choices of the separator box; a separator not among them is typed.
constexpr std::array<SeparatorChoice, 5> kSeparators{{
    {"-", "-"},
    {".", "."},
    {"_", "_"},
    {"Blank", " "},
    {"None", ""},
}};
// Index of the "Typed:" item, which is added after every fixed choice: 5, one past the last of
// kSeparators.
constexpr int kTypedSeparator = static_cast<int>(kSeparators.size());

// Names the list for the label. A file is named by its path decoded from the file system's bytes,
// and the empty path by the built-in list's name. The count follows, as in "words.txt (3 words)".
QString ListShown(const std::string& file, std::size_t words) {
    const QString name = file.empty() ? QStringLiteral("EFF large word list")
                                      : QFile::decodeName(QByteArray::fromStdString(file));
    return QStringLiteral("%1 (%2 words)").arg(name).arg(words);
}

}  // namespace

CWords::CWords(Platform& platform, QWidget* parent)
    : QWidget(parent),
      countBox(new UpDownBox(kMinWords, kMaxWords, this)),
      separatorBox(new QComboBox(this)),
      typedSeparator(new QLineEdit(this)),
      caseBox(new QComboBox(this)),
      listLabel(new QLabel(this)),
      chooseButton(new QPushButton(QStringLiteral("Choose..."), this)),
      builtInButton(new QPushButton(QStringLiteral("Built-in"), this)),
      platform_(platform) {
    countBox->setObjectName(QStringLiteral("countBox"));
    countBox->SetName(QStringLiteral("Words"));
    countBox->SetText(QString::number(kDefaultWords));
    separatorBox->setObjectName(QStringLiteral("separatorBox"));
    separatorBox->setAccessibleName(QStringLiteral("Separator"));
    // Item i of the box is kSeparators[i], which Separator and SetSeparator rely on. The "Typed:"
    // item therefore lands at kTypedSeparator.
    for (const SeparatorChoice& choice : kSeparators) {
        separatorBox->addItem(QString::fromLatin1(choice.shown));
    }
    separatorBox->addItem(QStringLiteral("Typed:"));
    typedSeparator->setObjectName(QStringLiteral("typedSeparator"));
    typedSeparator->setAccessibleName(QStringLiteral("Typed separator"));
    caseBox->setObjectName(QStringLiteral("caseBox"));
    caseBox->setAccessibleName(QStringLiteral("Case"));
    // Each case item carries its WordCase as int data, which SaveSettings stores and LoadSettings
    // looks up with findData.
    caseBox->addItem(QStringLiteral("lower"), static_cast<int>(WordCase::kLower));
    caseBox->addItem(QStringLiteral("UPPER"), static_cast<int>(WordCase::kUpper));
    caseBox->addItem(QStringLiteral("Title"), static_cast<int>(WordCase::kTitle));
    listLabel->setObjectName(QStringLiteral("listLabel"));
    listLabel->setWordWrap(true);
    listLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chooseButton->setObjectName(QStringLiteral("chooseList"));
    chooseButton->setToolTip(QStringLiteral("A text file of one word a line"));
    builtInButton->setObjectName(QStringLiteral("builtInList"));
    builtInButton->setToolTip(
        QStringLiteral("The EFF large word list: 7776 words (Electronic Frontier Foundation, "
                       "CC BY 3.0 US)"));

    auto* grid = new QGridLayout;
    // Puts a label in column 0 and its field in column 1, with the field as the label's buddy so
    // the label names it.
    const auto row = [&](int at, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1);
    };
    row(0, QStringLiteral("Words:"), countBox);
    auto* separatorRow = new QWidget(this);
    auto* separatorLayout = new QHBoxLayout(separatorRow);
    separatorLayout->setContentsMargins(0, 0, 0, 0);
    separatorLayout->addWidget(separatorBox);
    separatorLayout->addWidget(typedSeparator, 1);
    row(1, QStringLiteral("Separator:"), separatorRow);
    row(2, QStringLiteral("Case:"), caseBox);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chooseButton);
    buttons->addWidget(builtInButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Passphrase generator :"), this));
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Word list:"), this));
    layout->addWidget(listLabel);
    layout->addLayout(buttons);
    layout->addStretch();

    // The typed field is usable only while "Typed:" is chosen.
    connect(separatorBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { typedSeparator->setEnabled(index == kTypedSeparator); });
    connect(chooseButton, &QPushButton::clicked, this, &CWords::ChooseWordList);
    connect(builtInButton, &QPushButton::clicked, this, &CWords::UseBuiltInList);
    // Starting state: "-" is chosen with the typed field empty and disabled, and the built-in list
    // is in use, which also emits ListChanged.
    SetSeparator("-");
    UseBuiltInList();
}

// A fixed choice gives its own separator. "Typed:", or no selection (-1), gives the typed field's
// text as code-page bytes.
std::string CWords::Separator() const {
    const int index = separatorBox->currentIndex();
    if (index >= 0 && index < kTypedSeparator) {
        return std::string(kSeparators[static_cast<std::size_t>(index)].separator);
    }
    return ToBytes(typedSeparator->text());
}

// Chooses the fixed item whose separator matches, then clears and disables the typed field, so ""
// picks "None". Any other separator, for example "+", selects "Typed:" and is shown in the enabled
// field.
void CWords::SetSeparator(const std::string& separator) {
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        if (kSeparators[i].separator == separator) {
            separatorBox->setCurrentIndex(static_cast<int>(i));
            typedSeparator->clear();
            typedSeparator->setEnabled(false);
            return;
        }
    }
    separatorBox->setCurrentIndex(kTypedSeparator);
    typedSeparator->setText(FromBytes(separator));
    typedSeparator->setEnabled(true);
}

// The empty path is the built-in list and comes back as the empty List. On failure the List keeps
// the path with null words and both failure texts, so the path is still saved and runs can say
// why.
CWords::List CWords::ReadList(const std::string& file) {
    if (file.empty()) {
        return {};
    }
    WordListFile read = ReadWordListFile(file);
    if (read.failure) {
        QString shown = FromBytes(*read.failure);
        if (!read.unheld.empty()) {
            // The characters themselves only fit the message box, not the run's text.
            shown += QStringLiteral(": ") +
                     SpacedOut(QString::fromUcs4(read.unheld.data(),
                                                 static_cast<qsizetype>(read.unheld.size())));
        }
        return {file, nullptr, std::move(read.failure), shown};
    }
    return {file, std::move(read.words), std::nullopt, QString()};
}

// Shows either the failure text or the list's name and word count. Built-in is disabled while the
// built-in list is in use. ListChanged is emitted on every call, even when the same list is set
// again.
void CWords::SetList(List list) {
    list_ = std::move(list);
    if (list_.failure) {
        listLabel->setText(list_.failureShown);
    } else {
        listLabel->setText(
            ListShown(list_.file, list_.words ? list_.words->size() : BuiltInWords().size()));
    }
    builtInButton->setEnabled(!list_.file.empty());
    emit ListChanged();
}

void CWords::ChooseWordList() {
    const auto path =
        platform_.OpenFileName(this, QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!path) {
        return;
    }
    // QFile::encodeName gives the path in the file system's byte spelling, the form List::file
    // keeps and ListShown decodes.
    List chosen = ReadList(QFile::encodeName(*path).toStdString());
    if (chosen.failure) {
        platform_.ShowMessage(this, chosen.failureShown, kProgramName, MessageIcon::kWarning,
                              MessageButtons::kOk);
        return;
    }
    SetList(std::move(chosen));
}

void CWords::UseBuiltInList() {
    SetList({});
}

// A stored list file that now fails is still installed, so the page shows its failure and runs
// carry it. An unknown case value falls back to the first item, "lower".
void CWords::LoadSettings(const SAll& record) {
    const SWordsOptions& words = record.words;
    countBox->SetText(QString::number(words.count));
    SetSeparator(words.separator);
    const int caseIndex = caseBox->findData(words.wordCase);
    caseBox->setCurrentIndex(caseIndex >= 0 ? caseIndex : 0);
    SetList(ReadList(words.listFile));
}

void CWords::SaveSettings(SAll& record) {
    SWordsOptions& words = record.words;
    // The box may hold an empty or out-of-range text. ReadInt's result is stored as it comes, and
    // the reader of the setting checks it.
    words.count = ReadInt(ToBytes(countBox->Text()));
    words.separator = Separator();
    words.wordCase = caseBox->currentData().toInt();
    // Only the path is stored, and LoadSettings reads the file again.
    words.listFile = list_.file;
}

// Hands a run the values SaveSettings stores, plus the list's shared words (null for the built-in
// list) and its failure, so the run can say why a list is unusable.
void CWords::FillRunInputs(RunInputs& inputs) const {
    WordsRecipe& recipe = inputs.words;
    recipe.count = ReadInt(ToBytes(countBox->Text()));
    recipe.separator = Separator();
    recipe.wordCase = static_cast<WordCase>(caseBox->currentData().toInt());
    recipe.list = list_.words;
    recipe.listFailure = list_.failure;
}

// The one entry is the typed separator's text, which is empty while a fixed choice leaves the
// field disabled.
QStringList CWords::TypedTexts() const {
    return {typedSeparator->isEnabled() ? typedSeparator->text() : QString()};
}

}  // namespace parvolo::ui
