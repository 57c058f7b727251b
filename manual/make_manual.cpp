// Makes the manual the program's Help opens: the README as one HTML page,
// without the sections for those who build the program.
//
//   make_manual README.md OUT.html [--leave-out "SECTION TITLE"]...

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>

namespace {

// The text without the level-two sections whose titles are in `leftOut`
// (each up to the next heading of level one or two). Code blocks are kept
// whole: a line starting with "#" in them is no heading.
QString WithoutSections(const QString& markdown, const QStringList& leftOut) {
    QStringList kept;
    bool leaving = false;
    bool inCode = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            inCode = !inCode;
        }
        if (!inCode &&
            (line.startsWith(QLatin1String("# ")) || line.startsWith(QLatin1String("## ")))) {
            leaving =
                line.startsWith(QLatin1String("## ")) && leftOut.contains(line.mid(3).trimmed());
        }
        if (!leaving) {
            kept.append(line);
        }
    }
    return kept.join(QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need the toolkit's application; no display does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: make_manual README.md OUT.html [--leave-out TITLE]...\n", stderr);
        return 2;
    }
    QStringList leftOut;
    for (qsizetype i = 3; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--leave-out")) {
            leftOut.append(arguments[i + 1]);
        }
    }
    QFile readme(arguments[1]);
    if (!readme.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(WithoutSections(QString::fromUtf8(readme.readAll()), leftOut));
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Parvolo manual"));
    QString html = document.toHtml();
    // The page is read in the reader's own font, not in that of this tool's
    // display-less run.
    const qsizetype body = html.indexOf(QLatin1String("<body style="));
    if (body >= 0) {
        html.replace(body, html.indexOf(QLatin1Char('>'), body) - body + 1,
                     QStringLiteral("<body style=\"max-width: 50em; margin: auto;\">"));
    }
    QFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html.toUtf8()) < 0) {
        std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
