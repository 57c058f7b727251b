#include <QApplication>
#include <cstdio>
#include <string_view>
#include <vector>

#include "store/archive.h"
#include "store/core_dumps.h"
#include "store/files.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/program_options.h"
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
    // Answered before Qt starts, so they work without a display.
    if (const auto answer = parvolo::ui::AnswerWithoutWindow(
            std::vector<std::string_view>(argv + 1, argv + argc))) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return parvolo::ui::CKestrinApp(argc, argv);
}
