#pragma once

#include <QString>
#include <QTimer>
#include <chrono>

namespace parvolo::ui {

class Platform;

// The program's copies, all of them secrets: marked so for clipboard
// managers, and taken off the clipboard after the delay the user chose and
// when the program ends. Each time only while the clipboard still holds the
// copy: what the user copied since is theirs.
class SecretClipboard {
  public:
    // One second of the delay lasts `second`: a second, except in tests that
    // cannot wait so long.
    explicit SecretClipboard(Platform& platform,
                             std::chrono::milliseconds second = std::chrono::seconds(1));
    // The program's end clears a copy still held, unless the delay is never.
    ~SecretClipboard();
    SecretClipboard(const SecretClipboard&) = delete;
    SecretClipboard& operator=(const SecretClipboard&) = delete;

    void Copy(const QString& text);
    // Zero: a copy stays until something replaces it. A copy still held is
    // cleared the new delay from now.
    void SetClearDelay(std::chrono::seconds delay);
    [[nodiscard]] std::chrono::seconds ClearDelay() const { return delay_; }

  private:
    void StartCountdown();
    void ClearIfStillHeld();

    Platform& platform_;
    std::chrono::milliseconds second_;
    std::chrono::seconds delay_;
    QTimer countdown_;
    // The last copy, until it is cleared or found replaced.
    QString copied_;
};

}  // namespace parvolo::ui
