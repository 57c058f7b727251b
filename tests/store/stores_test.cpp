/*
 * The stores for templates, seeds, the database and the font are checked against bytes built
 * independently of their writers. Layout spells out little-endian integers, one-byte booleans,
 * doubles and texts with a one-byte length, and the template tests compare whole files against it.
 * StoreCase puts each store behind the same write and read functions, so one table runs the
 * round-trip, damaged-file and missing-file tests for all four. The database tests cover
 * scrambling with a StoreKey, the mapping between the code page kept in dbs.dat and UTF-8 in
 * memory, the refusal of characters outside the code page, and the reasons a failed write gives.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/code_page.h"
#include "store/archive.h"
#include "store/database_store.h"
#include "store/files.h"
#include "store/font_store.h"
#include "store/info_store.h"
#include "store/seed_store.h"
#include "store/template_store.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::RecordingReporter;
using test::TempDirectory;
using test::WriteRaw;

// File bytes spelled out field by field, independently of the store's writer.
struct Layout {
    std::string bytes;

    Layout& Int(std::int32_t value) {
        char raw[4];
        std::memcpy(raw, &value, 4);  // this machine is little-endian, as the files are
        bytes.append(raw, 4);
        return *this;
    }
    Layout& Bool(bool value) {
        bytes.push_back(value ? 1 : 0);
        return *this;
    }
    Layout& Double(double value) {
        char raw[8];
        std::memcpy(raw, &value, 8);
        bytes.append(raw, 8);
        return *this;
    }
    Layout& Text(std::string_view text) {
        bytes.push_back(static_cast<char>(text.size()));  // short texts only
        bytes.append(text);
        return *this;
    }
    // The fields every template record starts with.
    Layout& Common(int kind, int align, int sortPattern, int quantity, std::string_view seed,
                   std::string_view name) {
        // The kind, four flags and the alignment, then a 9 that every record built here carries,
        // followed by the sort pattern, the quantity and the seed and name texts.
        Int(kind).Bool(false).Bool(false).Bool(true).Bool(true).Int(align).Int(9);
        return Int(sortPattern).Int(quantity).Text(seed).Text(name);
    }
};

TEST(TemplateStore, BuiltInTemplatesAreWrittenByteForByte) {
    // A count of five comes first, then each template's common fields and the block of its kind.
    // Kind 0 has three flags, two doubles, a text and two flags; kind 1 has five flags and a text;
    // kind 2 has thirty pairs of an int and an empty text; kind 3 has one text.
    Layout expected;
    expected.Int(5);
    expected.Common(0, 2, 26, 500, "random", "My random number generator")
        .Bool(true)
        .Bool(false)
        .Bool(false)
        .Double(0.0)
        .Double(0.0)
        .Text("1111000234567778")
        .Bool(false)
        .Bool(false);
    expected.Common(1, 2, 27, 999, "72056", "forum's passwords")
        .Bool(true)
        .Bool(false)
        .Bool(true)
        .Bool(true)
        .Bool(false)
        .Text("");
    expected.Common(2, 2, 33, 100, "2005", "mask (seed 2005)");
    for (int i = 0; i < 30; ++i) {
        expected.Int(i % 3).Text("");
    }
    expected.Common(3, 1, 33, 50, "6422", "Keys of my program").Text("EEE(-)BAB(-)CDC(-)EBD");
    expected.Common(0, 2, 33, 50, "6422", "Limited numbers")
        .Bool(false)
        .Bool(true)
        .Bool(true)
        .Double(-999.0)
        .Double(999.0)
        .Text("1111000234567778")
        .Bool(false)
        .Bool(false);

    TemplateList templates;
    MakeDefaultTemplates(templates);
    // The encoder alone must produce these bytes, and so must the file that SaveTemplates writes.
    EXPECT_EQ(EncodeTemplates(templates), expected.bytes);

    const TempDirectory temp;
    EXPECT_TRUE(SaveTemplates(temp.Path() / "template.dat", templates).Ok());
    EXPECT_EQ(ReadWholeFile(temp.Path() / "template.dat"), expected.bytes);
}

// Fills the common fields, and only the block of the given kind, with values that are not the
// defaults; a kind outside 0 to 3 gets the common fields only.
SAll RecordOfKind(int kind) {
    SAll record;
    record.kind = kind;
    record.main = {"name \xE9", true, 2, 33, 12, 345, true, false, true, "-17"};
    switch (kind) {
        case 0:
            record.number = {true, -1.5, true, 1e300, true, "0123", true, true};
            break;
        case 1:
            record.password.capitals = record.password.specials = record.password.customLineOn =
                true;
            // Fourteen bytes with a zero inside, so the text must not end at the zero.
            record.password.customLine = std::string("line\0with zero", 14);
            break;
        case 2:
            for (std::size_t i = 0; i < kPositionCount; ++i) {
                record.mask1.positionClass[i] = static_cast<int>(i) - 3;
                // Text i is i*20 bytes long. Up to i = 12 that is at most 240 bytes and fits a
                // one-byte length; i from 13 to 29 needs the three-byte form; all thirty texts add
                // up to 20*435 = 8700 bytes.
                record.mask1.positionText[i] = std::string(i * 20, static_cast<char>('a' + i));
            }
            break;
        case 3:
            record.mask2.mask = "EEE(-)<xyz>\r\n1";
            break;
        default:
            break;
    }
    return record;
}

TEST(TemplateStore, EveryKindComesBackWithItsCommonFieldsAndItsOwnBlock) {
    struct Case {
        int kind;
        std::size_t blockSize;
    };
    // Mask1: 30 ints, 13 texts with a one-byte prefix, 17 with a three-byte one.
    const Case cases[] = {
        {0, 3 + 16 + 5 + 2}, {1, 5 + 15}, {2, 30 * 4 + 13 + 17 * 3 + 8700}, {3, 15}, {9, 0}};
    // Block sizes: kind 0 is three flags, two doubles and "0123" with its length byte; kind 1 is
    // five flags and the 14-byte line plus one; kind 3 is the 14-byte mask plus one; kind 9 has no
    // block.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SAll record = RecordOfKind(c.kind);
        const std::string bytes = EncodeTemplates({record});
        // The kind, four flags and four ints, then the seed "-17" and the name, each with its
        // one-byte length (4 and 7 bytes); the leading 4 in the next check is the record count.
        const std::size_t common = 4 + 4 + 4 * 4 + 4 + 7;
        EXPECT_EQ(bytes.size(), 4 + common + c.blockSize);
        const TemplateList read = DecodeTemplates(bytes);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], record);
    }
}

// A kind-3 record with other kinds' fields set keeps only its mask; the other blocks come back as
// defaults.
TEST(TemplateStore, OnlyTheBlockOfTheKindIsStored) {
    SAll record = RecordOfKind(3);
    record.number.parentLine = "not stored";
    record.password.customLine = "not stored";
    const SAll read = DecodeTemplates(EncodeTemplates({record}))[0];
    EXPECT_EQ(read.mask2.mask, record.mask2.mask);
    EXPECT_EQ(read.number, SNumberOptions{});
    EXPECT_EQ(read.password.customLine, "");
}

// A store seen through one interface, so that one table covers them all.
struct StoreCase {
    const char* name;
    const char* file;
    // The tag that the damage message must end with.
    std::string suffix;
    // Writes the store's built-in data to the file and returns its bytes.
    std::function<std::string(const fs::path&)> writeDefault;
    // Reads the file; returns whether it completed, and whether what was read
    // equals the built-in data.
    std::function<std::pair<bool, bool>(const fs::path&, ReadErrorReporter&)> read;
    // Where to cut a valid file so that it is damaged.
    std::size_t cutAt;
};

// Each case writes its store's built-in data and compares reads with it. For templates and the
// database, cutAt is filled in after push_back, from the encoded size of the leading records.
std::vector<StoreCase> StoreCases() {
    RecordingReporter ignored;
    std::vector<StoreCase> cases;
    cases.push_back({"templates", "template.dat", "id#12",
                     [](const fs::path& path) {
                         TemplateList list;
                         MakeDefaultTemplates(list);
                         EXPECT_TRUE(SaveTemplates(path, list).Ok());
                         return EncodeTemplates(list);
                     },
                     [](const fs::path& path, ReadErrorReporter& r) {
                         const LoadResult<TemplateList> loaded = LoadTemplates(path, r);
                         TemplateList builtIn;
                         MakeDefaultTemplates(builtIn);
                         // Compared as stored: in memory the built-in ones also
                         // carry the page blocks of the templates before them.
                         return std::pair{loaded.Ok(), EncodeTemplates(loaded.value) ==
                                                           EncodeTemplates(builtIn)};
                     },
                     // In the middle of the third record.
                     0});
    {
        TemplateList list;
        MakeDefaultTemplates(list);
        const std::size_t twoRecords = EncodeTemplates({list[0], list[1]}).size();
        // Twenty bytes past the end of the first two templates.
        cases.back().cutAt = twoRecords + 20;
    }
    cases.push_back({"seeds", "seed.dat", "id#13",
                     [](const fs::path& path) {
                         SeedList seeds;
                         MakeDefaultSeeds(seeds);
                         EXPECT_TRUE(SaveSeeds(path, seeds).Ok());
                         return EncodeSeeds(seeds);
                     },
                     [](const fs::path& path, ReadErrorReporter& r) {
                         const LoadResult<SeedList> loaded = LoadSeeds(path, r);
                         SeedList builtIn;
                         MakeDefaultSeeds(builtIn);
                         return std::pair{loaded.Ok(), loaded.value == builtIn};
                     },
                     // Inside the third text.
                     4 + 5 + 4 + 3});
    cases.push_back({"database", "dbs.dat", "id#15",
                     [](const fs::path& path) {
                         Database database;
                         MakeSampleDatabase(database);
                         EXPECT_TRUE(SaveDatabase(path, database, StoreKey()).Ok());
                         return EncodeDatabase(database, StoreKey());
                     },
                     [](const fs::path& path, ReadErrorReporter& r) {
                         const LoadResult<Database> loaded = LoadDatabase(path, StoreKey(), r);
                         Database samples;
                         MakeSampleDatabase(samples);
                         return std::pair{loaded.Ok(), loaded.value == samples};
                     },
                     0});
    {
        Database database;
        MakeSampleDatabase(database);
        // Ten bytes into the second sample record.
        cases.back().cutAt = EncodeDatabase({database[0]}, StoreKey()).size() + 10;
    }
    cases.push_back({"font", "font.dat", "id#14",
                     [](const fs::path& path) {
                         FontDescription font = MakeDefaultFont();
                         EXPECT_TRUE(SaveFont(path, font).Ok());
                         return EncodeFont(font);
                     },
                     [](const fs::path& path, ReadErrorReporter& r) {
                         const LoadResult<FontDescription> loaded = LoadFont(path, r);
                         return std::pair{loaded.Ok(), loaded.value == MakeDefaultFont()};
                     },
                     // Inside the face name.
                     8});
    return cases;
}

TEST(Stores, BuiltInDataReadsBack) {
    for (const StoreCase& c : StoreCases()) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path path = temp.Path() / c.file;
        c.writeDefault(path);
        RecordingReporter reporter;
        // A fresh write reads back complete and equal to the built-in data, with no message.
        EXPECT_EQ(c.read(path, reporter), std::pair(true, true));
        EXPECT_TRUE(reporter.messages.empty());

        // Bytes after the last value are ignored.
        WriteRaw(path, *ReadWholeFile(path) + "trailing");
        EXPECT_EQ(c.read(path, reporter), std::pair(true, true));
        EXPECT_TRUE(reporter.messages.empty());
    }
}

TEST(Stores, ADamagedFileGivesOneMessageAndTheBuiltInData) {
    for (const StoreCase& c : StoreCases()) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path path = temp.Path() / c.file;
        const std::string bytes = c.writeDefault(path);
        // The cut must fall inside the file, or the file would not be damaged.
        ASSERT_LT(c.cutAt, bytes.size());
        WriteRaw(path, bytes.substr(0, c.cutAt));
        RecordingReporter reporter;
        // The read reports that it did not complete, yet still yields the built-in data, with one
        // message ending in the store's tag.
        EXPECT_EQ(c.read(path, reporter), std::pair(false, true));
        EXPECT_EQ(reporter.messages,
                  std::vector<std::string>{
                      "Error. We set default parametres for delete this problem. " + c.suffix});
        EXPECT_EQ(ReadWholeFile(path), bytes.substr(0, c.cutAt)) << "the file stays as it was";
    }
}

TEST(Stores, AMissingFileChangesNothingAndSaysNothing) {
    for (const StoreCase& c : StoreCases()) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        RecordingReporter reporter;
        // A missing file neither completes nor yields the built-in data, and nothing is reported.
        EXPECT_EQ(c.read(temp.Path() / c.file, reporter), std::pair(false, false));
        EXPECT_TRUE(reporter.messages.empty());
    }
}

TEST(Stores, ACountOfZeroOrBelowIsAnEmptyList) {
    // -2147483647 - 1 spells the lowest int32 value, because the literal 2147483648 is not an int.
    // Together with 0 and -1, it must give an empty list in every decoder.
    for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(count);
        const std::string bytes = Layout().Int(count).bytes;
        EXPECT_TRUE(DecodeTemplates(bytes).empty());
        EXPECT_TRUE(DecodeSeeds(bytes).empty());
        EXPECT_TRUE(DecodeDatabase(bytes, StoreKey()).empty());
    }
}

TEST(SeedStore, AnyTextsComeBackInOrder) {
    // Duplicates, an empty text, high bytes and a 300-byte text, longer than one length byte can
    // hold, all come back in order.
    const SeedList seeds{"1055", "", "1055", "\xE9\xFF", std::string(300, '7')};
    EXPECT_EQ(DecodeSeeds(EncodeSeeds(seeds)), seeds);
}

TEST(FontStore, RoundTripAndALongFaceNameIsCut) {
    FontDescription font;
    font.height = -21;
    font.width = 3;
    font.escapement = 4;
    font.orientation = 5;
    font.weight = 700;
    font.italic = 1;
    font.underline = 1;
    font.strikeOut = 1;
    font.charSet = 204;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 5;
    font.pitchAndFamily = 49;
    font.faceName = "DejaVu Sans Mono";
    EXPECT_EQ(DecodeFont(EncodeFont(font)), font);
    // The byte order of the fields: character set first, width last.
    EXPECT_EQ(EncodeFont(font).front(), static_cast<char>(204));
    EXPECT_EQ(EncodeFont(font).substr(EncodeFont(font).size() - 4), Layout().Int(3).bytes);

    font.faceName = std::string(40, 'F');
    // A 40-character face name comes back as its first 31 characters.
    EXPECT_EQ(DecodeFont(EncodeFont(font)).faceName, std::string(31, 'F'));
}

TEST(DatabaseStore, TextsAreScrambledAndComeBackByteForByte) {
    // The first record has a 4-byte password with a zero inside and an empty comment; the second
    // has three empty texts.
    const Database database{{"https://a.example/\u00E9", "me", std::string("p\0\u00FF", 4), ""},
                            {"", "", "", "only a comment"}};
    const StoreKey key;
    const std::string bytes = EncodeDatabase(database, key);
    EXPECT_EQ(DecodeDatabase(bytes, key), database);
    // The stored comment of the first record: every byte differs from the typed one.
    EXPECT_EQ(bytes.substr(4, 1), std::string(1, '\0'));
    // The login follows the comment's zero length byte and its own length byte, so it starts at
    // offset 6.
    const std::string storedLogin = bytes.substr(4 + 1 + 1, 2);
    EXPECT_NE(storedLogin[0], 'm');
    EXPECT_NE(storedLogin[1], 'e');
    // The URL's text appears nowhere in plain form.
    EXPECT_EQ(bytes.find("https"), std::string::npos);
    // The same bytes read with another key do not give the same records.
    EXPECT_NE(DecodeDatabase(bytes, StoreKey::FromSetting("abcd")), database);
}

// dbs.dat keeps the code page, byte for byte what it always was; the records
// read from it are UTF-8.
TEST(DatabaseStore, TheFileKeepsTheCodePage) {
    const StoreKey key;
    std::string everyByte(256, '\0');
    // Bytes 0x00 to 0xFF, in order.
    std::iota(everyByte.begin(), everyByte.end(), '\0');
    struct Case {
        const char* name;
        // Comment, login, password and URL, as the file keeps them.
        std::array<std::string, 4> stored;
        SData record;
    };
    // The file keeps comment, login, password and URL, the reverse of SData's order, so each
    // stored array reads backward against its record. Bytes the code page leaves undefined come
    // back as the code points with the same number.
    const Case cases[] = {
        {"ASCII", {"c", "l", "p", "u"}, {"u", "l", "p", "c"}},
        {"letters and signs of the code page",
         {"caf\xE9", "\x80", "\xFF\x8A", "\xA0"},
         {"\u00A0", "\u20AC", "\u00FF\u0160", "caf\u00E9"}},
        {"the bytes the code page leaves undefined",
         {"\x81\x8D\x8F\x90\x9D", "", "", ""},
         {"", "", "", "\u0081\u008D\u008F\u0090\u009D"}},
        {"every byte",
         {everyByte, "", everyByte, ""},
         {"", "", CodePageToUtf8(everyByte), CodePageToUtf8(everyByte)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveWriter file;
        file.Count(1);
        // Built by hand with ArchiveWriter: a count of one, then each text scrambled with the key.
        for (const std::string& text : c.stored) {
            file.Text(key.Scramble(text));
        }
        EXPECT_EQ(DecodeDatabase(file.Bytes(), key), Database{c.record});
        // The reverse holds too: encoding the UTF-8 record gives exactly the hand-built bytes.
        EXPECT_EQ(EncodeDatabase({c.record}, key), file.Bytes());
    }
}

TEST(DatabaseStore, ATextBeyondTheCodePageIsNeverWrittenAsAnother) {
    const struct {
        const char* name;
        SData record;
        std::optional<char32_t> beyond;
    } cases[] = {
        {"the code page", {"caf\u00E9", "\u20AC", "\u00FF", ""}, std::nullopt},
        {"l with stroke in a login", {"u", "\u0141ukasz", "p", "c"}, U'\u0141'},
        {"the first in field order", {"\u03A9", "", "", "\u0142"}, U'\u03A9'},
        {"beyond the basic plane", {"", "", "\U0001F511", ""}, U'\U0001F511'},
        {"a byte that is not UTF-8", {"", "", "\xE9", ""}, U'\uFFFD'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstCharacterBeyondCodePage(c.record), c.beyond);
        // In a database the first record is searched first; with only code-page text there, the
        // answer comes from the second record.
        EXPECT_EQ(FirstCharacterBeyondCodePage(Database{{"a", "b", "c", "d"}, c.record}), c.beyond);
        if (c.beyond) {
            // Encoding refuses such a record with std::invalid_argument instead of writing other
            // bytes.
            EXPECT_THROW(static_cast<void>(EncodeDatabase({c.record}, StoreKey())),
                         std::invalid_argument);
        }
    }
}

TEST(DatabaseStore, AWriteTellsWhyItFailed) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "dbs.dat";
    Database database;
    MakeSampleDatabase(database);
    const WriteResult written = SaveDatabase(path, database, StoreKey());
    ASSERT_TRUE(written.Ok()) << written.Reason();
    EXPECT_EQ(ReadWholeFile(path), EncodeDatabase(database, StoreKey()));

    // A file made read-only keeps the records it had.
    fs::permissions(path, fs::perms::owner_read);
    // The read-only file refuses the smaller database with the system's reason, and its bytes stay
    // those of the full one.
    const WriteResult refused = SaveDatabase(path, {database[0]}, StoreKey());
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Reason(), "Permission denied");
    EXPECT_EQ(ReadWholeFile(path), EncodeDatabase(database, StoreKey()));

    // A path inside a directory that does not exist fails with the system's reason.
    EXPECT_EQ(SaveDatabase(temp.Path() / "missing" / "dbs.dat", database, StoreKey()).Reason(),
              "No such file or directory");
}

TEST(DatabaseStore, SampleRecordsUseReservedAddresses) {
    Database database;
    MakeSampleDatabase(database);
    ASSERT_EQ(database.size(), 3u);
    EXPECT_EQ(database[0].comment, "My web site");
    EXPECT_EQ(database[1].comment, "Moderator password");
    EXPECT_EQ(database[2].comment, "Admin password");
    for (const SData& record : database) {
        // Every sample URL lies under an .example/ address, and each record has a login and a
        // password.
        EXPECT_NE(record.url.find(".example/"), std::string::npos) << record.url;
        EXPECT_FALSE(record.login.empty());
        EXPECT_FALSE(record.password.empty());
    }
}

}  // namespace
}  // namespace parvolo
