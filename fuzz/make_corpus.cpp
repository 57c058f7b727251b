// Writes the seed corpus of the fuzz targets: for each reader, files it must
// accept, unusual ones it may accept, and damaged ones it must refuse
// cleanly. Usage:
//   fuzz_make_corpus fuzz/corpus
// Files are overwritten by name; inputs added by hand are left alone.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/words.h"
#include "fuzz/corpus_writer.h"
#include "fuzz/fuzz_key.h"
#include "settings/window_run.h"
#include "store/archive.h"
#include "store/database_store.h"
#include "store/font_store.h"
#include "store/info_store.h"
#include "store/program_settings.h"
#include "store/protected_database.h"
#include "store/seed_store.h"
#include "store/template_store.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// Writes the low `size` bytes of value, least significant first, and drops any higher bits:
// LittleEndian(300, 2) gives 0x2C then 0x01, and LittleEndian(0x80000000, 8) gives 00 00 00 80
// followed by four zero bytes.
std::string LittleEndian(std::uint64_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    return bytes;
}

// The cast keeps the two's complement bits, so Int(-1) is four 0xFF bytes; this lets counts be
// written negative or at the int limits.
std::string Int(std::int32_t value) {
    return LittleEndian(static_cast<std::uint32_t>(value), 4);
}

// Encodes the text through ArchiveWriter, as the stores' own writers do, so the length prefix
// takes whatever form the archive picks; the splicing code below also uses it to measure how long
// a field's encoding is.
std::string Text(std::string_view text) {
    ArchiveWriter out;
    out.Text(text);
    return out.Bytes();
}

// The UTF-16 form: the marker 0xFFFE, then a prefix counting code units.
std::string Utf16Text(std::u16string_view units) {
    // After the marker comes one more 0xFF byte, then the count: a single byte when it is below
    // 0xFF, otherwise a 0xFF byte and a two-byte count, so 300 units give FF FE FF FF 2C 01
    // followed by 600 bytes.
    std::string bytes = "\xFF\xFE\xFF";
    if (units.size() < 0xFF) {
        bytes += LittleEndian(units.size(), 1);
    } else {
        bytes += "\xFF" + LittleEndian(units.size(), 2);
    }
    for (const char16_t unit : units) {
        // Each code unit goes out low byte first, and units are never paired or checked, so the
        // lone 0xD800 in UnusualTexts reaches the file unchanged.
        bytes += LittleEndian(unit, 2);
    }
    return bytes;
}

// A text prefix in the widest form with any length, followed by `text`.
std::string EightByteText(std::uint64_t length, std::string_view text) {
    // The length is written as given and does not depend on the text, so a length larger than the
    // text, up to all ones, claims bytes the input never holds.
    return std::string(7, '\xFF') + LittleEndian(length, 8) + std::string(text);
}

// Like EightByteText but with three 0xFF bytes and a four-byte length, so 0xFFFFFFFE claims far
// more bytes than the five that follow.
std::string FourByteText(std::uint32_t length, std::string_view text) {
    return std::string(3, '\xFF') + LittleEndian(length, 4) + std::string(text);
}

// Text fields of every unusual kind, as each reader meets them.
struct TextField {
    // Suffix of the corpus file name under each reader's prefix, such as face-, seed- or comment-.
    const char* name;
    // The whole field, length prefix included, spliced raw in place of one text of an otherwise
    // valid file.
    std::string bytes;
};

std::vector<TextField> UnusualTexts() {
    return {
        {"utf16", Utf16Text(u"Arial")},
        // e acute and the euro sign are in the code page, a Greek letter, a
        // pair of surrogates and a lone one are not.
        {"utf16-outside-code-page", Utf16Text(u"\u00E9\u20AC\u03B1\U0001F600\xD800x")},
        {"utf16-two-byte-length", Utf16Text(std::u16string(300, u'w'))},
        {"utf16-four-byte-length", "\xFF\xFE\xFF\xFF\xFF\xFF" + LittleEndian(2, 4) + "h\0i\0"},
        {"utf16-beyond-end", "\xFF\xFE\xFF\x40" + std::string("h\0i\0", 4)},
        {"utf16-odd-byte", std::string("\xFF\xFE\xFF\x02h\0i", 7)},
        {"utf16-marker-cut", "\xFF\xFE"},
        {"two-byte-length", Text(std::string(300, 'w'))},
        {"four-byte-length", FourByteText(5, "Arial")},
        {"four-byte-length-huge", FourByteText(0xFFFFFFFE, "Arial")},
        {"eight-byte-length", EightByteText(5, "Arial")},
        {"eight-byte-length-above-int-max", EightByteText(0x80000000, "Arial")},
        {"eight-byte-length-int-max", EightByteText(0x7FFFFFFF, "Arial")},
        {"eight-byte-length-all-ones", EightByteText(~std::uint64_t{0}, "Arial")},
        {"length-beyond-end", "\x40" + std::string("Arial")},
        {"zero-bytes", Text(std::string("a\0b", 3))},
        {"high-bytes", Text("\x80\xE9\xFF")},
    };
}

// Encodes the font, then swaps its face name's encoding, whose size comes from Text, for faceField
// and keeps every byte before and after, so only the name field is unusual.
std::string FontWithFace(const FontDescription& font, std::string_view faceField) {
    const std::string plain = EncodeFont(font);
    const std::size_t faceAt = 6;  // after the character set, clip precision and escapement
    const std::size_t faceSize = Text(font.faceName).size();
    return plain.substr(0, faceAt) + std::string(faceField) + plain.substr(faceAt + faceSize);
}

void WriteFonts(CorpusWriter corpus) {
    const FontDescription plain = MakeDefaultFont();
    const std::string bytes = EncodeFont(plain);
    corpus.Add("valid-default", bytes);
    corpus.Add("valid-trailing-bytes", bytes + "more");
    // Cut points that fall inside the font's fields, from the first bytes up into the name.
    corpus.AddTruncations("default", bytes, {2, 6, 7, 10, 20});
    corpus.Add("empty", "");

    // Every field set away from the default, with negative values in the signed ones, so a reader
    // that swaps or drops a field gives a different font.
    FontDescription every{-1, 7, 900, -900, 700, 1, 1, 1, 0xCC, 3, 2, 5, 0x31, "Lucida Console"};
    corpus.Add("valid-every-field", EncodeFont(every));
    FontDescription longName = plain;
    longName.faceName = std::string(40, 'F');  // cut to 31 on reading
    corpus.Add("valid-face-name-too-long", EncodeFont(longName));
    FontDescription noName = plain;
    noName.faceName.clear();
    corpus.Add("valid-face-name-empty", EncodeFont(noName));
    // One input per unusual text, each placed as the face name of the default font.
    for (const TextField& face : UnusualTexts()) {
        corpus.Add(std::string("face-") + face.name, FontWithFace(plain, face.bytes));
    }
}

void WriteInfos(CorpusWriter corpus) {
    SInfo info;
    MakeDefaultInfo(info);
    // Coordinates away from the default so a read that swaps or loses them differs.
    info.x = 120;
    info.y = 80;
    const std::string bytes = EncodeInfo(info);
    corpus.Add("valid-default", bytes);
    corpus.Add("valid-trailing-bytes", bytes + "more");
    corpus.AddTruncations("default", bytes, {4, 5, 9, 12});

    SInfo far = info;
    far.x = -32000;
    // The extremes of a 32-bit int in the signed fields, with the flag set.
    far.y = std::numeric_limits<std::int32_t>::max();
    far.templateIndex = std::numeric_limits<std::int32_t>::min();
    far.propertiesShown = true;
    corpus.Add("valid-extremes", EncodeInfo(far));
    // Replaces only the first byte of the valid encoding with 2 and keeps the rest, which the name
    // marks as an input to accept.
    corpus.Add("valid-shown-as-two", "\x02" + bytes.substr(1));
}

// The count is written apart from the records it claims, so a count that disagrees with the data
// can be built.
std::string Templates(const std::vector<std::string>& records, std::int32_t count) {
    std::string bytes = Int(count);
    for (const std::string& record : records) {
        bytes += record;
    }
    return bytes;
}

// One record's encoding without a leading count, for splicing into hand-built lists.
std::string Record(const SAll& record) {
    ArchiveWriter out;
    EncodeTemplate(out, record);
    return out.Bytes();
}

void WriteTemplates(CorpusWriter corpus) {
    TemplateList builtIn;
    MakeDefaultTemplates(builtIn);
    const std::string bytes = EncodeTemplates(builtIn);
    corpus.Add("valid-builtin", bytes);
    corpus.Add("valid-trailing-bytes", bytes + "more");
    corpus.AddTruncations("builtin", bytes, {2, 4, 5, 8, 12, 20, 30, 50, 60, 80});
    std::vector<std::string> records;
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        records.push_back(Record(builtIn[i]));
        // Each built-in record alone as a one-record list, with cuts at 30 and 40 bytes into it.
        const std::string one = EncodeTemplates({builtIn[i]});
        corpus.Add("valid-builtin-" + std::to_string(i), one);
        // Shorter ones fail on the count: cut inside the seed and the name too.
        corpus.AddTruncations("builtin-" + std::to_string(i), one, {30, 40});
    }

    SInfo info;
    MakeDefaultInfo(info);
    // The settings record kept in the default window state, written as a one-record list.
    corpus.Add("valid-current-settings", EncodeTemplates({info.settings}));
    corpus.Add("valid-empty", Int(0));

    // The built-in records behind counts that are negative, at the int limits, or one more than
    // the records present.
    corpus.Add("count-negative", Templates(records, -1));
    corpus.Add("count-int-min", Templates(records, std::numeric_limits<std::int32_t>::min()));
    corpus.Add("count-int-max", Templates(records, std::numeric_limits<std::int32_t>::max()));
    corpus.Add("count-one-beyond",
               Templates(records, static_cast<std::int32_t>(records.size() + 1)));
    // Enough bytes for three of the smallest records, too few for three of
    // the kind they turn out to be.
    corpus.Add("count-records-shorter", Int(3) + std::string(3 * 26, '\0'));

    SAll unknown = builtIn[1];
    // The kind overwritten with values outside the kinds the built-in records hold; the names mark
    // both as inputs to accept.
    unknown.kind = 7;
    corpus.Add("valid-kind-unknown", EncodeTemplates({unknown}));
    unknown.kind = -1;
    corpus.Add("valid-kind-negative", EncodeTemplates({unknown}));

    SAll limits = builtIn[4];
    // The templates fuzz target compares these limits by their bits, so NaN and -0 must come back
    // exactly, as must the infinity and the smallest denormal below.
    limits.number.lower = std::numeric_limits<double>::quiet_NaN();
    limits.number.upper = -0.0;
    corpus.Add("valid-number-nan-and-negative-zero", EncodeTemplates({limits}));
    limits.number.lower = -std::numeric_limits<double>::infinity();
    limits.number.upper = std::numeric_limits<double>::denorm_min();
    corpus.Add("valid-number-infinity-and-denormal", EncodeTemplates({limits}));

    SAll positions = builtIn[2];
    // Each position gets a distinct class and text: class i - 3 makes the first three negative,
    // and the text has length i in a letter that cycles from a, so i = 0 gives class -3 and an
    // empty text, and i = 4 gives class 1 and "eeee".
    for (std::size_t i = 0; i < kPositionCount; ++i) {
        positions.mask1.positionClass[i] = static_cast<int>(i) - 3;
        positions.mask1.positionText[i] = std::string(i, static_cast<char>('a' + i % 26));
    }
    corpus.Add("valid-mask1-every-position", EncodeTemplates({positions}));

    // The options of the later block, and its damage.
    SAll policy = builtIn[1];
    policy.password.rules = {"<>&", true};
    policy.password.everyClass = true;
    SAll words = builtIn[0];
    words.kind = kWords;
    words.words = {4, " ", 2, "/usr/share/dict/words"};
    SAll keys = builtIn[3];
    keys.mask2.mask = "A{5}(-)1{3}";
    keys.mask2.rules.exclude = "O0";
    // Three records whose options differ from the defaults, so the block after the records is
    // written with content.
    const std::string withOptions = EncodeTemplates({policy, words, keys});
    corpus.Add("valid-options", withOptions);
    corpus.Add("valid-options-trailing-bytes", withOptions + "more");
    // The block begins at the mark, and a four-byte count follows it at `count`; the cut points
    // fall inside the mark, right after it, inside the count, and twice within the texts that
    // follow.
    const std::size_t mark = withOptions.find(kOptionsBlockMark);
    const std::size_t count = mark + kOptionsBlockMark.size();
    corpus.AddTruncations("options", withOptions,
                          {mark + 1, count, count + 2, count + 5, count + 12});
    // Everything before the mark, and everything after the four-byte count, so any count can be
    // put between them; with three records written, 2 is one short and 4 one beyond.
    const std::string optionsRecords = withOptions.substr(0, mark);
    const std::string optionsTexts = withOptions.substr(count + 4);
    const std::string blockMark(kOptionsBlockMark);
    corpus.Add("options-count-negative", optionsRecords + blockMark + Int(-1) + optionsTexts);
    corpus.Add("options-count-one-short", optionsRecords + blockMark + Int(2) + optionsTexts);
    corpus.Add("options-count-one-beyond", optionsRecords + blockMark + Int(4) + optionsTexts);
    corpus.Add(
        "options-count-int-max",
        optionsRecords + blockMark + Int(std::numeric_limits<std::int32_t>::max()) + optionsTexts);
    // A block for one record built by hand, ending with an extra text after the known fields,
    // which the name marks as one to accept.
    corpus.Add("valid-options-later-fields", Templates({Record(policy)}, 1) + blockMark + Int(1) +
                                                 Text(Text("x") + '\1' + '\0' + Int(6) + Text("-") +
                                                      Int(0) + Text("") + Text("a later field")));
    // The same block cut after its first text and one byte, so its later fields are missing.
    corpus.Add("options-fields-cut",
               Templates({Record(policy)}, 1) + blockMark + Int(1) + Text(Text("x") + '\1'));
    // The current settings with the other pages kept beside the record.
    const std::array<PageList, 1> pages{PageList{words, keys, builtIn[4]}};
    // Written with a list of pages beside the one record; the cuts take off the last byte and the
    // last 30.
    const std::string withPages = EncodeTemplates({policy}, pages);
    corpus.Add("valid-kept-pages", withPages);
    corpus.AddTruncations("kept-pages", withPages, {withPages.size() - 1, withPages.size() - 30});
    // The same hand-built block as above, ending with a count at the int maximum in place of the
    // later text.
    corpus.Add("kept-pages-count-int-max",
               Templates({Record(policy)}, 1) + blockMark + Int(1) +
                   Text(Text("x") + '\1' + '\0' + Int(6) + Text("-") + Int(0) + Text("") +
                        Int(std::numeric_limits<std::int32_t>::max())));
    // Each unusual text as the first field of the hand-built block, followed by the fields the
    // block above holds.
    for (const TextField& exclude : UnusualTexts()) {
        corpus.Add(std::string("options-exclude-") + exclude.name,
                   Templates({Record(policy)}, 1) + blockMark + Int(1) +
                       Text(exclude.bytes + '\1' + '\0' + Int(6) + Text("-") + Int(0) + Text("")));
    }

    // An unusual text as the seed of each kind's record.
    const std::size_t seedAt = 4 + 4 + 4 * 4;
    for (const TextField& seed : UnusualTexts()) {
        for (const std::size_t i : {std::size_t{1}, std::size_t{3}}) {
            const std::string record = records[i];
            const std::size_t seedSize = Text(builtIn[i].main.seed).size();
            corpus.Add(
                "seed-" + std::string(seed.name) + "-kind-" + std::to_string(builtIn[i].kind),
                Templates(
                    {record.substr(0, seedAt) + seed.bytes + record.substr(seedAt + seedSize)}, 1));
        }
    }
}

void WriteSeeds(CorpusWriter corpus) {
    SeedList seeds;
    MakeDefaultSeeds(seeds);
    const std::string bytes = EncodeSeeds(seeds);
    corpus.Add("valid-default", bytes);
    corpus.Add("valid-trailing-bytes", bytes + "more");
    corpus.AddTruncations("default", bytes, {3, 4, 5, 9, 10});
    corpus.Add("valid-empty", Int(0));
    // A count of 3 followed by three zero bytes.
    corpus.Add("valid-empty-texts", Int(3) + std::string(3, '\0'));
    // The default list's texts without their count, reused under counts that are negative, at the
    // int maximum, one beyond, or far beyond what the bytes hold.
    std::string texts = bytes.substr(4);
    corpus.Add("count-negative", Int(-3) + texts);
    corpus.Add("count-int-max", Int(std::numeric_limits<std::int32_t>::max()) + texts);
    corpus.Add("count-one-beyond", Int(6) + texts);
    corpus.Add("count-beyond-bytes", Int(40) + texts);
    for (const TextField& seed : UnusualTexts()) {
        // A count of 2 with one plain text and then one unusual text.
        corpus.Add(std::string("text-") + seed.name, Int(2) + Text("2005") + seed.bytes);
    }
}

void WriteDatabases(CorpusWriter corpus) {
    const StoreKey key;
    Database sample;
    MakeSampleDatabase(sample);
    const std::string bytes = EncodeDatabase(sample, key);
    corpus.Add("valid-sample", bytes);
    corpus.Add("valid-trailing-bytes", bytes + "more");
    corpus.AddTruncations("sample", bytes, {4, 5, 20, 40});
    corpus.Add("valid-empty", Int(0));
    // A count of 2 with eight zero bytes; the count-records-shorter entry below keeps the count
    // and gives one zero byte less.
    corpus.Add("valid-empty-records", Int(2) + std::string(8, '\0'));

    std::string every;
    for (int i = 0; i < 256; ++i) {
        every.push_back(static_cast<char>(i));
    }
    // Every byte of the file: the records hold every character of the code
    // page.
    const Database wide{{std::string(300, 'u'), "login", CodePageToUtf8(every), ""}};
    corpus.Add("valid-long-texts", EncodeDatabase(wide, key));

    // The sample's records without the count, put under counts that disagree with them.
    const std::string records = bytes.substr(4);
    corpus.Add("count-negative", Int(-1) + records);
    corpus.Add("count-int-max", Int(std::numeric_limits<std::int32_t>::max()) + records);
    corpus.Add("count-one-beyond", Int(4) + records);
    corpus.Add("count-records-shorter", Int(2) + std::string(7, '\0'));
    for (const TextField& comment : UnusualTexts()) {
        // A single record whose first text is the unusual one, followed by three plain texts.
        corpus.Add(std::string("comment-") + comment.name,
                   Int(1) + comment.bytes + Text("a") + Text("b") + Text("c"));
    }
}

// Protected databases sealed under the fuzzing key, which the fuzz target
// opens, beside damaged ones and the sealed records on their own.
void WriteProtected(CorpusWriter corpus) {
    // The salt and nonce are fixed patterns rather than random, so each run writes the same bytes
    // and the files keep their names and contents.
    KeyParameters parameters{kCheapestKeyCost, {}};
    for (std::size_t i = 0; i < parameters.salt.size(); ++i) {
        parameters.salt[i] = static_cast<std::uint8_t>(i);
    }
    Nonce nonce{};
    for (std::size_t i = 0; i < nonce.size(); ++i) {
        nonce[i] = static_cast<std::uint8_t>(0x40 + i);
    }
    const MasterKey key = fuzz::FuzzKey(parameters);
    Database sample;
    MakeSampleDatabase(sample);
    std::string every;
    for (int i = 0; i < 256; ++i) {
        every.push_back(static_cast<char>(i));
    }
    const std::string sealed = SealDatabase(sample, key, nonce);
    corpus.Add("valid-sample", sealed);
    // A database with no records, sealed under the same key and nonce.
    corpus.Add("valid-empty", SealDatabase({}, key, nonce));
    const std::string everyCharacter = CodePageToUtf8(every);
    // Every code-page character, as UTF-8, in two of the record's fields.
    corpus.Add("valid-every-byte",
               SealDatabase({{everyCharacter, "", everyCharacter, "c"}}, key, nonce));
    // Text beyond the code page: version 2, in UTF-8.
    const Database unicode{{"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz",
                            "p\u00E4ss\U0001F511", "\u65E5\u672C"}};
    corpus.Add("valid-unicode", SealDatabase(unicode, key, nonce));
    // Cut points spread through the sealed file, from inside the header into the sealed part.
    corpus.AddTruncations("sample", sealed, {8, 12, 20, 28, 44, 68, 76, 92});
    // Sealed under a password's key: the header reads, the seal does not open.
    const std::optional<MasterKey> derived = MasterKey::Derive("password", parameters);
    if (!derived) {
        // Caught in main, which prints the message and returns 1.
        throw std::runtime_error("cannot derive a key");
    }
    corpus.Add("password-sample", SealDatabase(sample, *derived, nonce));

    // Copies the sealed sample and overwrites bytes.size() bytes at `at` while keeping the size,
    // so each entry below damages one place and leaves the rest valid.
    const auto changed = [&sealed](std::size_t at, std::string_view bytes) {
        std::string file = sealed;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    corpus.Add("magic-other", changed(0, "PVLOCKDC"));
    corpus.Add("version-2", changed(8, LittleEndian(2, 4)));
    corpus.Add("version-3", changed(8, LittleEndian(3, 4)));
    corpus.Add("ops-zero", changed(12, LittleEndian(0, 8)));
    corpus.Add("ops-huge", changed(12, LittleEndian(~std::uint64_t{0}, 8)));
    corpus.Add("memory-below-least", changed(20, LittleEndian(8191, 8)));
    corpus.Add("memory-huge", changed(20, LittleEndian(std::uint64_t{1} << 40, 8)));
    corpus.Add("salt-changed", changed(28, "x"));
    corpus.Add("nonce-changed", changed(44, "x"));
    // Places at that offset the file's own size, a size one below the tag, and all ones.
    corpus.Add("length-beyond", changed(68, LittleEndian(sealed.size(), 8)));
    corpus.Add("length-below-tag", changed(68, LittleEndian(kTagSize - 1, 8)));
    corpus.Add("length-all-ones", changed(68, LittleEndian(~std::uint64_t{0}, 8)));
    // One byte changed at the first byte after the header, and one at the last byte of the file.
    corpus.Add("ciphertext-changed", changed(kProtectedHeaderSize, "x"));
    corpus.Add("tag-changed", changed(sealed.size() - 1, "x"));
    corpus.Add("trailing-byte", sealed + '\0');

    // The sample's records encoded alone without a seal, for the fuzz target's direct decoding of
    // the records in both versions.
    const std::string records{EncodeProtectedRecords(sample, kProtectedVersion).View()};
    corpus.Add("records-sample", records);
    corpus.Add("records-unicode",
               std::string(EncodeProtectedRecords(unicode, kProtectedUnicodeVersion).View()));
    // A lone continuation byte: not UTF-8, which version 2 refuses.
    corpus.Add("records-not-utf8",
               LittleEndian(1, 4) + LittleEndian(1, 4) + "\x80" + std::string(12, '\0'));
    corpus.Add("records-empty", LittleEndian(0, 4));
    // The sample's records behind a count of 0xFFFFFFFF and behind a count of 4.
    corpus.Add("records-count-huge", LittleEndian(0xFFFFFFFF, 4) + records.substr(4));
    corpus.Add("records-count-one-beyond", LittleEndian(4, 4) + records.substr(4));
    // One record whose text claims 100 bytes with only three following.
    corpus.Add("records-text-beyond", LittleEndian(1, 4) + LittleEndian(100, 4) + "abc");
    corpus.Add("records-trailing-byte", records + "x");
    corpus.AddTruncations("records-sample", records, {4, 8});
}

void WriteSettings(CorpusWriter corpus) {
    // What the writer gives for default settings written over an empty file.
    corpus.Add("valid-written", FormatProgramSettings(ProgramSettings{}, ""));
    corpus.Add("valid-never", "clear_clipboard_after=never\n");
    corpus.Add("valid-crlf-blanks", " clear_clipboard_after = 300 \r\n");
    corpus.Add("valid-no-line-break", "clear_clipboard_after=10");
    // A comment line, keys the reader does not know, and a value that itself holds an equals sign.
    corpus.Add("valid-later-keys",
               "# a later version\ntheme=dark\nclear_clipboard_after=60\nsync.url=a=b\n");
    // The same key twice, and a window size missing one side on each line.
    corpus.Add("valid-twice", "clear_clipboard_after=10\nclear_clipboard_after=120\n");
    corpus.Add("valid-window-size", "clear_clipboard_after=30\nmain_window_size=522x400\n");
    corpus.Add("window-size-damaged", "main_window_size=522x\nmain_window_size=x400\n");
    corpus.Add("empty", "");
    corpus.Add("value-not-offered", "clear_clipboard_after=45\n");
    corpus.Add("value-negative", "clear_clipboard_after=-10\n");
    corpus.Add("value-huge", "clear_clipboard_after=99999999999999999999999\n");
    corpus.Add("value-unit", "clear_clipboard_after=10s\n");
    corpus.Add("no-equals", "clear_clipboard_after 10\n");
    corpus.Add("no-key", "=10\n");
    // Zero bytes, high bytes and a lone carriage return in place of text.
    corpus.Add("binary", std::string("\0\xff\x05=\n\x80\x81\r", 8));
}

void WriteWordLists(CorpusWriter corpus) {
    std::string eff;
    // The first 40 built-in words, each after a number counting up from 11111 and a tab.
    for (std::size_t i = 0; i < 40; ++i) {
        eff += std::to_string(11111 + i) + '\t' + std::string(BuiltInWords()[i]) + '\n';
    }
    corpus.Add("valid-dice-form", eff);
    corpus.Add("valid-plain", "correct\nhorse\nbattery\nstaple\n");
    // Blanks around words, an empty line, CRLF endings and a word twice.
    corpus.Add("valid-crlf-blanks-repeats", " one \r\n\r\ntwo\t\r\none\r\n");
    corpus.Add("valid-byte-order-mark", "\xEF\xBB\xBFone\ntwo");
    // The same word in UTF-8 and as a single code-page byte, then a three-byte UTF-8 sequence.
    corpus.Add("valid-utf8-and-code-page", "caf\xC3\xA9\ncaf\xE9\n\xE2\x82\xAC\n");
    corpus.Add("empty", "");
    corpus.Add("blanks-only", " \t\r\n\n   \n");
    corpus.Add("numbers-only", "11111\n22222 \n33333\t\n");
    corpus.Add("lone-carriage-returns", "a\rb\rc");
    corpus.Add("binary", std::string("\0\xff\x05 \n\x80\x81\r\0", 10));
}

}  // namespace
}  // namespace parvolo

int main(int argc, char** argv) {
    // Any other argument count prints the usage and returns 2 without writing anything.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
        return 2;
    }
    using namespace parvolo;
    const fs::path root = argv[1];
    // Each writer gets the root and its own subdirectory name; a throw from any of them stops the
    // ones after it, leaves the files already written in place, and makes main return 1.
    try {
        WriteFonts({root, "font"});
        WriteInfos({root, "info"});
        WriteTemplates({root, "templates"});
        WriteSeeds({root, "seeds"});
        WriteDatabases({root, "database"});
        WriteProtected({root, "protected"});
        WriteSettings({root, "settings"});
        WriteWordLists({root, "wordlist"});
        WriteKeePassXml({root, "keepass_xml"});
        WriteBitwardenJson({root, "bitwarden_json"});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
