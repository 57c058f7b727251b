// Makes the manual the program's Help opens: the user's documents (the
// manual, then the page on the data files) as one HTML page.
//
//   make_manual OUT.html IN.md...

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>

namespace {

// Applies `change` to each run of lines outside fenced code blocks: what a
// code block shows is kept as written.
template <typename Change>
QString OutsideCode(const QString& markdown, Change change) {
    QStringList lines;
    QStringList prose;
    const auto endProse = [&] {
        if (!prose.isEmpty()) {
            lines.append(change(prose.join(QLatin1Char('\n'))));
            prose.clear();
        }
    };
    bool inCode = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            endProse();
            inCode = !inCode;
            lines.append(line);
        } else if (inCode) {
            lines.append(line);
        } else {
            prose.append(line);
        }
    }
    endProse();
    return lines.join(QLatin1Char('\n'));
}

// The page is read alone, away from the source tree: a link to another of
// the documents (now on the same page) or to a file of the tree, such as a
// manual page, would lead nowhere, so it becomes its text. Links to the web,
// mail addresses and pictures stay.
QString WithoutTreeLinks(const QString& markdown) {
    static const QRegularExpression link(QStringLiteral(R"((?<!!)\[([^\]]*)\]\(([^)\s]*)\))"));
    static const QRegularExpression kept(QStringLiteral(R"(^(https?:|mailto:|#))"));
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatch match : link.globalMatch(markdown)) {
        result += markdown.mid(from, match.capturedStart() - from);
        result += kept.match(match.captured(2)).hasMatch() ? match.captured(0) : match.captured(1);
        from = match.capturedEnd();
    }
    return result + markdown.mid(from);
}

// A document after the first becomes a section of the page: its headings go
// one level down, so that the page has one title.
QString OneLevelDown(const QString& prose) {
    static const QRegularExpression heading(QStringLiteral("^#"),
                                            QRegularExpression::MultilineOption);
    return QString(prose).replace(heading, QStringLiteral("##"));
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need the toolkit's application; no display does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: make_manual OUT.html IN.md...\n", stderr);
        return 2;
    }
    QStringList documents;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        QFile input(arguments[i]);
        if (!input.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(arguments[i]));
            return 1;
        }
        QString text = QString::fromUtf8(input.readAll());
        if (i > 2) {
            text = OutsideCode(text, OneLevelDown);
        }
        documents.append(text);
    }
    // Joined with a blank line, so that no paragraph runs into the next
    // document's title.
    const QString markdown = OutsideCode(documents.join(QStringLiteral("\n\n")), WithoutTreeLinks);

    QTextDocument document;
    document.setMarkdown(markdown);
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Parvolo manual"));
    QString html = document.toHtml();
    // The page is read in the reader's own font, not in that of this tool's
    // display-less run.
    const qsizetype body = html.indexOf(QLatin1String("<body style="));
    if (body >= 0) {
        html.replace(body, html.indexOf(QLatin1Char('>'), body) - body + 1,
                     QStringLiteral("<body style=\"max-width: 50em; margin: auto;\">"));
    }
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html.toUtf8()) < 0) {
        std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
