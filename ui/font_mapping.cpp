/*
 * Converts the stored font description to a QFont and back: heights become pixel sizes, zero or
 * out-of-range values take defaults, and each style flag is stored as 0 or 1.
 */
#include "ui/font_mapping.h"

#include <cstdlib>

#include "ui/text_codec.h"

namespace parvolo::ui {

QFont ToQFont(const FontDescription& description) {
    QFont font(FromBytes(description.faceName.substr(0, kMaxFaceName)));
    font.setStyleHint(QFont::TypeWriter);
    // The sign is dropped, so -15 and 15 both give 15 pixels, and 0 falls back to 15.
    const int height = std::abs(description.height);
    font.setPixelSize(height > 0 ? height : 15);
    // 0 means "any weight"; the toolkit takes 1...1000.
    const int weight = description.weight;
    // Weights above 1000 are clipped, so 1200 becomes 1000.
    font.setWeight(weight <= 0 ? QFont::Normal
                               : static_cast<QFont::Weight>(std::min(weight, 1000)));
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    font.setStrikeOut(description.strikeOut != 0);
    return font;
}

FontDescription FromQFont(const QFont& font) {
    FontDescription description;
    description.faceName = ToBytes(font.family()).substr(0, kMaxFaceName);
    int pixels = font.pixelSize();
    if (pixels <= 0) {
        // A size in points, at the usual 96 pixels to the inch.
        pixels = static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    }
    // It is stored negative, and ToQFont's abs gives back the same size.
    description.height = -pixels;
    description.weight = font.weight();
    description.italic = font.italic() ? 1 : 0;
    description.underline = font.underline() ? 1 : 0;
    description.strikeOut = font.strikeOut() ? 1 : 0;
    return description;
}

}  // namespace parvolo::ui
