/*
 * Fills each line greedily with words while its pixel width stays within `width`, and starts a new
 * line at the word that would overflow it. Runs of blanks count as one, and an empty or all-blank
 * text gives an empty string.
 */
#include "ui/tool_tip.h"

#include <QFontMetrics>
#include <QStringList>

namespace parvolo::ui {

QString WrapToolTip(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace parvolo::ui
