#include <QApplication>
#include <cstdio>

#include "store/archive.h"
#include "store/files.h"
#include "ui/core_dumps.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

namespace parvolo::ui {

// The application: the main window's own loop is the program's.
int CKestrinApp(int argc, char** argv) {
    // Before anything secret is in memory.
    if (!DisableCoreDumps()) {
        std::fputs("parvolo: cannot keep the program out of core dumps\n", stderr);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(kProgramName);
    QApplication::setWindowIcon(AppIcon());
    QApplication::setDesktopFileName(QStringLiteral("parvolo"));
    QtPlatform platform;
    const Environment environment = Environment::Current();
    CKestrinDlg window(platform, DataDirectory(environment),
                       StoreKey::FromSetting(environment.storeKey));
    window.exec();
    return 0;
}

}  // namespace parvolo::ui

int main(int argc, char** argv) {
    return parvolo::ui::CKestrinApp(argc, argv);
}
