#include "ui/up_down_box.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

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
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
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
