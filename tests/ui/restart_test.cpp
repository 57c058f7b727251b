// What a restart brings back: the program is closed through its own loop as
// the title bar's close button does, and started again on the same data
// directory.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "store/files.h"
#include "store/template_store.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/database_dialog.h"
#include "ui/main_window.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/properties_window.h"
#include "ui/record_dialogs.h"
#include "ui/up_down_box.h"
#include "ui/words_page.h"

namespace parvolo::ui {
namespace {

using test::RunLoopThrough;
using test::ScriptedPlatform;

// A data directory the program is started in again and again.
struct Restarts {
    // Every session of this struct starts on this one directory, so each start reads what the one
    // before it left.
    test::TempDirectory data;

    using Step = std::function<void(CKestrinDlg&, ScriptedPlatform&)>;

    // Starts the program, runs `steps` in its loop and closes it, or leaves
    // it with Escape.
    void Session(const std::vector<Step>& steps, bool escape = false) {
        // A new platform and window for each session, as a real restart would have.
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        std::vector<std::function<void()>> loopSteps;
        for (const auto& step : steps) {
            // step is captured by value; window and platform by reference, which holds because
            // both outlive RunLoopThrough.
            loopSteps.emplace_back([&window, &platform, step] { step(window, platform); });
        }
        if (escape) {
            // With escape, the ending presses Escape on the focused widget instead of the default
            // close.
            EXPECT_TRUE(RunLoopThrough(window, loopSteps, [](QDialog& w) {
                test::Press(*w.focusWidget(), Qt::Key_Escape);
            }));
        } else {
            EXPECT_TRUE(RunLoopThrough(window, loopSteps));
        }
    }
};

TEST(Restart, EveryPageComesBackAsTheUserLeftIt) {
    Restarts restarts;
    const std::filesystem::path wordList = restarts.data.Path() / "mine.txt";
    // Three lines, so the list label is expected to count three words.
    test::WriteRaw(wordList, "alpha\nbeta\ngamma\n");
    restarts.Session({[&](CKestrinDlg& w, ScriptedPlatform& platform) {
        CProperties& properties = w.Properties();
        properties.tabs->setCurrentIndex(kWords);
        CWords& words = properties.Words();
        words.countBox->SetText(QStringLiteral("4"));
        // The Blank entry is expected to come back as a single space separator.
        words.separatorBox->setCurrentIndex(words.separatorBox->findText(QStringLiteral("Blank")));
        words.caseBox->setCurrentIndex(words.caseBox->findText(QStringLiteral("UPPER")));
        platform.AnswerOpenFile(QString::fromStdString(wordList.string()));
        words.chooseButton->click();
        // Position box 0 is moved to index 3; box 1 is left alone to show that untouched boxes
        // keep their own value.
        properties.Mask1().PositionBox(0)->setCurrentIndex(3);
        auto* mask = test::Control<QPlainTextEdit>(properties.Mask2(), "mask");
        mask->setPlainText(QStringLiteral("A{5}"));
        test::NumberControls(properties.Number()).intRandCheck->click();
        // Leaving on the Password tab makes Password the kind restored at the next start.
        properties.tabs->setCurrentIndex(kPassword);
    }});

    ScriptedPlatform platform;
    CKestrinDlg window(platform, restarts.data.Path());
    CProperties& properties = window.Properties();
    EXPECT_EQ(properties.Kind(), kPassword);
    CWords& words = properties.Words();
    EXPECT_EQ(words.countBox->Text(), QStringLiteral("4"));
    EXPECT_EQ(words.Separator(), " ");
    EXPECT_EQ(words.caseBox->currentText(), QStringLiteral("UPPER"));
    EXPECT_TRUE(words.listLabel->text().contains(QStringLiteral("mine.txt (3 words)")))
        << words.listLabel->text().toStdString();
    EXPECT_EQ(properties.Mask1().PositionBox(0)->currentIndex(), 3);
    EXPECT_EQ(properties.Mask1().PositionBox(1)->currentIndex(), 1) << "untouched";
    EXPECT_EQ(test::Control<QPlainTextEdit>(properties.Mask2(), "mask")->toPlainText(),
              QStringLiteral("A{5}"));
    EXPECT_TRUE(test::NumberControls(properties.Number()).intRandCheck->isChecked());
    // The length box is enabled again after the restart because the current page is Password.
    EXPECT_TRUE(window.lengthBox->isEnabled()) << "the Password page uses the length";
}

// A session that only switches tabs still writes the settings file, but with no options block mark
// in it.
TEST(Restart, PagesLeftAsNewKeepTheCurrentSettingsFileAsBefore) {
    Restarts restarts;
    restarts.Session({[](CKestrinDlg& w, ScriptedPlatform&) {
        w.Properties().tabs->setCurrentIndex(kPassword);
    }});
    const std::string bytes =
        ReadWholeFile(restarts.data.Path() / kCurrentSettingsFile).value_or(std::string());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(kOptionsBlockMark), std::string::npos);
}

// Templates and seeds must survive leaving with Escape, even though Escape writes no window state
// such as the font file.
TEST(Restart, TemplatesAndSeedsAreKeptWhenTheProgramIsLeftWithEscape) {
    Restarts restarts;
    restarts.Session({[](CKestrinDlg& w, ScriptedPlatform& platform) {
                          // Save Tmp.
                          platform.AnswerDialog([](QDialog& dialog) {
                              // Controls in the dialog are found by object name.
                              auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
                              name->setText(QStringLiteral("kept"));
                              dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
                              // The answer returns the result the OK click gave the dialog.
                              return dialog.result();
                          });
                          w.Properties().saveTemplateButton->click();
                      },
                      [](CKestrinDlg& w, ScriptedPlatform& platform) {
                          // A seed added in the seed editor, which is then cancelled.
                          platform.AnswerDialog([](QDialog& dialog) {
                              auto* seed = dialog.findChild<QLineEdit*>(QStringLiteral("seed"));
                              seed->setText(QStringLiteral("blue moon"));
                              dialog.findChild<QPushButton*>(QStringLiteral("add"))->click();
                              // The seed editor is rejected after Add; the seed already added must
                              // still be there at the next start.
                              return static_cast<int>(QDialog::Rejected);
                          });
                          test::Choose(*w.seedBox, w.seedBox->count() - 1);
                          // The user clicks the main window before leaving.
                          w.outputBox->setFocus();
                      }},
                     /*escape=*/true);
    EXPECT_FALSE(std::filesystem::exists(restarts.data.Path() / kFontFile))
        << "Escape writes nothing of the window's state";

    ScriptedPlatform platform;
    CKestrinDlg window(platform, restarts.data.Path());
    EXPECT_EQ(window.templatesBox->findText(QStringLiteral("kept")), 5);
    EXPECT_EQ(window.seedBox->findText(QStringLiteral("blue moon")), 6);
}

// In the database window: Add a record, then OK or Cancel.
void AddARecord(CKestrinDlg& w, ScriptedPlatform& platform, bool ok) {
    // Nested answers: the database window's answer sets the answer for the Add dialog before
    // clicking Add, since Add opens that dialog while the outer answer is still running.
    platform.AnswerDialog([&platform, ok](QDialog& shown) {
        auto& data = dynamic_cast<CData&>(shown);
        platform.AnswerDialog([](QDialog& add) {
            auto& item = dynamic_cast<CAddItem&>(add);
            item.urlEdit->setText(QStringLiteral("new.example"));
            item.okButton->click();
            return item.result();
        });
        data.addButton->click();
        (ok ? data.okButton : data.cancelButton)->click();
        return data.result();
    });
    w.dataButton->click();
}

// Cancel in the database window after adding a record leaves unsaved changes, and closing then has
// to ask; Cancel on that question keeps the window open.
TEST(Restart, UnsavedDatabaseChangesAreNotDroppedWithoutAWord) {
    struct Case {
        const char* name;
        bool ok;
        bool escape;
        // How the user answers the question, each time it is asked.
        std::vector<MessageAnswer> answers;
        bool ended;
    };
    const Case cases[] = {
        {"OK in the database window: nothing to ask", true, false, {}, true},
        {"Cancel, then the close is cancelled", false, false, {MessageAnswer::kCancel}, false},
        {"Cancel, then the close goes ahead", false, false, {MessageAnswer::kOk}, true},
        {"Cancel, then Escape is cancelled", false, true, {MessageAnswer::kCancel}, false},
        {"Cancel, then Escape goes ahead", false, true, {MessageAnswer::kOk}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        // Set by the ending: true when the window is no longer visible after the close or Escape.
        bool endedByUs = false;
        const bool ran = RunLoopThrough(window,
                                        {[&] { AddARecord(window, platform, c.ok); },
                                         [&] {
                                             // Answers are given before the ending, so the
                                             // question asked during the close finds them.
                                             for (const MessageAnswer answer : c.answers) {
                                                 platform.AnswerMessage(answer);
                                             }
                                         }},
                                        [&](QDialog& w) {
                                            if (c.escape) {
                                                test::Press(w, Qt::Key_Escape);
                                            } else {
                                                w.close();
                                            }
                                            endedByUs = !w.isVisible();
                                        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(endedByUs, c.ended);
        // One question per given answer, and none when the database window was left with OK.
        EXPECT_EQ(platform.messages.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_TRUE(platform.messages[0].text.startsWith(
                QStringLiteral("The password database has changes that are not saved")));
        }
        // The font file is written only by a close that goes ahead; Escape writes none even when
        // it goes ahead.
        EXPECT_EQ(std::filesystem::exists(data.Path() / kFontFile), c.ended && !c.escape)
            << "the close sequence runs only when the close goes ahead";
    }
}

TEST(Restart, TheWindowKeepsTheSizeTheUserGaveIt) {
    Restarts restarts;
    // The size set here is expected in the program settings as main_window_size=700x520.
    restarts.Session({[](CKestrinDlg& w, ScriptedPlatform&) { w.resize(700, 520); }});
    const std::string settings =
        ReadWholeFile(restarts.data.Path() / kProgramSettingsFile).value_or(std::string());
    EXPECT_NE(settings.find("main_window_size=700x520\n"), std::string::npos) << settings;
    // Storing the size elsewhere keeps info.dat at its 13 bytes.
    EXPECT_EQ(ReadWholeFile(restarts.data.Path() / kInfoFile).value_or(std::string()).size(), 13u)
        << "info.dat keeps its four fields only";

    ScriptedPlatform platform;
    CKestrinDlg window(platform, restarts.data.Path());
    // Never larger than the screen, though.
    EXPECT_EQ(window.size(),
              QSize(700, 520).boundedTo(window.screen()->availableGeometry().size()));
}

TEST(Restart, TheWindowComesBackToItsPlaceEveryTime) {
    // Under a window manager the frame's corner is kept. Each session ends
    // as soon as the desktop has framed the window: the window must not
    // open one title bar higher at the next start.
    Restarts restarts;
    std::vector<QPoint> places;
    // Records where the frame's corner is once the window has a frame, or at once when none comes.
    const auto remember = [&places](CKestrinDlg& w, ScriptedPlatform&) {
        QWindow* native = w.windowHandle();
        ASSERT_NE(native, nullptr);
        // No frame at all without a window manager.
        static_cast<void>(QTest::qWaitFor(
            [native] { return native->frameGeometry() != native->geometry(); }, 500));
        places.push_back(native->framePosition());
    };
    restarts.Session(
        {[](CKestrinDlg& w, ScriptedPlatform&) { w.move(w.pos() + QPoint(40, 60)); }, remember});
    for (int restart = 0; restart < 5; ++restart) {
        restarts.Session({remember});
    }
    // All six places must equal the first: a drift of one title bar per restart would show from
    // the second on.
    for (std::size_t i = 1; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i], places.front());
    }
}

}  // namespace
}  // namespace parvolo::ui
