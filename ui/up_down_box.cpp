#include "ui/up_down_box.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/number_text.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

namespace {

// The number a box holds, as Step reads it; nothing while the box is empty.
QVariant Value(const UpDownBox& box) {
    if (box.Text().isEmpty()) {
        return {};
    }
    return ReadInt(ToBytes(box.Text()));
}

// What assistive tools see of a box: a spin box, with its value and range,
// instead of a plain group of a text and two buttons.
class AccessibleUpDownBox final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleUpDownBox(UpDownBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return Box().Text();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Value(Box()); }
    void setCurrentValue(const QVariant& value) override {
        Box().SetText(QString::number(value.toInt()));
    }
    QVariant maximumValue() const override { return Box().Maximum(); }
    QVariant minimumValue() const override { return Box().Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    [[nodiscard]] UpDownBox& Box() const { return *static_cast<UpDownBox*>(widget()); }
};

// Whole numbers up to the box's maximum, as typed or pasted: a keystroke
// that would make the number too large, or start it with a zero, is refused
// where it is typed. Nothing at all is let through, for typing anew.
class RangeValidator final : public QValidator {
  public:
    explicit RangeValidator(const UpDownBox& box) : QValidator(box.edit), box_(box) {}

    State validate(QString& input, int&) const override {
        if (input.isEmpty()) {
            return Intermediate;
        }
        if (input.front() == QLatin1Char('0') || input.size() > 9) {
            return Invalid;
        }
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return Invalid;
            }
        }
        return input.toInt() <= box_.Maximum() ? Acceptable : Invalid;
    }

  private:
    const UpDownBox& box_;
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(UpDownBox::staticMetaObject.className())) {
        return new AccessibleUpDownBox(static_cast<UpDownBox*>(object));
    }
    return nullptr;
}

}  // namespace

UpDownBox::UpDownBox(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum) {
    // Qt keeps a factory once, however many boxes install it.
    QAccessible::installFactory(&MakeAccessible);
    edit = new QLineEdit;
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new RangeValidator(*this));
    edit->installEventFilter(this);
    up = new QToolButton;
    down = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addLayout(arrows);
    setFocusProxy(edit);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    // A screen reader says the new number when an arrow or a key changes it.
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, Value(*this));
            QAccessible::updateAccessibility(&event);
        }
    });
}

void UpDownBox::SetName(const QString& name) {
    setAccessibleName(name);
    edit->setAccessibleName(name);
    up->setAccessibleName(QStringLiteral("Increase ") + name);
    down->setAccessibleName(QStringLiteral("Decrease ") + name);
}

void UpDownBox::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // A number above the new range is brought into it where it is shown,
    // rather than said to be wrong at the next run or at the close.
    if (!Text().isEmpty() && ReadInt(ToBytes(Text())) > maximum_) {
        SetText(QString::number(maximum_));
    }
}

QString UpDownBox::Text() const {
    return edit->text();
}

void UpDownBox::SetText(const QString& text) {
    edit->setText(text);
}

void UpDownBox::Step(int direction) {
    const int value = ReadInt(ToBytes(edit->text()));
    int next = value + direction;
    if (next > maximum_) {
        next = minimum_;
    } else if (next < minimum_) {
        next = maximum_;
    }
    edit->setText(QString::number(next));
}

bool UpDownBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace parvolo::ui
