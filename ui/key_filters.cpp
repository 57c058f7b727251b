#include "ui/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace parvolo::ui {

namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Acts on the key presses that reach the widget it watches.
class KeyFilter final : public QObject {
  public:
    enum class Action {
        kPassEnterOn,         // the widget never sees Enter; its parents do
        kKeepEnterAndEscape,  // Enter and Escape go no further than the widget
    };

    KeyFilter(Action action, QObject* parent) : QObject(parent), action_(action) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (action_ == Action::kPassEnterOn) {
            if (IsEnter(key)) {
                // Filtered but not accepted: the key goes on to the parents.
                event->ignore();
                return true;
            }
        } else if (IsEnter(key) || key.key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Action action_;
};

}  // namespace

void PassEnterOn(QWidget& box) {
    box.installEventFilter(new KeyFilter(KeyFilter::Action::kPassEnterOn, &box));
}

void KeepEnterAndEscape(QWidget& page) {
    page.installEventFilter(new KeyFilter(KeyFilter::Action::kKeepEnterAndEscape, &page));
}

}  // namespace parvolo::ui
