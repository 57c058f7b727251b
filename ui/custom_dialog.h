#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPlainTextEdit;

namespace parvolo::ui {

class Platform;

// Edits the custom set of a Mask1 position. Ticking a class box rebuilds the
// set from the ticked classes; the set can also be typed, and the dialog
// opens with the caret in it. An empty set is refused.
class CCustom : public QDialog {
    Q_OBJECT

  public:
    CCustom(Platform& platform, const QString& text, QWidget* parent = nullptr);

    // The set as the box holds it, line ends as CR LF.
    [[nodiscard]] QString Text() const;

  private:
    // The ticked classes, joined in class order.
    [[nodiscard]] QString BuildLine() const;
    // Ok: only a set the data files can keep.
    void Keep();

    Platform& platform_;
    QCheckBox* capitals_;
    QCheckBox* smallLetters_;
    QCheckBox* digits_;
    QCheckBox* specials_;
    QPlainTextEdit* text_;
};

}  // namespace parvolo::ui
