#include "ui/busy_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <thread>

namespace parvolo::ui {
namespace {

// A progress dialog that runs until the work ends: neither Escape nor the
// window's close button can take it away while the work goes on.
class BusyDialog : public QProgressDialog {
  public:
    BusyDialog(const QString& text, QWidget* parent)
        : QProgressDialog(text, QString(), 0, 0, parent) {
        setObjectName(QStringLiteral("busy"));
        setWindowModality(Qt::ApplicationModal);
        setCancelButton(nullptr);
        // Quick work never flashes a dialog; the busy pointer shows at once.
        setMinimumDuration(400);
        setAutoClose(false);
        setAutoReset(false);
    }

    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

void RunWhileBusy(QWidget* parent, const QString& text, const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BusyDialog dialog(text, parent);
    dialog.setValue(0);
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Queued: quits the loop on the interface thread, after exec has
        // started if the work was quicker than that.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    QApplication::restoreOverrideCursor();
}

}  // namespace parvolo::ui
