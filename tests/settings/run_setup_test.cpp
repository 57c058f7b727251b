/*
 * Checks MakeRunSetup, which turns a stored settings record (SAll) into the RunInputs and RunState
 * a run uses, plus the word list file still to be read. Record builds a record of a given kind
 * with fixed main-window values. Each test changes one part of it and checks what the setup
 * carries: the seed box, the Number page texts, the password line, the every-class mask, the Mask1
 * position sets, the active page's policy and the words recipe. The last test runs OnGenerate on
 * applied records and compares each list with a direct call to its generator seeded with the same
 * number.
 */
#include "settings/run_setup.h"

#include <gtest/gtest.h>

#include "core/character_classes.h"
#include "core/list_ops.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "settings/password_part.h"

namespace parvolo {
namespace {

// Length 9, quantity 50 and seed "6422" are shared by every test; the last test seeds its own
// generators with 6422 to match.
SAll Record(int kind) {
    SAll record;
    record.kind = kind;
    record.main.length = 9;
    record.main.quantity = 50;
    record.main.seed = "6422";
    return record;
}

TEST(MakeRunSetup, SeedBox) {
    SAll record = Record(kPassword);
    // The box's default entry text selects entry 0. Any other text, even "random" below, stays
    // typed with -1 and still reads as a random seed.
    record.main.seed = "Random seed";
    EXPECT_EQ(MakeRunSetup(record).inputs.seed.selected, 0);

    record.main.seed = "random";
    const SeedBox box = MakeRunSetup(record).inputs.seed;
    EXPECT_EQ(box.selected, -1);
    EXPECT_EQ(box.text, "random");
    EXPECT_TRUE(SeedOf(box).IsRandom());

    // The settings keep texts in the code page; a phrase reaches the run as
    // the characters typed, so a template's "\xE9t\xE9" is the phrase "été".
    record.main.seed = "\xE9t\xE9";
    EXPECT_EQ(MakeRunSetup(record).inputs.seed.text, "\xC3\xA9t\xC3\xA9");
}

TEST(MakeRunSetup, MainWindowValuesGoStraightIn) {
    SAll record = Record(kPassword);
    record.main.length = 0;
    record.main.quantity = 5000;
    const RunSetup setup = MakeRunSetup(record);
    // Main-window values pass through unclamped: a length of 0 and a quantity of 5000 arrive as
    // they are.
    EXPECT_EQ(setup.inputs.lengthText, "0");
    EXPECT_EQ(setup.state.length, 0);
    EXPECT_EQ(setup.state.quantity, 5000);
}

TEST(MakeRunSetup, NumberPage) {
    struct Case {
        const char* name;
        SNumberOptions number;
        const char* lower;
        const char* upper;
        const char* numericString;
    };
    SNumberOptions limits;
    // Ticked limits reach the page as whole-number texts, so -999.0 becomes "-999".
    limits.lowerOn = limits.upperOn = true;
    limits.lower = -999.0;
    limits.upper = 999.0;
    SNumberOptions custom;
    custom.parentLineOn = true;
    custom.parentLine = "1111000234567778";
    custom.lower = 5.0;  // not shown while its box is off
    SNumberOptions intRand;
    intRand.intRand = true;
    // With the limits off the page shows 0 and nine nines, from Record's length of 9. The custom
    // numeric string replaces the default digits, and intRand alone gives an upper text of 32767.
    const Case cases[] = {
        {"limits", limits, "-999", "999", "0123456789"},
        {"custom numeric string", custom, "0", "999999999", "1111000234567778"},
        {"int rand", intRand, "0", "32767", "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SAll record = Record(kNumber);
        record.number = c.number;
        const NumberPage page = MakeRunSetup(record).inputs.number;
        EXPECT_EQ(page.lowerText, c.lower);
        EXPECT_EQ(page.upperText, c.upper);
        EXPECT_EQ(page.numericString, c.numericString);
        EXPECT_EQ(page.intRand, c.number.intRand);
    }
}

TEST(MakeRunSetup, PasswordLineComesFromTheClassesUnlessCustom) {
    SAll record = Record(kPassword);
    record.password.capitals = record.password.digits = true;
    // "stale" is kept but ignored until customLineOn is set, so the line is the capitals followed
    // by the digits, in that order.
    record.password.customLine = "stale";
    EXPECT_EQ(MakeRunSetup(record).inputs.password.line,
              std::string(kCapitals) + std::string(kDigits));
    record.password.customLineOn = true;
    EXPECT_EQ(MakeRunSetup(record).inputs.password.line, "stale");
    // All four classes make a 94-character line, and no class makes an empty one.
    EXPECT_EQ(ClassLine(true, true, true, true).size(), 94u);
    EXPECT_EQ(ClassLine(false, false, false, false), "");
}

TEST(MakeRunSetup, Mask1Positions) {
    SAll record = Record(kMask1);
    // Entry 2 selects the digits, and the text kept for the position is dropped.
    record.mask1.positionClass[0] = 2;
    record.mask1.positionText[0] = "kept but not selected";
    record.mask1.positionClass[1] = kCustomSetEntry;
    record.mask1.positionText[1] = "xyz";
    record.mask1.positionClass[2] = kCustomSetEntry;  // a custom set with no text
    // Entry 7 and the Custom entry give the same "***" as a custom set with no text.
    record.mask1.positionClass[3] = 7;
    record.mask1.positionClass[4] = kCustomEntry;
    const PositionBoxes boxes = MakeRunSetup(record).inputs.positions;
    EXPECT_EQ(GetPositionSet(boxes[0]), kDigits);
    EXPECT_EQ(GetPositionSet(boxes[1]), "xyz");
    EXPECT_EQ(GetPositionSet(boxes[2]), "***");
    EXPECT_EQ(GetPositionSet(boxes[3]), "***");
    EXPECT_EQ(GetPositionSet(boxes[4]), "***");
    // Position 5 is left alone and keeps its default set, capitals.
    EXPECT_EQ(GetPositionSet(boxes[5]), kCapitals);
}

TEST(MakeRunSetup, RulesGoToThePageOfTheKind) {
    const CharacterRules rules{"xyz", true};
    for (const int kind : {kNumber, kPassword, kMask1, kMask2, kWords}) {
        SCOPED_TRACE(kind);
        SAll record = Record(kind);
        // PolicyOf can return null; then the record keeps default rules, and the inputs must hold
        // default rules on every page.
        if (CharacterRules* policy = PolicyOf(record)) {
            *policy = rules;
        }
        const RunInputs in = MakeRunSetup(record).inputs;
        // The rules reach only the page of the record's kind; the other pages keep default rules.
        EXPECT_EQ(in.password.rules, kind == kPassword ? rules : CharacterRules{});
        EXPECT_EQ(in.mask1Rules, kind == kMask1 ? rules : CharacterRules{});
        EXPECT_EQ(in.mask2Rules, kind == kMask2 ? rules : CharacterRules{});
    }
}

TEST(MakeRunSetup, EveryClassTakesTheCheckedClassesUnlessTheLineIsTyped) {
    SAll record = Record(kPassword);
    record.password.capitals = record.password.specials = true;
    EXPECT_EQ(MakeRunSetup(record).inputs.password.everyClass, 0u) << "off";
    record.password.everyClass = true;
    // With everyClass on, the mask holds the bits of the ticked classes only, here capitals and
    // specials.
    EXPECT_EQ(MakeRunSetup(record).inputs.password.everyClass, kCapitalsBit | kSpecialsBit);
    record.password.customLineOn = true;
    record.password.customLine = "abc";
    // A typed line turns the mask off even though everyClass stays set.
    EXPECT_EQ(MakeRunSetup(record).inputs.password.everyClass, 0u) << "typed line";
}

TEST(MakeRunSetup, WordsRecipe) {
    SAll record = Record(kWords);
    // In member order: a count of 12, the separator "_", title case and no list file.
    record.words = {12, "_", static_cast<int>(WordCase::kTitle), ""};
    RunSetup setup = MakeRunSetup(record);
    EXPECT_EQ(setup.inputs.kind, kWords);
    EXPECT_EQ(setup.inputs.words.count, 12);
    EXPECT_EQ(setup.inputs.words.separator, "_");
    EXPECT_EQ(setup.inputs.words.wordCase, WordCase::kTitle);
    EXPECT_EQ(setup.wordListFile, "");
    EXPECT_FALSE(setup.inputs.words.listFailure);

    record.words.wordCase = 9;
    record.words.listFile = "/lists/mine.txt";
    setup = MakeRunSetup(record);
    // An unknown case number such as 9 falls back to lower case.
    EXPECT_EQ(setup.inputs.words.wordCase, WordCase::kLower) << "an unknown case";
    EXPECT_EQ(setup.wordListFile, "/lists/mine.txt");
    // Until the caller has read the file, a run must not fall back on the
    // built-in list unnoticed.
    EXPECT_EQ(setup.inputs.words.listFailure, "The word list /lists/mine.txt has not been read");
}

TEST(MakeRunSetup, KindOutsideThePagesRunsTheFirstPage) {
    // Kind 7 has no page, so the setup runs as a Number page with the default digits.
    const RunSetup setup = MakeRunSetup(Record(7));
    EXPECT_EQ(setup.inputs.kind, kNumber);
    EXPECT_EQ(setup.inputs.number.numericString, "0123456789");
}

TEST(MakeRunSetup, AppliedRecordsRunAsTheirSettingsSay) {
    Lcg lcg;
    Lcg system;
    // The run's sources are unseeded Lcg objects. The expected lists come from separate generators
    // seeded with 6422, so a match shows that the record's seed drives the run.
    RandomSources sources{lcg, system};

    SAll limited = Record(kNumber);
    limited.main.excludeDuplicates = true;
    limited.number.lowerOn = limited.number.upperOn = true;
    limited.number.lower = -999.0;
    limited.number.upper = 999.0;
    Lcg expected;
    expected.Seed(6422);
    const RunSetup numbers = MakeRunSetup(limited);
    // With duplicates excluded, the run must equal 50 limited numbers from -999 to 999 passed
    // through ExcludeDuplicates.
    EXPECT_EQ(OnGenerate(numbers.inputs, numbers.state, sources).output,
              ExcludeDuplicates(GenerateLimitedNumbers(-999, 999, expected, 50)));

    SAll keys = Record(kMask2);
    keys.mask2.mask = "EEE(-)BAB(-)CDC(-)EBD";
    const RunSetup masks = MakeRunSetup(keys);
    EXPECT_EQ(OnGenerate(masks.inputs, masks.state, sources).output,
              GenerateMasks(keys.mask2.mask, 50, sources, RunSeed::Number(6422)).text);

    SAll words = Record(kWords);
    words.words.count = 3;
    const RunSetup phrases = MakeRunSetup(words);
    Lcg expectedWords;
    expectedWords.Seed(6422);
    EXPECT_EQ(OnGenerate(phrases.inputs, phrases.state, sources).output,
              GenerateWords(PrepareWords(WordsRecipe{}).words, 3, "-", 50, expectedWords));
}

}  // namespace
}  // namespace parvolo
