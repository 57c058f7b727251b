// The options the first format of the template and current-settings files
// has no field for, in their block after the last record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "settings/window_run.h"
#include "store/files.h"
#include "store/info_store.h"
#include "store/template_store.h"
#include "store/word_list_file.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::RecordingReporter;
using test::TempDirectory;
using test::WriteRaw;

// Fixes the seed, length and quantity on every record, so records built here differ only in kind,
// name and whatever options a test sets afterwards, and an equality failure points at those
// options.
SAll Named(int kind, std::string name) {
    SAll record;
    record.kind = kind;
    record.main.name = std::move(name);
    record.main.seed = "2005";
    record.main.length = 12;
    record.main.quantity = 20;
    return record;
}

// A list of every kind: some records with the new options, some without.
TemplateList MixedList() {
    // The first record sets every option the first format cannot hold: character rules, a class
    // from each group, and the three switched-on classes.
    SAll password = Named(kPassword, "site policy");
    password.password.capitals = password.password.digits = password.password.specials = true;
    password.password.rules = {"<>\"'&", true};
    password.password.everyClass = true;
    // Only one class is set here and no later option, so this record alone must encode with
    // nothing in the block.
    SAll plain = Named(kPassword, "plain");
    plain.password.smallLetters = true;
    SAll mask1 = Named(kMask1, "licence positions");
    // The first position uses a custom set given by text, and the Mask1 rules are turned on, so
    // the Mask1 options travel through the block.
    mask1.mask1.positionClass[0] = kCustomSetEntry;
    mask1.mask1.positionText[0] = "xyz";
    mask1.mask1.rules.noLookAlikes = true;
    SAll mask2 = Named(kMask2, "licence key");
    mask2.mask2.mask = "A{5}(-)1{3}";
    mask2.mask2.rules.exclude = "Q";
    SAll words = Named(kWords, "passphrase");
    // The list-file path holds a byte above 0x7F, which checks that the path text comes back byte
    // for byte. The separator is empty.
    words.words = {4, "", static_cast<int>(WordCase::kTitle), "/home/me/words \xE9.txt"};
    // Its Words options stay as Named leaves them, which is the "defaults" case next to the
    // changed Words record above.
    SAll defaultWords = Named(kWords, "passphrase, defaults");
    // Tests below pick records by position (0 password, 1 plain, 2 mask1, 3 mask2, 4 words), so
    // reordering this list changes what they check.
    return {password, plain, mask1, mask2, words, defaultWords, Named(kNumber, "number")};
}

// What a reader of the first format makes of the bytes: the count, then that
// many records, and nothing more.
TemplateList ReadAsTheFirstFormat(std::string_view bytes, std::size_t& unread) {
    // Stops right after the last record and never looks for the block; `unread` then tells how
    // many bytes a first-format reader would leave behind.
    ArchiveReader in(bytes);
    const std::size_t count = in.Count(1);
    TemplateList records;
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(DecodeTemplate(in));
    }
    unread = in.Remaining();
    return records;
}

// Resets every option that has no field in the first format, giving exactly the record a
// first-format reader should rebuild from the same bytes.
SAll WithoutLaterOptions(SAll record) {
    record.password.rules = {};
    record.mask1.rules = {};
    record.mask2.rules = {};
    record.password.everyClass = false;
    record.words = {};
    return record;
}

// The list is checked whole and then one record at a time, so a record whose options carry over
// from its neighbour in the block would fail on its own.
TEST(TemplateOptions, EveryOptionComesBack) {
    const TemplateList list = MixedList();
    EXPECT_EQ(DecodeTemplates(EncodeTemplates(list)), list);
    for (const SAll& record : list) {
        SCOPED_TRACE(record.main.name);
        EXPECT_EQ(DecodeTemplates(EncodeTemplates({record})), TemplateList{record});
    }
}

TEST(TemplateOptions, AReaderOfTheFirstFormatReadsEveryRecord) {
    const TemplateList list = MixedList();
    const std::string bytes = EncodeTemplates(list);
    std::size_t unread = 0;
    const TemplateList read = ReadAsTheFirstFormat(bytes, unread);
    // This is an ASSERT so that the loop below never indexes past the end of `read`.
    ASSERT_EQ(read.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].main.name);
        EXPECT_EQ(read[i], WithoutLaterOptions(list[i]));
    }
    // What it leaves is the block, from its mark on.
    EXPECT_EQ(bytes.substr(bytes.size() - unread, kOptionsBlockMark.size()), kOptionsBlockMark);
}

// Once every later option is cleared, the encoder must write no mark at all and must produce a
// file that a first-format reader consumes to its last byte.
TEST(TemplateOptions, WithoutThemTheFileIsAsBefore) {
    TemplateList list = MixedList();
    for (SAll& record : list) {
        record = WithoutLaterOptions(record);
    }
    const std::string bytes = EncodeTemplates(list);
    EXPECT_EQ(bytes.find(kOptionsBlockMark), std::string::npos);
    // `unread` starts at 1 so that the check below proves the reader really set it to 0.
    std::size_t unread = 1;
    EXPECT_EQ(ReadAsTheFirstFormat(bytes, unread), list);
    EXPECT_EQ(unread, 0u);
    // Options set to what they are by default count as none.
    SAll explicitDefaults = list[0];
    // These values equal the Words defaults, and the encoding must match `list[0]` byte for byte,
    // so the encoder compares against the defaults rather than noting that a field was assigned.
    explicitDefaults.words = {kDefaultWords, "-", 0, ""};
    EXPECT_EQ(EncodeTemplates({explicitDefaults}), EncodeTemplates({list[0]}));
}

TEST(TemplateOptions, TheBlockByteForByte) {
    SAll record = Named(kMask2, "k");
    record.mask2.mask = "A";
    record.mask2.rules = {"xy", true};
    // The first-format part is written with the same calls the encoder uses, so `expected` differs
    // from a first-format file only by what follows the record.
    ArchiveWriter first;
    first.Count(1);
    EncodeTemplate(first, record);
    // The mark, the count of records, then each record's options as one text.
    const std::string options = std::string("\x02xy\x01\x00", 5) + std::string("\x06\0\0\0", 4) +
                                "\x01-" + std::string(4, '\0') + std::string(1, '\0');
    const std::string expected = first.Bytes() + std::string(kOptionsBlockMark) +
                                 std::string("\x01\0\0\0", 4) + static_cast<char>(options.size()) +
                                 options;
    // The whole file must match exactly, so any change to the block's layout or field order shows
    // up here.
    EXPECT_EQ(EncodeTemplates({record}), expected);
}

TEST(TemplateOptions, ALaterVersionsFieldsAndOtherTrailingBytesAreLeftAlone) {
    const TemplateList list = MixedList();
    const std::string records =
        EncodeTemplates({WithoutLaterOptions(list[0]), WithoutLaterOptions(list[1])});
    // Bytes after the records with no mark are passed over, and both records still decode.
    EXPECT_EQ(DecodeTemplates(records + "more bytes").size(), 2u);

    // Each record's text with a field more at its end.
    ArchiveWriter block;
    // Builds a block by hand in the encoder's field order with one extra text in each record's
    // options. The decoder must read the fields it knows and skip the rest of each length-prefixed
    // text.
    block.Raw(kOptionsBlockMark);
    block.Count(2);
    for (const SAll& record : {list[0], list[1]}) {
        ArchiveWriter options;
        const CharacterRules none;
        // When `PolicyOf` gives no rules for the record's kind, default rules are written in their
        // place, which keeps the field order the same for every kind.
        const CharacterRules& policy = PolicyOf(record) != nullptr ? *PolicyOf(record) : none;
        options.Text(policy.exclude);
        options.Bool(policy.noLookAlikes);
        options.Bool(record.password.everyClass);
        options.Int(record.words.count);
        options.Text(record.words.separator);
        options.Int(record.words.wordCase);
        options.Text(record.words.listFile);
        options.Text("a later field");
        block.Text(options.Bytes());
    }
    EXPECT_EQ(DecodeTemplates(records + block.Bytes()), (TemplateList{list[0], list[1]}));
}

TEST(TemplateOptions, ADamagedBlockIsADamagedFile) {
    const TemplateList list = MixedList();
    // Records 0 and 3 both carry options, so the block holds two texts to damage.
    const std::string whole = EncodeTemplates({list[0], list[3]});
    const std::size_t mark = whole.find(kOptionsBlockMark);
    ASSERT_NE(mark, std::string::npos);
    // `count` is the offset of the record count just after the mark. The count takes four bytes,
    // so `count + 4` is the first text's length byte.
    const std::size_t count = mark + kOptionsBlockMark.size();
    std::string countTooSmall = whole;
    // The block claims 1 and then 3 records' options against the 2 records in the file.
    countTooSmall[count] = 1;
    std::string countTooLarge = whole;
    countTooLarge[count] = 3;
    // The first record's text made one byte shorter than its fields.
    std::string fieldsCut = whole;
    // The length drops by one and the text's last byte is removed, so what follows stays aligned.
    // For example, a length of 20 becomes 19 and the byte at `count + 5 + 19` is erased, and only
    // the missing field is wrong.
    fieldsCut[count + 4] = static_cast<char>(fieldsCut[count + 4] - 1);
    fieldsCut.erase(count + 5 + static_cast<unsigned char>(fieldsCut[count + 4]), 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the mark alone", whole.substr(0, count)},
        {"cut inside the count", whole.substr(0, count + 2)},
        {"cut inside a record's text", whole.substr(0, whole.size() - 3)},
        {"fewer records' options than records", countTooSmall},
        {"more records' options than records", countTooLarge},
        {"a record's text shorter than its fields", fieldsCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every one of these damaged blocks must throw `ReadError` rather than decode part of the
        // file.
        EXPECT_THROW((void)DecodeTemplates(c.bytes), ReadError);
    }
    // Loaded, it is reported as any damaged file.
    const TempDirectory temp;
    RecordingReporter reporter;
    WriteRaw(temp.Path() / "template.dat", countTooSmall);
    // A damaged block makes the whole template file count as damaged, with exactly one message
    // reported.
    EXPECT_EQ(LoadTemplates(temp.Path() / "template.dat", reporter).status, LoadStatus::kDamaged);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(TemplateOptions, TheCurrentSettingsKeepThemAcrossARestart) {
    const TempDirectory temp;
    RecordingReporter reporter;
    SInfo info;
    MakeDefaultInfo(info);
    // The Words record, so its count, case, separator and list path must survive a save and a load
    // of the current settings.
    info.settings = MixedList()[4];
    ASSERT_TRUE(SaveInfo(temp.Path(), info).Ok());
    TemplateList builtIn;
    MakeDefaultTemplates(builtIn);
    const LoadResult<SInfo> loaded = LoadInfo(temp.Path(), builtIn, reporter);
    EXPECT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.value.settings, info.settings);
    // A clean load reports nothing.
    EXPECT_TRUE(reporter.messages.empty());
}

// The current settings of a Password run, with the Words, Mask1 and Number
// pages as the user left them.
SInfo InfoWithOtherPages() {
    SInfo info;
    MakeDefaultInfo(info);
    const TemplateList list = MixedList();
    info.settings = list[0];
    SAll words = list[4];
    SAll mask1 = list[2];
    // The Number page gets a lower bound switched on at -5.0, a negative value that must come back
    // unchanged.
    SAll number = Named(kNumber, "");
    number.number.lowerOn = true;
    number.number.lower = -5.0;
    info.otherPages = {words, mask1, number};
    return info;
}

TEST(TemplateOptions, TheCurrentSettingsKeepEveryPageAcrossARestart) {
    const TempDirectory temp;
    RecordingReporter reporter;
    const SInfo info = InfoWithOtherPages();
    ASSERT_TRUE(SaveInfo(temp.Path(), info).Ok());
    TemplateList builtIn;
    MakeDefaultTemplates(builtIn);
    const LoadResult<SInfo> loaded = LoadInfo(temp.Path(), builtIn, reporter);
    EXPECT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.value.settings, info.settings);
    EXPECT_EQ(loaded.value.otherPages, info.otherPages);
    EXPECT_TRUE(reporter.messages.empty());

    // These are the raw bytes on disk, checked below against both kinds of reader.
    const std::string bytes = ReadWholeFile(temp.Path() / kCurrentSettingsFile).value();
    // A reader of the first format reads the record and stops at the block.
    std::size_t unread = 0;
    // The first-format reader must return the settings with their later options cleared and leave
    // the block, from its mark on, unread.
    EXPECT_EQ(ReadAsTheFirstFormat(bytes, unread),
              TemplateList{WithoutLaterOptions(info.settings)});
    EXPECT_EQ(bytes.substr(bytes.size() - unread, kOptionsBlockMark.size()), kOptionsBlockMark);
    // A reader of the block without the kept pages reads the record's own
    // options and passes over the pages.
    EXPECT_EQ(DecodeTemplates(bytes), TemplateList{info.settings});
}

// One temporary directory serves both records, so each save overwrites the last. With no other
// pages, the current-settings file equals a one-record template file.
TEST(TemplateOptions, WithoutOtherPagesTheCurrentSettingsAreAsBefore) {
    const TempDirectory temp;
    for (const SAll& settings : {MixedList()[0], MixedList()[1]}) {
        SCOPED_TRACE(settings.main.name);
        SInfo info;
        MakeDefaultInfo(info);
        info.settings = settings;
        ASSERT_TRUE(SaveInfo(temp.Path(), info).Ok());
        EXPECT_EQ(ReadWholeFile(temp.Path() / kCurrentSettingsFile), EncodeTemplates({settings}));
    }
}

TEST(TemplateOptions, DamagedKeptPagesAreADamagedFile) {
    SInfo info = InfoWithOtherPages();
    // One page list for the one record, which is what `EncodeTemplates` pairs with the records.
    const std::array<PageList, 1> pages{info.otherPages};
    const std::string whole = EncodeTemplates({info.settings}, pages);
    std::vector<PageList> read;
    // The decoder fills `read` with the kept pages while returning the records themselves.
    EXPECT_EQ(DecodeTemplates(whole, &read), TemplateList{info.settings});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], info.otherPages);
    for (const std::size_t cut : {std::size_t{1}, std::size_t{8}, std::size_t{40}}) {
        SCOPED_TRACE(cut);
        // The record's options text ends the file: cutting it from the end
        // cuts the pages (the text's length no longer fits the bytes).
        EXPECT_THROW((void)DecodeTemplates(whole.substr(0, whole.size() - cut), &read), ReadError);
    }
    // Loaded at a start: one message, and the first built-in template.
    const TempDirectory temp;
    ASSERT_TRUE(SaveInfo(temp.Path(), info).Ok());
    const fs::path current = temp.Path() / kCurrentSettingsFile;
    // The truncated bytes replace the file `SaveInfo` just wrote, so the load sees a damaged
    // current-settings file.
    WriteRaw(current, whole.substr(0, whole.size() - 8));
    TemplateList builtIn;
    MakeDefaultTemplates(builtIn);
    RecordingReporter reporter;
    const LoadResult<SInfo> loaded = LoadInfo(temp.Path(), builtIn, reporter);
    EXPECT_EQ(reporter.messages.size(), 1u);
    // On damage the load falls back to the first built-in template and drops the kept pages.
    EXPECT_EQ(loaded.value.settings, builtIn.front());
    EXPECT_TRUE(loaded.value.otherPages.empty());
}

TEST(WordListFile, ReadsTheWordsOrSaysWhyNot) {
    const TempDirectory temp;
    const fs::path good = temp.Path() / "good.txt";
    // Expected to give {"one", "two"}: the carriage return is dropped, leading spaces are trimmed,
    // the empty line is skipped and the repeated "one" is kept only once.
    WriteRaw(good, "one\r\n  two\n\none\n");
    const WordListFile read = ReadWordListFile(good);
    ASSERT_FALSE(read.failure);
    EXPECT_EQ(*read.words, (std::vector<std::string>{"one", "two"}));

    const fs::path single = temp.Path() / "single.txt";
    // The same word twice counts as only one different word.
    WriteRaw(single, "word\nword\n");
    const fs::path fifo = temp.Path() / "fifo";
    // A named pipe with no writer: the test can only finish if the reader refuses it without
    // waiting for a writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = temp.Path() / "huge.txt";
    WriteRaw(huge, "a\nb\n");
    // Grows the file to one byte over the limit. The added bytes are zeros, and the size check
    // must reject the file.
    fs::resize_file(huge, kMaxWordListBytes + 1);
    const struct {
        const char* name;
        fs::path path;
        std::string failure;
    } cases[] = {
        {"missing", temp.Path() / "none.txt",
         "Cannot read the word list " + (temp.Path() / "none.txt").string() +
             ": No such file or directory"},
        {"a directory", temp.Path(),
         "Cannot read the word list " + temp.Path().string() + ": Is a directory"},
        {"a pipe", fifo, "Cannot read the word list " + fifo.string() + ": not a regular file"},
        {"too large", huge, "Cannot read the word list " + huge.string() + ": larger than 64 MB"},
        {"one word", single,
         "The word list needs at least two different words: " + single.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordListFile refused = ReadWordListFile(c.path);
        // The failure text must match exactly, including the path and the reason, and no words may
        // come back.
        EXPECT_EQ(refused.failure, c.failure);
        EXPECT_FALSE(refused.words);
    }
}

}  // namespace
}  // namespace parvolo
