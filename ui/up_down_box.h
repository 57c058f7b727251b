#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace parvolo::ui {

// A box for a whole number with up and down arrows that step through a
// range and wrap at both ends. Typing a number above the range, or a
// leading zero, is refused; a new range corrects a number above it. The box
// may still be left empty, or be set to anything by the program: whoever
// reads it checks the value and says what is wrong.
// Assistive tools see it as a spin box with its value and range.
class UpDownBox : public QWidget {
    Q_OBJECT

  public:
    UpDownBox(int minimum, int maximum, QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    [[nodiscard]] int Minimum() const { return minimum_; }
    [[nodiscard]] int Maximum() const { return maximum_; }
    [[nodiscard]] QString Text() const;
    void SetText(const QString& text);
    // One step up or down from the number shown, wrapping past either end.
    void Step(int direction);
    // What assistive tools call the box, its text and its arrows ("Increase
    // Length"): the arrows show no text of their own.
    void SetName(const QString& name);

    QLineEdit* edit;
    QToolButton* up;
    QToolButton* down;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int minimum_;
    int maximum_;
};

}  // namespace parvolo::ui
