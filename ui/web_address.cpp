#include "ui/web_address.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace parvolo::ui {

namespace {

bool HasAllowedScheme(const QUrl& url) {
    static const std::array<QString, 4> kSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                    QStringLiteral("ftp"),
                                                    QStringLiteral("mailto")};
    const QString scheme = url.scheme().toLower();
    return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

}  // namespace

std::optional<QUrl> WebAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // A scheme is letters, digits, '+', '-' and '.' before a colon; a colon
    // followed by a digit is a port ("www.example.com:8080"), not a scheme.
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    QUrl url;
    if (kScheme.match(trimmed).hasMatch()) {
        url = QUrl(trimmed, QUrl::StrictMode);
    } else {
        // Local paths stay local: no web address starts like them.
        if (trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('\\')) ||
            trimmed.startsWith(QLatin1Char('.')) || trimmed.startsWith(QLatin1Char('~'))) {
            return std::nullopt;
        }
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    }
    if (!url.isValid() || !HasAllowedScheme(url)) {
        return std::nullopt;
    }
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0) {
        if (url.path().isEmpty()) {
            return std::nullopt;
        }
    } else if (url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace parvolo::ui
