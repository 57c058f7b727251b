/*
 * Checks text the user typed against the data files' code page. UnkeptCharacters collects the
 * characters UnicodeToCodePage cannot map, and CanKeepTexts shows a warning listing them with
 * blanks between and reports whether storing may go on.
 */
#include "ui/kept_text.h"

#include "core/code_page.h"
#include "store/xml_text.h"
#include "ui/platform.h"

namespace parvolo::ui {

QString UnkeptCharacters(const QStringList& texts) {
    QList<char32_t> unkept;
    for (const QString& text : texts) {
        // toUcs4 yields whole code points, so a character outside the BMP counts once rather than
        // as two surrogates; the contains check keeps each character once, in first-seen order.
        for (const char32_t character : text.toUcs4()) {
            if (!UnicodeToCodePage(character) && !unkept.contains(character)) {
                unkept.append(character);
            }
        }
    }
    return QString::fromUcs4(unkept.constData(), unkept.size());
}

QString SpacedOut(const QString& characters) {
    QStringList each;
    for (const char32_t character : characters.toUcs4()) {
        each.append(QString::fromUcs4(&character, 1));
    }
    // For "ab" the result is "a b", and an empty string gives an empty result.
    return each.join(QLatin1Char(' '));
}

QString NamedCharacters(const QString& characters) {
    QStringList each;
    for (const char32_t character : characters.toUcs4()) {
        each.append(QStringLiteral("%1 (%2)").arg(QString::fromUcs4(&character, 1),
                                                  QString::fromStdString(UnicodeName(character))));
    }
    return each.join(QStringLiteral(", "));
}

bool CanKeepTexts(Platform& platform, QWidget* asking, const QStringList& texts) {
    const QString unkept = UnkeptCharacters(texts);
    // No texts at all, or only keepable ones, let the store go ahead without a message.
    if (unkept.isEmpty()) {
        return true;
    }
    platform.ShowMessage(asking,
                         QStringLiteral("These characters cannot be stored: %1\n"
                                        "The data files keep Western European text only "
                                        "(Windows-1252). Please change them.")
                             .arg(SpacedOut(unkept)),
                         kProgramName, MessageIcon::kWarning, MessageButtons::kOk);
    return false;
}

}  // namespace parvolo::ui
