/*
 * Copies secrets to the clipboard and clears them later. Each Copy records the text and restarts a
 * single-shot timer. The timer's timeout, or the destructor, clears the clipboard only if it still
 * holds that text. A zero delay, or nothing recorded, stops the timer instead.
 */
#include "ui/secret_clipboard.h"

#include "store/program_settings.h"
#include "ui/platform.h"

namespace parvolo::ui {

SecretClipboard::SecretClipboard(Platform& platform, std::chrono::milliseconds second)
    : platform_(platform), second_(second), delay_(kDefaultClipboardClearDelay) {
    countdown_.setSingleShot(true);
    QObject::connect(&countdown_, &QTimer::timeout, &countdown_, [this] { ClearIfStillHeld(); });
}

SecretClipboard::~SecretClipboard() {
    // Left behind, a copy would outlive the program: the toolkit hands what
    // it owns to the desktop's clipboard manager at exit.
    if (delay_.count() != 0) {
        ClearIfStillHeld();
    }
}

void SecretClipboard::Copy(const QString& text) {
    platform_.SetClipboardText(text, ClipboardContent::kSecret);
    copied_ = text;
    StartCountdown();
}

void SecretClipboard::SetClearDelay(std::chrono::seconds delay) {
    delay_ = delay;
    StartCountdown();
}

void SecretClipboard::StartCountdown() {
    if (delay_.count() == 0 || copied_.isEmpty()) {
        countdown_.stop();
        return;
    }
    // With second_ of 1000 ms and a delay of 30, the copy is cleared 30000 ms later.
    countdown_.start(second_ * delay_.count());
}

void SecretClipboard::ClearIfStillHeld() {
    countdown_.stop();
    if (!copied_.isEmpty() && platform_.ClipboardText() == copied_) {
        platform_.ClearClipboard();
    }
    copied_.clear();
}

}  // namespace parvolo::ui
