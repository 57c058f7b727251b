#pragma once

#include <QWidget>

#include "core/run.h"
#include "ui/main_window_link.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace parvolo::ui {

// The "Number" page: limits, a numeric string, the raw values of the random
// source, and the "0." switch. Three of its options exclude each other: the
// limits (either or both), the custom numeric string and int rand.
class CNumber : public QWidget {
    Q_OBJECT

  public:
    explicit CNumber(MainWindowLink& link, QWidget* parent = nullptr);

    // What a run reads from the page.
    [[nodiscard]] NumberPage Snapshot() const;

    // The enabling of every box and the group caption, from the five flags.
    void UpdateControls();
    // The upper limit box shows 10^length - 1.
    void SetUpperFromLength(int length);

    [[nodiscard]] bool LowerOn() const { return lowerOn_; }
    [[nodiscard]] bool UpperOn() const { return upperOn_; }
    [[nodiscard]] bool CustomOn() const { return customOn_; }
    [[nodiscard]] bool IntRand() const { return intRand_; }
    [[nodiscard]] bool ZeroPoint() const { return zeroPoint_; }
    // Sets the five flags; UpdateControls then shows them.
    void SetFlags(bool lowerOn, bool upperOn, bool customOn, bool intRand, bool zeroPoint);
    // Takes the states of the check boxes into the flags.
    void TakeFlags();

    QCheckBox* lowerCheck;
    QCheckBox* upperCheck;
    QCheckBox* customCheck;
    QCheckBox* intRandCheck;
    QCheckBox* zeroPointCheck;
    QLineEdit* lowerBox;
    QLineEdit* upperBox;
    QLineEdit* numericBox;
    QLabel* lowerLabel;
    QLabel* upperLabel;
    QGroupBox* zeroPointGroup;

  private:
    MainWindowLink& link_;
    bool lowerOn_ = false;
    bool upperOn_ = false;
    bool customOn_ = false;
    bool intRand_ = false;
    bool zeroPoint_ = false;
};

}  // namespace parvolo::ui
