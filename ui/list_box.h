#pragma once

#include <QPlainTextEdit>
#include <functional>

class QMenu;

namespace parvolo::ui {

class WideLineLayout;

// The main window's output box: the list, one item a line, never wrapped.
// Every line can be scrolled to whole in every alignment: the lines are
// laid out as wide as the widest one (or the box, when that is wider), so a
// centred or right-aligned item wider than the box starts where the
// horizontal scroll bar begins instead of left of the box's edge.
//
// Copies of its text (Ctrl+C, Ctrl+X and the menu's Copy and Cut) go to the
// function given, never to the clipboard directly. Shift+F10 and the menu
// key open the box's menu at the caret.
class ListBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ListBox(QWidget* parent = nullptr);

    void SetAlignment(Qt::Alignment alignment);
    [[nodiscard]] Qt::Alignment Alignment() const;
    // Where copies of the box's text go.
    void SetCopy(std::function<void(const QString&)> copy);
    // The box's standard menu at `position` (in its viewport), with Copy and
    // Cut going where SetCopy says. The caller owns it.
    [[nodiscard]] QMenu* CreateMenu(const QPoint& position);
    // The text selected, lines joined by line feeds.
    [[nodiscard]] QString SelectedText() const;
    // The width the lines are laid out in.
    [[nodiscard]] qreal LayoutWidth() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CopySelection();
    void CutSelection();
    // The widest line of the lines changed, or of all after a removal.
    void Measure(int position, int removed, int added);
    void MeasureAll();
    void FitLayout();

    WideLineLayout* layout_;
    std::function<void(const QString&)> copy_;
    qreal widest_ = 0.0;
};

}  // namespace parvolo::ui
