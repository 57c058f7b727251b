/*
 * Writes the output font to the font file's archive layout and reads it back, field for field in
 * the same fixed order. Loading hands the decoder and the default font to LoadStoreFile, so a
 * damaged file is reported and yields MakeDefaultFont. Saving encodes the whole font first and
 * then replaces the file atomically.
 */
#include "store/font_store.h"

#include "store/store_file.h"

namespace parvolo {

FontDescription MakeDefaultFont() {
    FontDescription font;
    font.faceName = "Courier New";
    font.height = -15;
    font.weight = 300;
    return font;
}

std::string EncodeFont(const FontDescription& font) {
    // The fields in the alphabetical order of their Windows names.
    ArchiveWriter out;
    // The archive carries no field names, so this order must match DecodeFont read for read.
    // Swapping two lines here shifts every later field, and a byte read as an Int throws off the
    // rest.
    out.Byte(font.charSet);
    out.Byte(font.clipPrecision);
    out.Int(font.escapement);
    out.Text(font.faceName);
    out.Int(font.height);
    out.Byte(font.italic);
    out.Int(font.orientation);
    out.Byte(font.outPrecision);
    out.Byte(font.pitchAndFamily);
    out.Byte(font.quality);
    out.Byte(font.strikeOut);
    out.Byte(font.underline);
    out.Int(font.weight);
    out.Int(font.width);
    return out.Bytes();
}

FontDescription DecodeFont(std::string_view bytes) {
    ArchiveReader in(bytes);
    FontDescription font;
    font.charSet = in.Byte();
    font.clipPrecision = in.Byte();
    font.escapement = in.Int();
    // A longer name is cut, not refused: a 40-character name keeps its first 31. The cut counts
    // bytes, as substr does.
    font.faceName = in.Text().substr(0, kMaxFaceName);
    font.height = in.Int();
    font.italic = in.Byte();
    font.orientation = in.Int();
    font.outPrecision = in.Byte();
    font.pitchAndFamily = in.Byte();
    font.quality = in.Byte();
    font.strikeOut = in.Byte();
    font.underline = in.Byte();
    font.weight = in.Int();
    font.width = in.Int();
    return font;
}

LoadResult<FontDescription> LoadFont(const std::filesystem::path& path,
                                     ReadErrorReporter& reporter) {
    return LoadStoreFile(path, kFontError, reporter, DecodeFont, MakeDefaultFont);
}

WriteResult SaveFont(const std::filesystem::path& path, const FontDescription& font) {
    // Encoding finishes before anything touches the disk. A failed write is returned as the
    // WriteResult and is not thrown.
    return WriteFileAtomicallyOrError(path, EncodeFont(font));
}

}  // namespace parvolo
