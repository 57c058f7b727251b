/*
 * Tests the conversion between the program's single-byte strings and QString, and between stored
 * CRLF lists and LF display text. They also check that the main window's output box and the mask
 * page give back no-break spaces.
 */
#include "ui/text_codec.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "ui/main_window.h"
#include "ui/mask2_page.h"
#include "ui/properties_window.h"

namespace parvolo::ui {
namespace {

TEST(TextCodec, BytesAndUnicodeMeetAtTheCodePage) {
    struct Case {
        const char* name;
        QString text;
        std::string bytes;
    };
    // Each case must convert in both directions, from QString to bytes and from bytes to QString.
    const Case cases[] = {
        {"ASCII", QStringLiteral("abc 123"), "abc 123"},
        {"Latin-1 range", QString::fromUtf8("caf\u00e9 \u00ff"), "caf\xE9 \xFF"},
        {"euro and quotes", QString::fromUtf8("\u20ac\u201c\u201d"), "\x80\x93\x94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToBytes(c.text), c.bytes);
        EXPECT_EQ(FromBytes(c.bytes), c.text);
    }
    // Characters outside the code page become one '?' each, and the emoji, two UTF-16 units, also
    // yields a single '?'.
    EXPECT_EQ(ToBytes(QString::fromUtf8("\u03b1\U0001F600")), "??");
    // Every byte value from 0 to 255 survives FromBytes followed by ToBytes.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(ToBytes(FromBytes(one)), one) << byte;
    }
}

TEST(TextCodec, ListLinesTravelAsLineFeeds) {
    // CRLF becomes LF for display, and FromDisplay turns LF back into CRLF.
    EXPECT_EQ(ToDisplay("a\r\nb\r\n"), QStringLiteral("a\nb\n"));
    EXPECT_EQ(FromDisplay(QStringLiteral("a\nb\n")), "a\r\nb\r\n");
    EXPECT_EQ(FromDisplay(ToDisplay("Enter parent line!")), "Enter parent line!");
}

TEST(TextCodec, BoxesGiveBackNoBreakSpaces) {
    // Byte 0xA0 is a no-break space in the code page: items may hold it.
    const std::string bytes =
        "a\xA0"
        "b\r\n\xA0\r\nc";
    QPlainTextEdit box;
    box.setPlainText(ToDisplay(bytes));
    // BoxText has to keep each 0xA0 rather than give back plain spaces.
    EXPECT_EQ(FromDisplay(BoxText(box)), bytes);

    test::TempDirectory data;
    test::ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    window.ShowOutput(bytes);
    EXPECT_EQ(window.OutputText(), bytes);
    CMask2& mask2 = window.Properties().Mask2();
    mask2.SetMaskText("(\xA0)A");
    EXPECT_EQ(mask2.MaskText(), "(\xA0)A");
}

}  // namespace
}  // namespace parvolo::ui
