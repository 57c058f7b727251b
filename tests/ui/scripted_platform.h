#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform.h"

namespace parvolo::test {

// One copy to the clipboard.
struct ClipboardCopy {
    QString text;
    ui::ClipboardContent content;

    bool operator==(const ClipboardCopy&) const = default;
};

inline void PrintTo(const ClipboardCopy& copy, std::ostream* out) {
    *out << '"' << copy.text.toStdString() << '"'
         << (copy.content == ui::ClipboardContent::kSecret ? " (secret)" : " (plain)");
}

// Answers the windows' questions as a test scripts them, and records what the
// windows showed. A question nobody scripted, and an answer nobody asked for,
// fail the test.
class ScriptedPlatform final : public ui::Platform {
  public:
    struct Message {
        QWidget* parent;
        QString text;
        QString caption;
        ui::MessageIcon icon;
        ui::MessageButtons buttons;
    };

    ~ScriptedPlatform() override {
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " message answers left unused";
        EXPECT_TRUE(files_.empty()) << files_.size() << " file answers left unused";
        EXPECT_TRUE(openFiles_.empty()) << openFiles_.size() << " open answers left unused";
        EXPECT_TRUE(prints_.empty()) << prints_.size() << " print answers left unused";
        EXPECT_TRUE(fonts_.empty()) << fonts_.size() << " font answers left unused";
        EXPECT_TRUE(dialogs_.empty()) << dialogs_.size() << " dialog answers left unused";
        EXPECT_TRUE(menus_.empty()) << menus_.size() << " menu choices left unused";
        EXPECT_TRUE(secrets_.empty()) << secrets_.size() << " secret answers left unused";
    }

    // The next message box is answered with `answer`.
    void AnswerMessage(ui::MessageAnswer answer) { answers_.push_back(answer); }
    // Answers the messages whose text holds `text` with `answer` whenever
    // they come, and however often (also never): for races whose questions
    // depend on which program came first.
    void AnswerWhenever(const QString& text, ui::MessageAnswer answer) {
        standing_.emplace_back(text, answer);
    }
    // The next modal dialog is handed to `act`, which plays the user and
    // returns the dialog's result.
    void AnswerDialog(std::function<int(QDialog&)> act) { dialogs_.push_back(std::move(act)); }
    // The next pop-up menu is handed to `choose`, which returns the action picked.
    void AnswerMenu(std::function<QAction*(QMenu&)> choose) { menus_.push_back(std::move(choose)); }
    // The next Save As dialog returns this path, or is cancelled.
    void AnswerSaveFile(std::optional<QString> path) {
        files_.push_back({path.has_value(), path.value_or(QString())});
    }
    // The next Open dialog returns this path, or is cancelled.
    void AnswerOpenFile(std::optional<QString> path) { openFiles_.push_back(std::move(path)); }
    // The next print dialog is handed to `act`, which may set the printer up
    // (to print into a PDF file, say) and returns whether to print.
    void AnswerPrint(std::function<bool(QPrinter&)> act) { prints_.push_back(std::move(act)); }
    // The next font dialog returns this font, or is cancelled.
    void AnswerFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    // The next secret box is answered with this text, or is cancelled.
    void AnswerSecret(std::optional<std::string> text) { secrets_.push_back(std::move(text)); }

    ui::MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                  ui::MessageIcon icon, ui::MessageButtons buttons) override {
        messages.push_back({parent, text, caption, icon, buttons});
        EXPECT_NE(parent, nullptr) << "a message box over no window: " << text.toStdString();
        for (const auto& [standingText, standingAnswer] : standing_) {
            if (text.contains(standingText)) {
                return standingAnswer;
            }
        }
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return ui::MessageAnswer::kOk;
        }
        const ui::MessageAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    int RunModal(QDialog& dialog) override {
        dialogsShown.push_back(dialog.windowTitle());
        if (dialogs_.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
            return QDialog::Rejected;
        }
        auto act = std::move(dialogs_.front());
        dialogs_.pop_front();
        return act(dialog);
    }

    QAction* PopUpMenu(QMenu& menu, const QPoint& globalPosition) override {
        menuPositions.push_back(globalPosition);
        if (menus_.empty()) {
            ADD_FAILURE() << "unexpected menu";
            return nullptr;
        }
        auto choose = std::move(menus_.front());
        menus_.pop_front();
        QAction* chosen = choose(menu);
        if (chosen != nullptr) {
            // As a click in a real menu does before the menu returns: a
            // checkable entry flips its mark.
            chosen->trigger();
        }
        return chosen;
    }

    void SetClipboardText(const QString& text, ui::ClipboardContent content) override {
        clipboard.push_back({text, content});
        clipboardHolds = text;
    }
    QString ClipboardText() override { return clipboardHolds; }
    void ClearClipboard() override {
        clipboardHolds.clear();
        ++clipboardClears;
    }

    bool OpenUrl(const QUrl& url) override {
        openedUrls.push_back(url);
        return urlsOpen;
    }

    std::optional<QString> SaveFileName(QWidget*, const QString& defaultSuffix,
                                        const QString& filter) override {
        saveDialogs.push_back({defaultSuffix, filter});
        if (files_.empty()) {
            ADD_FAILURE() << "unexpected Save As dialog";
            return std::nullopt;
        }
        const auto [chosen, path] = files_.front();
        files_.pop_front();
        if (!chosen) {
            return std::nullopt;
        }
        return path;
    }

    std::optional<QString> OpenFileName(QWidget*, const QString& filter) override {
        openDialogs.push_back(filter);
        if (openFiles_.empty()) {
            ADD_FAILURE() << "unexpected Open dialog";
            return std::nullopt;
        }
        auto path = std::move(openFiles_.front());
        openFiles_.pop_front();
        return path;
    }

    bool ConfirmPrint(QPrinter& printer, QWidget*) override {
        if (prints_.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        auto act = std::move(prints_.front());
        prints_.pop_front();
        return act(printer);
    }

    std::optional<QFont> ChooseFont(const QFont& initial, QWidget*) override {
        fontDialogsFrom.push_back(initial);
        if (fonts_.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return std::nullopt;
        }
        auto font = std::move(fonts_.front());
        fonts_.pop_front();
        return font;
    }

    std::optional<GuardedBytes> AskSecret(QWidget* parent, const QString& caption,
                                          const QString& label) override {
        secretPrompts.push_back(
            {parent, label, caption, ui::MessageIcon::kNone, ui::MessageButtons::kOkCancel});
        EXPECT_NE(parent, nullptr) << "a secret box over no window: " << label.toStdString();
        if (secrets_.empty()) {
            ADD_FAILURE() << "unexpected secret box: " << label.toStdString();
            return std::nullopt;
        }
        std::optional<std::string> answer = std::move(secrets_.front());
        secrets_.pop_front();
        if (!answer) {
            return std::nullopt;
        }
        return GuardedBytes(*answer);
    }

    // The texts of the message boxes shown so far.
    [[nodiscard]] std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const Message& message : messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    std::vector<Message> messages;
    std::vector<QString> dialogsShown;
    std::vector<QPoint> menuPositions;
    // Every copy the windows made, and what the clipboard holds now: a test
    // may put something there as another program would.
    std::vector<ClipboardCopy> clipboard;
    QString clipboardHolds;
    int clipboardClears = 0;
    std::vector<QUrl> openedUrls;
    // Whether the desktop has a program that opens them (a browser).
    bool urlsOpen = true;
    // The default suffix and filter of every Save As dialog shown.
    std::vector<std::pair<QString, QString>> saveDialogs;
    std::vector<QFont> fontDialogsFrom;
    // The filter of every Open dialog shown.
    std::vector<QString> openDialogs;
    // Every secret box asked: its label as the text, its caption.
    std::vector<Message> secretPrompts;

  private:
    // Whether the dialog is confirmed, and with which path.
    std::deque<std::pair<bool, QString>> files_;
    std::deque<std::optional<QString>> openFiles_;
    std::deque<std::function<bool(QPrinter&)>> prints_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<ui::MessageAnswer> answers_;
    std::vector<std::pair<QString, ui::MessageAnswer>> standing_;
    std::deque<std::function<int(QDialog&)>> dialogs_;
    std::deque<std::function<QAction*(QMenu&)>> menus_;
    std::deque<std::optional<std::string>> secrets_;
};

// The action of `menu` (or of one of its sub-menus) with this text.
inline QAction* FindAction(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
        if (action->menu() != nullptr) {
            if (QAction* found = FindAction(*action->menu(), text)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace parvolo::test
