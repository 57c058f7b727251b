#pragma once

#include <QWidget>

#include "settings/window_run.h"
#include "ui/main_window_link.h"
#include "ui/settings_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace parvolo::ui {

// The "Number" page: limits, a numeric string, the raw values of the random
// source, and the "0." switch. Three of its options exclude each other: the
// limits (either or both), the custom numeric string and int rand.
class CNumber : public QWidget, public SettingsPage {
    Q_OBJECT

  public:
    explicit CNumber(MainWindowLink& link, QWidget* parent = nullptr);

    // SettingsPage. Loading needs the record's length: without an upper
    // limit of its own the page shows the one the length gives.
    void LoadSettings(const SAll& record) override;
    void SaveSettings(SAll& record) override;
    void FillRunInputs(RunInputs& inputs) const override;
    [[nodiscard]] QStringList TypedTexts() const override;

    // What a run reads from the page.
    [[nodiscard]] NumberPage Snapshot() const;
    // The enabling of every box and the group caption, from the five flags.
    void UpdateControls();
    // The upper limit box shows 10^length - 1.
    void SetUpperFromLength(int length);
    // The upper limit box shows what a run put there.
    void ShowUpperLimit(const QString& text);

    [[nodiscard]] bool LowerOn() const { return lowerOn_; }
    [[nodiscard]] bool UpperOn() const { return upperOn_; }
    [[nodiscard]] bool CustomOn() const { return customOn_; }
    [[nodiscard]] bool IntRand() const { return intRand_; }
    [[nodiscard]] bool ZeroPoint() const { return zeroPoint_; }

  private:
    // Sets the five flags; UpdateControls then shows them.
    void SetFlags(bool lowerOn, bool upperOn, bool customOn, bool intRand, bool zeroPoint);
    // Takes the states of the check boxes into the flags.
    void TakeFlags();

    MainWindowLink& link_;
    // Found by tests through these object names.
    QCheckBox* lowerCheck_;      // "lowerCheck"
    QCheckBox* upperCheck_;      // "upperCheck"
    QCheckBox* customCheck_;     // "customCheck"
    QCheckBox* intRandCheck_;    // "intRandCheck"
    QCheckBox* zeroPointCheck_;  // "zeroPointCheck"
    QLineEdit* lowerBox_;        // "lowerBox"
    QLineEdit* upperBox_;        // "upperBox"
    QLineEdit* numericBox_;      // "numericBox"
    QLabel* lowerLabel_;
    QLabel* upperLabel_;
    QGroupBox* zeroPointGroup_;  // "zeroPointGroup"
    bool lowerOn_ = false;
    bool upperOn_ = false;
    bool customOn_ = false;
    bool intRand_ = false;
    bool zeroPoint_ = false;
};

}  // namespace parvolo::ui
