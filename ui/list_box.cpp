#include "ui/list_box.h"

#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <utility>

namespace parvolo::ui {

namespace {

// Room for the caret after the last character, so that it shows at the end
// of the widest line too.
constexpr qreal kCaretRoom = 4.0;

}  // namespace

// The plain text layout places every line in a line as wide as the box, so
// that a centred or right-aligned line wider than the box starts left of
// its edge, where no scrolling reaches. This one lays a line out again, as
// wide as all lines need, whenever the box asks where it is; and it says
// the document is that wide, so the horizontal scroll bar reaches every
// line's both ends from the start, not only once a wide line was shown.
class WideLineLayout final : public QPlainTextDocumentLayout {
  public:
    explicit WideLineLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

    void SetWidth(qreal width) {
        if (width == width_) {
            return;
        }
        width_ = width;
        emit documentSizeChanged(documentSize());
        emit update();
    }
    [[nodiscard]] qreal Width() const { return width_; }

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        const QRectF laid = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        const qreal margin = document()->documentMargin();
        const qreal lineWidth = width_ - 2 * margin;
        if (width_ <= 0 || !block.isVisible() || layout->lineCount() == 0 ||
            std::abs(layout->lineAt(0).width() - lineWidth) < 0.5) {
            return laid;
        }
        // The same lines as the plain layout makes, but wider.
        layout->beginLayout();
        qreal height = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0) {
                height += std::ceil(line.leading());
            }
        }
        layout->endLayout();
        QRectF rect(QPointF(0, 0), layout->boundingRect().bottomRight());
        rect.adjust(0, 0, margin, block.next().isValid() ? 0 : margin);
        return rect;
    }

    QSizeF documentSize() const override {
        QSizeF size = QPlainTextDocumentLayout::documentSize();
        size.setWidth(std::max(size.width(), width_));
        return size;
    }

  private:
    qreal width_ = 0.0;
};

ListBox::ListBox(QWidget* parent) : QPlainTextEdit(parent) {
    auto* text = new QTextDocument(this);
    layout_ = new WideLineLayout(text);
    text->setDocumentLayout(layout_);
    setDocument(text);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(document(), &QTextDocument::contentsChange, this, &ListBox::Measure);
}

void ListBox::SetAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    FitLayout();
}

Qt::Alignment ListBox::Alignment() const {
    return document()->defaultTextOption().alignment();
}

void ListBox::SetCopy(std::function<void(const QString&)> copy) {
    copy_ = std::move(copy);
}

QString ListBox::SelectedText() const {
    return textCursor().selection().toPlainText();
}

qreal ListBox::LayoutWidth() const {
    return layout_->Width();
}

QMenu* ListBox::CreateMenu(const QPoint& position) {
    QMenu* menu = createStandardContextMenu(position);
    for (QAction* standard : menu->actions()) {
        const QString name = standard->objectName();
        const bool copy = name == QLatin1String("edit-copy");
        if (!copy && name != QLatin1String("edit-cut")) {
            continue;
        }
        // The box's own entry goes to the clipboard directly: one that looks
        // the same takes its place and goes our way.
        auto* ours = new QAction(standard->icon(), standard->text(), menu);
        ours->setObjectName(name);
        ours->setEnabled(standard->isEnabled());
        connect(ours, &QAction::triggered, this,
                copy ? &ListBox::CopySelection : &ListBox::CutSelection);
        menu->insertAction(standard, ours);
        menu->removeAction(standard);
    }
    return menu;
}

void ListBox::CopySelection() {
    const QString selected = SelectedText();
    if (!selected.isEmpty() && copy_) {
        copy_(selected);
    }
}

void ListBox::CutSelection() {
    if (isReadOnly() || !textCursor().hasSelection()) {
        return;
    }
    CopySelection();
    textCursor().removeSelectedText();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutSelection();
        event->accept();
        return;
    }
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (shiftF10 || event->key() == Qt::Key_Menu) {
        // Below the caret, as a right-click there would open it.
        const QRect caret = cursorRect();
        emit customContextMenuRequested(QPoint(caret.left(), caret.bottom()));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    // The box lays its lines out as wide as itself; then they get their
    // width back.
    QPlainTextEdit::resizeEvent(event);
    FitLayout();
}

void ListBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureAll();
    }
}

void ListBox::Measure(int position, int removed, int added) {
    if (removed > 0) {
        // The widest line may be gone.
        MeasureAll();
        return;
    }
    const QFontMetricsF metrics(document()->defaultFont());
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid();
         block = block.next()) {
        widest_ = std::max(widest_, metrics.horizontalAdvance(block.text()));
        if (block == last) {
            break;
        }
    }
    FitLayout();
}

void ListBox::MeasureAll() {
    const QFontMetricsF metrics(document()->defaultFont());
    widest_ = 0.0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        widest_ = std::max(widest_, metrics.horizontalAdvance(block.text()));
    }
    FitLayout();
}

void ListBox::FitLayout() {
    const qreal lines = widest_ + 2 * document()->documentMargin() + kCaretRoom;
    layout_->SetWidth(std::max<qreal>(viewport()->width(), std::ceil(lines)));
}

}  // namespace parvolo::ui
