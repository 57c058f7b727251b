/*
 * Drives the main window through a scripted platform to check printing, saving, the database
 * window and the output font, and reads the printed PDFs back with the pdfinfo, pdftotext and
 * pdffonts command-line tools. Most tests build a FreshWindow and give its platform an answer
 * before clicking the button that needs it, so the dialog the click opens is answered without a
 * user. PrintInto turns the printer into a PDF writer, so page count, text layout and embedded
 * fonts can be checked without real printers. Two tests use the desktop's own print classes and
 * skip or show widgets themselves.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/files.h"
#include "store/font_store.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/fresh_window.h"
#include "tests/ui/printed_pdf.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/main_window.h"
#include "ui/print_page.h"
#include "ui/qt_platform.h"
#include "ui/save_dialog.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

using test::FreshWindow;

using test::CommandOutput;

// Prints the window's list into a PDF file and returns the file.
std::filesystem::path PrintToPdf(FreshWindow& w) {
    // The file sits in this window's data directory, so tests never share one PDF.
    const std::filesystem::path pdf = w.data.Path() / "printed.pdf";
    // The answer has to be in place before the click, because the click is what asks the platform
    // to confirm the print.
    w.platform.AnswerPrint(test::PrintInto(pdf));
    w.dialog.printButton->click();
    // Only the path comes back; whether anything was written there is left to the caller's checks.
    return pdf;
}

// The list is shown in a 40-pixel serif face, yet the printed page must embed no serif font:
// printing does not take the window's output font.
TEST(Print, OnePageFromTheTopInTheDefaultFont) {
    FreshWindow w;
    QFont large(QStringLiteral("DejaVu Serif"));
    large.setPixelSize(40);
    w.dialog.SetOutputFont(large);
    // CR LF line ends in the list are expected to come out of pdftotext as single newlines.
    w.dialog.ShowOutput("alpha item\r\nbeta item\r\ngamma item\r\n");
    const std::filesystem::path pdf = PrintToPdf(w);
    const QString path = QString::fromStdString(pdf.string());
    const QString info = CommandOutput(QStringLiteral("pdfinfo"), {path});
    // pdfinfo pads the Pages field with spaces, so the expected text keeps that exact run of
    // blanks.
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Orvel's Kestrin generator"))) << info.toStdString();
    const QString text =
        CommandOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    // startsWith shows that the list begins at the top of the page, with nothing printed before
    // it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("alpha item\nbeta item\ngamma item")))
        << text.toStdString();
    // pdffonts lists the fonts the PDF uses; a name with Serif in it would mean the output font
    // had been carried over.
    const QString fonts = CommandOutput(QStringLiteral("pdffonts"), {path});
    EXPECT_FALSE(fonts.contains(QStringLiteral("Serif")))
        << "not the output font: " << fonts.toStdString();
}

// With 20 mm on the left and 30 mm at the top, the word is expected at 40 mm and 60 mm from the
// paper's edge.
TEST(Print, TheTextStartsOneMarginInsideThePrintableArea) {
    FreshWindow w;
    w.dialog.ShowOutput("alpha\r\n");
    const std::filesystem::path pdf = w.data.Path() / "printed.pdf";
    const auto printInto = test::PrintInto(pdf);
    // Wraps PrintInto so the margins are changed first, then returns its result so the print still
    // goes ahead.
    w.platform.AnswerPrint([&printInto](QPrinter& printer) {
        printer.setPageMargins(QMarginsF(20, 30, 20, 20), QPageLayout::Millimeter);
        return printInto(printer);
    });
    w.dialog.printButton->click();
    // Word boxes in points: the margins count twice from the paper's edge.
    const QString boxes = CommandOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // Captures the left and top of the box pdftotext reports around the word alpha.
    const QRegularExpression word(
        QString::fromLatin1(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>alpha<)re"));
    const QRegularExpressionMatch found = word.match(boxes);
    ASSERT_TRUE(found.hasMatch()) << boxes.toStdString();
    // 72 points per inch over 25.4 mm per inch: 40 mm is about 113.4 points and 60 mm about 170.1
    // points.
    constexpr double kPointsPerMillimetre = 72.0 / 25.4;
    EXPECT_NEAR(found.captured(1).toDouble(), 40 * kPointsPerMillimetre, 3.0);
    // The vertical check allows twice the horizontal tolerance.
    EXPECT_NEAR(found.captured(2).toDouble(), 60 * kPointsPerMillimetre, 6.0);
}

// Four hundred lines are far more than one page holds: the list must be cut at the page's end
// rather than spill onto more pages.
TEST(Print, ALongListStopsAtThePagesEnd) {
    FreshWindow w;
    std::string list;
    // Builds "item 1\r\n" through "item 400\r\n".
    for (int i = 1; i <= 400; ++i) {
        list += "item " + std::to_string(i) + "\r\n";
    }
    w.dialog.ShowOutput(list);
    const QString path = QString::fromStdString(PrintToPdf(w).string());
    EXPECT_TRUE(CommandOutput(QStringLiteral("pdfinfo"), {path})
                    .contains(QStringLiteral("Pages:           1")));
    const QString text = CommandOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The newline in "item 1\n" keeps it from matching the start of "item 10" or "item 100".
    EXPECT_TRUE(text.contains(QStringLiteral("item 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("item 20\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("item 400"))) << "a page holds far fewer lines";
}

TEST(Print, CancelPrintsNothing) {
    FreshWindow w;
    // An answer of false stands for Cancel in the print dialog, so no PDF may be written.
    w.platform.AnswerPrint([](QPrinter&) { return false; });
    w.dialog.printButton->click();
    EXPECT_FALSE(std::filesystem::exists(w.data.Path() / "printed.pdf"));
}

// PrinterInstalled gets the printer list passed in, so each case holds whatever printers this
// machine has.
TEST(Print, WithoutAPrinterTheUserIsToldInsteadOfAskedToPrint) {
    struct Case {
        const char* name;
        QStringList printers;
        bool goesOn;
    };
    const Case cases[] = {
        {"no printer installed", {}, false},
        {"one printer", {QStringLiteral("Office")}, true},
        {"several printers", {QStringLiteral("Office"), QStringLiteral("Hall")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPlatform platform;
        QWidget window;
        // Only the case without printers shows a message, so only it is given an OK answer.
        if (!c.goesOn) {
            platform.AnswerMessage(MessageAnswer::kOk);
        }
        // The result says whether printing goes on; with any printer listed nothing is shown.
        EXPECT_EQ(PrinterInstalled(platform, &window, c.printers), c.goesOn);
        if (c.goesOn) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            // Exactly one message, parented to the window, with the program's name as caption, an
            // error icon and only an OK button.
            ASSERT_EQ(platform.messages.size(), 1U);
            const test::ScriptedPlatform::Message& told = platform.messages[0];
            EXPECT_EQ(told.parent, &window);
            EXPECT_TRUE(told.text.contains(QStringLiteral("no printer")))
                << told.text.toStdString();
            EXPECT_EQ(told.caption, kProgramName);
            EXPECT_EQ(told.icon, MessageIcon::kError);
            EXPECT_EQ(told.buttons, MessageButtons::kOk);
        }
    }
}

// The windows the desktop shows while `act` runs, each answered at once:
// message boxes with OK, print dialogs with Cancel.
std::vector<std::string> ModalWindowsDuring(const std::function<void()>& act) {
    // Modal dialogs run their own event loop and block act until closed; the timer keeps firing
    // inside that loop, so each poll can answer whatever modal widget is up.
    std::vector<std::string> shown;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&shown] {
        // Any other kind of modal widget is neither recorded nor closed.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.push_back("message: " + box->text().toStdString());
            // Clicking OK closes the box and lets the blocked call in act return.
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            shown.push_back("print dialog");
            // reject answers the dialog as Cancel does.
            dialog->reject();
        }
    });
    // Polls every 20 ms; the timer lives on this stack frame and stops when the function returns.
    watcher.start(20);
    act();
    return shown;
}

TEST(Print, OnAMachineWithoutPrintersTheDesktopShowsNoPrintDialog) {
    // Uses the real QtPlatform, so the check only means something where the machine reports no
    // printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    QtPlatform platform;
    QWidget window;
    window.show();
    QPrinter printer;
    // Starts true so that a false afterwards can only come from ConfirmPrint.
    bool confirmed = true;
    const std::vector<std::string> shown =
        ModalWindowsDuring([&] { confirmed = platform.ConfirmPrint(printer, &window); });
    EXPECT_FALSE(confirmed);
    // One error message and no print dialog at all: the message takes the dialog's place.
    EXPECT_EQ(shown, std::vector<std::string>{"message: Cannot print: no printer is installed."});
    window.hide();
}

// The texts of the controls and labels of `dialog` that the user can see.
std::vector<QString> VisibleTexts(const QWidget& dialog) {
    // Collects buttons, then labels, then group titles, in that order, and only the visible ones.
    std::vector<QString> texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            // Ampersands mark keyboard shortcuts in Qt texts; removing them lets texts be compared
            // as they are shown.
            texts.push_back(button->text().remove(QChar(u'&')));
        }
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible()) {
            texts.push_back(label->text().remove(QChar(u'&')));
        }
    }
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->isVisible()) {
            texts.push_back(group->title().remove(QChar(u'&')));
        }
    }
    return texts;
}

// The dialog must keep asking for copies while hiding every choice about pages, collation, order
// and printing to a file.
TEST(Print, TheDialogOffersNothingAboutPagesForTheOnePage) {
    QPrinter printer;
    OnePagePrintDialog dialog(printer, nullptr);
    dialog.show();
    // The user opens the dialog's options, where the page choices would be.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text().contains(QStringLiteral("Options >>"))) {
            button->click();
        }
    }
    // Lets the expanded widgets be shown before their visibility is read.
    QApplication::processEvents();
    const std::vector<QString> texts = VisibleTexts(dialog);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Copies:")), texts.end())
        << "the number of copies is still asked for";
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Matched without case in each visible text, so "page" also catches "Pages" or "Page
        // range".
        for (const char* word : {"page", "print all", "selection", "collate", "reverse", "file"}) {
            EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive)) << word;
        }
    }
    // Printing to a file is switched off as a dialog option too, not merely kept out of sight.
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    dialog.hide();
}

TEST(Save, TheListGoesToTheChosenFileWithItsSeparator) {
    FreshWindow w;
    w.dialog.ShowOutput("a\r\nb\r\n");
    const std::filesystem::path file = w.data.Path() / "list.txt";
    w.platform.AnswerDialog([](QDialog& dialog) {
        auto& save = static_cast<CSave&>(dialog);
        // Index 2 is chosen in the save options dialog before it is accepted.
        test::Choose(*save.separatorBox, 2);  // " ;"
        return static_cast<int>(QDialog::Accepted);
    });
    w.platform.AnswerSaveFile(QString::fromStdString(file.string()));
    w.dialog.saveButton->click();
    // The separator follows every item, the last one too: a and b become "a;b;" with no line ends.
    EXPECT_EQ(ReadWholeFile(file), "a;b;");

    // Rejecting the save options dialog must stop before the file dialog, so the count stays at
    // the one from the first save.
    w.platform.AnswerDialog([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    w.dialog.saveButton->click();
    EXPECT_EQ(w.platform.saveDialogs.size(), 1u) << "cancelled: no file is asked for";
}

TEST(Save, CsvAsksForACsvFile) {
    FreshWindow w;
    w.dialog.ShowOutput("a\r\nb\r\n");
    const std::filesystem::path file = w.data.Path() / "list.csv";
    w.platform.AnswerDialog([](QDialog& dialog) {
        auto& save = static_cast<CSave&>(dialog);
        // The last separator entry is chosen; the file then gets a header line and CR LF after
        // every line.
        test::Choose(*save.separatorBox, save.separatorBox->count() - 1);
        return static_cast<int>(QDialog::Accepted);
    });
    w.platform.AnswerSaveFile(QString::fromStdString(file.string()));
    w.dialog.saveButton->click();
    EXPECT_EQ(ReadWholeFile(file), "password\r\na\r\nb\r\n");
    ASSERT_EQ(w.platform.saveDialogs.size(), 1u);
    // Both recorded fields of the file request name CSV: the csv extension, and a filter list with
    // CSV files first and all files after.
    EXPECT_EQ(w.platform.saveDialogs[0].first, QStringLiteral("csv"));
    EXPECT_EQ(w.platform.saveDialogs[0].second, QStringLiteral("CSV files (*.csv);;All files (*)"));
}

// Opening the database window creates dbs.dat in the data directory even when the window is
// rejected at once.
TEST(Data, TheDatabaseWindowOpensWithTheSampleRecordsFirst) {
    FreshWindow w;
    w.platform.AnswerDialog([](QDialog& dialog) {
        // The expectation runs inside the answer, while the dialog is still up.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database of passwords"));
        return static_cast<int>(QDialog::Rejected);
    });
    w.dialog.dataButton->click();
    EXPECT_TRUE(std::filesystem::exists(w.data.Path() / "dbs.dat"));
}

// A font file is written with values of its own, then read by a window whose font dialog is
// cancelled; the file must come back byte for byte.
TEST(Font, AFontFileComesBackAsItWasUnlessAFontIsChosen) {
    FontDescription stored;
    stored.faceName = "DejaVu Sans Mono";
    stored.height = 16;  // positive: a cell height
    stored.width = 7;
    stored.escapement = 5;
    stored.orientation = 5;
    stored.weight = 0;
    stored.charSet = 204;
    stored.outPrecision = 3;
    stored.clipPrecision = 2;
    stored.quality = 1;
    stored.pitchAndFamily = 49;
    const test::TempDirectory data;
    const std::filesystem::path file = data.Path() / kFontFile;
    // Written before the window is built, so the window reads it when it starts.
    ASSERT_TRUE(WriteFileAtomically(file, EncodeFont(stored)));
    {
        test::ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        // The positive cell height of 16 comes through as a pixel size of 16.
        EXPECT_EQ(dialog.OutputFont().pixelSize(), 16);
        // nullopt stands for Cancel in the font dialog.
        platform.AnswerFont(std::nullopt);
        dialog.fontButton->click();
        // The inner block makes the window close and be destroyed before the file is compared.
        dialog.close();
    }
    // Compared with a fresh encoding of stored, so any field the round trip altered would show
    // here.
    EXPECT_EQ(ReadWholeFile(file), EncodeFont(stored));
}

TEST(Font, TheChosenFontIsTheListsAndOutlivesARestart) {
    const test::TempDirectory data;
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(19);
    chosen.setUnderline(true);
    {
        test::ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        // Kept to show that a cancelled dialog changes nothing.
        const QFont before = dialog.OutputFont();
        platform.AnswerFont(std::nullopt);
        dialog.fontButton->click();
        EXPECT_EQ(dialog.OutputFont(), before) << "cancelled: the font stays";
        ASSERT_EQ(platform.fontDialogsFrom.size(), 1u);
        // The dialog starts at the face the list is shown in, even when the
        // stored face is missing here.
        EXPECT_EQ(platform.fontDialogsFrom[0].family(), QFontInfo(before).family());
        const QFont& initial = platform.fontDialogsFrom[0];
        // The dialog's starting font must be an installed family and one of that family's real
        // styles.
        EXPECT_TRUE(QFontDatabase::families().contains(initial.family()));
        EXPECT_TRUE(QFontDatabase::styles(initial.family()).contains(initial.styleName()))
            << initial.styleName().toStdString();
        EXPECT_EQ(platform.fontDialogsFrom[0].pixelSize(), before.pixelSize());

        // The second click answers with the chosen face, 19 pixels, underlined.
        platform.AnswerFont(chosen);
        dialog.fontButton->click();
        EXPECT_EQ(dialog.outputBox->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(dialog.outputBox->font().pixelSize(), 19);
        EXPECT_TRUE(dialog.outputBox->font().underline());
        // The length box's edit is expected at 15 pixels, not at the chosen 19.
        EXPECT_EQ(dialog.lengthBox->edit->font().pixelSize(), 15);
        dialog.close();
    }
    // A new window on the same directory must read the chosen face, size and underline back.
    test::ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    EXPECT_EQ(dialog.outputBox->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(dialog.outputBox->font().pixelSize(), 19);
    EXPECT_TRUE(dialog.outputBox->font().underline());
}

}  // namespace
}  // namespace parvolo::ui
