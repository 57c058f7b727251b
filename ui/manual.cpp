/*
 * Finds the HTML manual by checking candidate paths in a fixed order and opens the first one that
 * exists in the desktop's browser through Platform. ManualPlaces builds the candidates from the
 * program's directory and then the generic data directories. FindManual turns the first existing
 * file into a cleaned absolute path. OpenManual links the two and shows a message when no file is
 * found or the browser cannot be started.
 */
#include "ui/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "ui/platform.h"

namespace parvolo::ui {

namespace {

const QString kManualFile = QStringLiteral("parvolo.html");

}  // namespace

QStringList ManualPlaces(const QString& programDirectory) {
    const QDir program(programDirectory);
    QStringList places{
        program.filePath(QStringLiteral("manual/") + kManualFile),
        program.filePath(QStringLiteral("../manual/") + kManualFile),
        program.filePath(QStringLiteral("../share/parvolo/manual/") + kManualFile),
    };
    // The data directories come after the paths relative to the program, so a manual beside the
    // program wins over an installed one.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        places.append(QDir(data).filePath(QStringLiteral("parvolo/manual/") + kManualFile));
    }
    return places;
}

std::optional<QString> FindManual(const QStringList& places) {
    for (const QString& place : places) {
        // isFile skips a directory that happens to carry the manual's name.
        if (QFileInfo(place).isFile()) {
            // cleanPath drops "../" steps: "/opt/p/bin/../manual/parvolo.html" becomes
            // "/opt/p/manual/parvolo.html", so the path shown in a message is a plain one.
            return QDir::cleanPath(QFileInfo(place).absoluteFilePath());
        }
    }
    return std::nullopt;
}

void OpenManual(Platform& platform, QWidget* parent) {
    OpenManual(platform, parent, ManualPlaces(QCoreApplication::applicationDirPath()));
}

void OpenManual(Platform& platform, QWidget* parent, const QStringList& places) {
    const std::optional<QString> manual = FindManual(places);
    if (!manual) {
        platform.ShowMessage(parent,
                             QStringLiteral("The manual is not installed. \"man parvolo\" in a "
                                            "terminal describes the program."),
                             kProgramName, MessageIcon::kInformation, MessageButtons::kOk);
        return;
    }
    // When the URL cannot be opened, the message gives the path with native separators so the user
    // can open the file by hand.
    if (!platform.OpenUrl(QUrl::fromLocalFile(*manual))) {
        platform.ShowMessage(parent,
                             QStringLiteral("No web browser could be started to show the manual. "
                                            "It is the file\n%1")
                                 .arg(QDir::toNativeSeparators(*manual)),
                             kProgramName, MessageIcon::kInformation, MessageButtons::kOk);
    }
}

}  // namespace parvolo::ui
