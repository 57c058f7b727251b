#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <functional>
#include <utility>

namespace parvolo::test {

// The light colour scheme of the style the tests run in.
inline QPalette LightPalette() {
    return QApplication::style()->standardPalette();
}

// A dark colour scheme as desktops ship them: light text, buttons lighter
// than the window, boxes between the two.
inline QPalette DarkPalette() {
    QPalette palette = LightPalette();
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::WindowText, QColor(255, 255, 255)},
        {QPalette::Button, QColor(0x42, 0x42, 0x45)},
        {QPalette::Light, QColor(0x97, 0x97, 0x97)},
        {QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b)},
        {QPalette::Dark, QColor(0x30, 0x2f, 0x2e)},
        {QPalette::Mid, QColor(0x4a, 0x49, 0x47)},
        {QPalette::Text, QColor(255, 255, 255)},
        {QPalette::BrightText, QColor(255, 255, 255)},
        {QPalette::ButtonText, QColor(255, 255, 255)},
        {QPalette::Base, QColor(0x3d, 0x3d, 0x3d)},
        {QPalette::Window, QColor(0x22, 0x20, 0x20)},
        {QPalette::Shadow, QColor(0, 0, 0)},
        {QPalette::Highlight, QColor(0x12, 0x60, 0x8a)},
        {QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9)},
        {QPalette::Link, QColor(0x09, 0x86, 0xd3)},
        {QPalette::LinkVisited, QColor(0xa7, 0x0b, 0x06)},
        {QPalette::AlternateBase, QColor(0x5c, 0x5b, 0x5a)},
        {QPalette::ToolTipBase, QColor(0x3f, 0x3f, 0x36)},
        {QPalette::ToolTipText, QColor(255, 255, 255)},
        {QPalette::PlaceholderText, QColor(255, 255, 255, 128)},
    };
    for (const auto& [role, colour] : colours) {
        palette.setColor(role, colour);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    }
    return palette;
}

// While alive, the whole application is in `palette`, as when the user
// picks a colour scheme; the scheme before comes back afterwards.
class ScopedPalette {
  public:
    explicit ScopedPalette(const QPalette& palette) : before_(QApplication::palette()) {
        Use(palette);
    }
    ~ScopedPalette() { Use(before_); }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;

  private:
    static void Use(const QPalette& palette) {
        QApplication::setPalette(palette);
        // The widgets hear of it through posted events.
        QApplication::processEvents();
    }

    QPalette before_;
};

// Runs `check` once in a light and once in a dark colour scheme.
// Whether some pixel of `image` is exactly `colour`.
inline bool Shows(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

inline void InLightAndDarkSchemes(const std::function<void()>& check) {
    const std::pair<const char*, QPalette> schemes[] = {
        {"light scheme", LightPalette()},
        {"dark scheme", DarkPalette()},
    };
    for (const auto& [name, palette] : schemes) {
        SCOPED_TRACE(name);
        const ScopedPalette scheme(palette);
        check();
    }
}

}  // namespace parvolo::test
