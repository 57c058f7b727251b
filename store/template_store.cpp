/*
 * Reads and writes template lists: a count, each record's common fields and its own kind's page
 * fields, then, only when some record needs it, a marked block of later options. The block holds
 * one text per record: that record's options and, for the current settings file, the pages kept
 * beside it. Each kept page is itself a whole record followed by its own options text.
 * DecodeTemplates reads all records first, gives keptPages one empty list per record, and reads
 * the block only when the mark follows. LoadTemplates and SaveTemplates add LoadStoreFile's
 * fallback to the five built-in templates and an atomic write.
 */
#include "store/template_store.h"

#include <algorithm>

#include "settings/window_run.h"
#include "store/store_file.h"

namespace parvolo {
namespace {

// kind, four flags, four ints and two empty texts.
constexpr std::size_t kSmallestRecord = 4 + 4 + 4 * 4 + 2;

// A record's options, as one text, so that a later version can add fields
// at the end.
std::string RecordOptions(const SAll& record) {
    ArchiveWriter options;
    // One policy a record: its kind's.
    const CharacterRules* policy = PolicyOf(record);
    // A kind without a policy writes the default CharacterRules' fields, so every options text
    // holds the same fields in the same order.
    const CharacterRules none;
    options.Text((policy != nullptr ? *policy : none).exclude);
    options.Bool((policy != nullptr ? *policy : none).noLookAlikes);
    // everyClass and the Words fields are written for every kind, not only for the kind they
    // belong to.
    options.Bool(record.password.everyClass);
    options.Int(record.words.count);
    options.Text(record.words.separator);
    options.Int(record.words.wordCase);
    options.Text(record.words.listFile);
    return options.Bytes();
}

// Reads the fields in RecordOptions' order, and the two must change together. Reading stops after
// listFile, so anything after it, such as kept pages, is left in `options` for the caller.
void ReadRecordOptions(ArchiveReader& options, SAll& record) {
    CharacterRules policy;
    // The policy fields are always read to step over them, even for a kind without a policy; for
    // such a kind they are dropped.
    policy.exclude = options.Text();
    policy.noLookAlikes = options.Bool();
    // Only the kinds with a policy ever write one.
    if (CharacterRules* kept = PolicyOf(record)) {
        *kept = std::move(policy);
    }
    record.password.everyClass = options.Bool();
    record.words.count = options.Int();
    record.words.separator = options.Text();
    record.words.wordCase = options.Int();
    record.words.listFile = options.Text();
}

// A kept page: a whole record of its kind with its options, as one text.
std::string PageBytes(const SAll& page) {
    // The record is written as it is in the list, then its options as one nested text, which
    // ReadPage opens with a reader of its own.
    ArchiveWriter out;
    EncodeTemplate(out, page);
    out.Text(RecordOptions(page));
    return out.Bytes();
}

SAll ReadPage(std::string_view bytes) {
    ArchiveReader in(bytes);
    SAll page = DecodeTemplate(in);
    const std::string options = in.Text();
    ArchiveReader optionsIn(options);
    ReadRecordOptions(optionsIn, page);
    return page;
}

// The block: the count of records, then each record's options as one text,
// followed, for a record with kept pages, by their count and each as a text.
void WriteOptionsBlock(ArchiveWriter& out, const TemplateList& templates,
                       std::span<const PageList> keptPages) {
    // The mark comes first so that DecodeTemplates can find the block with SkipIf.
    out.Raw(kOptionsBlockMark);
    out.Count(templates.size());
    // Every record gets an entry, even one without later options, so the block's count equals the
    // record count that ReadOptionsBlock checks.
    for (std::size_t i = 0; i < templates.size(); ++i) {
        std::string options = RecordOptions(templates[i]);
        // keptPages may be shorter than templates or empty. A record past its end, or with no
        // pages, gets only its options; otherwise the page count and pages follow the options
        // inside the same text.
        if (i < keptPages.size() && !keptPages[i].empty()) {
            ArchiveWriter pages;
            pages.Count(keptPages[i].size());
            for (const SAll& page : keptPages[i]) {
                pages.Text(PageBytes(page));
            }
            options += pages.Bytes();
        }
        out.Text(options);
    }
}

// Runs only after every record has been decoded, so templates already has its final size, and
// keptPages, when given, already holds one empty list per record.
void ReadOptionsBlock(ArchiveReader& in, TemplateList& templates,
                      std::vector<PageList>* keptPages) {
    // One empty text per record at the least.
    if (in.Count(1) != templates.size()) {
        // A count that differs from the records' fails the whole file, and LoadStoreFile then
        // reports it and falls back to the built-in templates.
        throw ReadError("the options are not those of the records");
    }
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // Each record's text is taken whole before its fields are read, so fields that a later
        // version adds inside it are passed over instead of being read as the next record.
        const std::string bytes = in.Text();
        ArchiveReader options(bytes);
        ReadRecordOptions(options, templates[i]);
        // A version before the kept pages ends here; a later one may add
        // fields after them that are not ours to read.
        if (keptPages != nullptr && options.Remaining() > 0) {
            // Each page is a text (its length, a record, its options) at
            // the least.
            const std::size_t count = options.Count(kSmallestRecord + 2);
            // Indexed by i: DecodeTemplates has sized keptPages to the record count before this
            // runs.
            PageList& pages = (*keptPages)[i];
            pages.reserve(count);
            for (std::size_t page = 0; page < count; ++page) {
                pages.push_back(ReadPage(options.Text()));
            }
        }
    }
}

}  // namespace

void MakeDefaultTemplates(TemplateList& templates) {
    templates.clear();
    // Filled one after another from one record, so each also carries the page
    // blocks of the ones before it; they are never stored or applied.
    SAll record;
    // These main fields are set once and carried into all five templates, because push_back copies
    // the record each time.
    SMainOptions& main = record.main;
    main.excludeDuplicates = true;
    main.addToPrevious = false;
    main.autoCopy = false;
    main.topMost = true;
    main.length = 9;

    record.kind = kNumber;
    main.name = "My random number generator";
    main.align = 2;
    main.sortPattern = 26;
    main.quantity = 500;
    main.seed = "random";
    record.number.parentLineOn = true;
    record.number.parentLine = "1111000234567778";
    templates.push_back(record);

    record.kind = kPassword;
    main.name = "forum's passwords";
    main.align = 2;
    main.sortPattern = 27;
    main.quantity = 999;
    main.seed = "72056";
    record.password.capitals = record.password.smallLetters = record.password.digits = true;
    templates.push_back(record);

    record.kind = kMask1;
    main.name = "mask (seed 2005)";
    main.align = 2;
    main.sortPattern = 33;
    main.quantity = 100;
    main.seed = "2005";
    // Positions cycle through classes 0, 1 and 2; for example, position 4 gets 4 % 3 = 1.
    for (std::size_t i = 0; i < kPositionCount; ++i) {
        record.mask1.positionClass[i] = static_cast<int>(i % 3);
    }
    templates.push_back(record);

    record.kind = kMask2;
    main.name = "Keys of my program";
    main.align = 1;
    main.sortPattern = 33;
    main.quantity = 50;
    main.seed = "6422";
    record.mask2.mask = "EEE(-)BAB(-)CDC(-)EBD";
    templates.push_back(record);

    record.kind = kNumber;
    main.name = "Limited numbers";
    main.align = 2;
    main.sortPattern = 33;
    main.quantity = 50;
    main.seed = "6422";
    record.number.lowerOn = true;
    record.number.lower = -999.0;
    record.number.upperOn = true;
    record.number.upper = 999.0;
    // Cleared because record still carries the first template's number block, in which
    // parentLineOn is true.
    record.number.parentLineOn = false;
    templates.push_back(record);
}

// Writes the common fields in a fixed order, then only the fields of record.kind's page.
// DecodeTemplate must read exactly the same order.
void EncodeTemplate(ArchiveWriter& out, const SAll& record) {
    const SMainOptions& main = record.main;
    out.Int(record.kind);
    out.Bool(main.addToPrevious);
    out.Bool(main.autoCopy);
    out.Bool(main.excludeDuplicates);
    out.Bool(main.topMost);
    out.Int(main.align);
    out.Int(main.length);
    out.Int(main.sortPattern);
    out.Int(main.quantity);
    out.Text(main.seed);
    out.Text(main.name);
    switch (record.kind) {
        case kNumber: {
            const SNumberOptions& number = record.number;
            out.Bool(number.parentLineOn);
            out.Bool(number.lowerOn);
            out.Bool(number.upperOn);
            out.Double(number.lower);
            out.Double(number.upper);
            out.Text(number.parentLine);
            out.Bool(number.intRand);
            out.Bool(number.zeroPoint);
            break;
        }
        case kPassword:
            out.Bool(record.password.capitals);
            out.Bool(record.password.customLineOn);
            out.Bool(record.password.digits);
            out.Bool(record.password.smallLetters);
            out.Bool(record.password.specials);
            out.Text(record.password.customLine);
            break;
        case kMask1:
            for (std::size_t i = 0; i < kPositionCount; ++i) {
                out.Int(record.mask1.positionClass[i]);
                out.Text(record.mask1.positionText[i]);
            }
            break;
        case kMask2:
            out.Text(record.mask2.mask);
            break;
        // An unknown kind writes no page block, and DecodeTemplate reads none back for it, so the
        // two stay in step.
        default:
            break;
    }
}

// Starts from a default SAll, so every page block except the one for the stored kind keeps its
// default values.
SAll DecodeTemplate(ArchiveReader& in) {
    SAll record;
    SMainOptions& main = record.main;
    record.kind = in.Int();
    main.addToPrevious = in.Bool();
    main.autoCopy = in.Bool();
    main.excludeDuplicates = in.Bool();
    main.topMost = in.Bool();
    main.align = in.Int();
    main.length = in.Int();
    main.sortPattern = in.Int();
    main.quantity = in.Int();
    main.seed = in.Text();
    main.name = in.Text();
    switch (record.kind) {
        case kNumber: {
            SNumberOptions& number = record.number;
            number.parentLineOn = in.Bool();
            number.lowerOn = in.Bool();
            number.upperOn = in.Bool();
            number.lower = in.Double();
            number.upper = in.Double();
            number.parentLine = in.Text();
            number.intRand = in.Bool();
            number.zeroPoint = in.Bool();
            break;
        }
        case kPassword: {
            SPasswordOptions& password = record.password;
            password.capitals = in.Bool();
            password.customLineOn = in.Bool();
            password.digits = in.Bool();
            password.smallLetters = in.Bool();
            password.specials = in.Bool();
            password.customLine = in.Text();
            break;
        }
        case kMask1:
            for (std::size_t i = 0; i < kPositionCount; ++i) {
                record.mask1.positionClass[i] = in.Int();
                record.mask1.positionText[i] = in.Text();
            }
            break;
        case kMask2:
            record.mask2.mask = in.Text();
            break;
        default:
            break;
    }
    return record;
}

// True when anything the options block carries differs from its default: the kind's policy,
// everyClass for any kind, or any Words field.
bool HasLaterOptions(const SAll& record) {
    const CharacterRules* policy = PolicyOf(record);
    return (policy != nullptr && *policy != CharacterRules{}) || record.password.everyClass ||
           record.words != SWordsOptions{};
}

std::string EncodeTemplates(const TemplateList& templates, std::span<const PageList> keptPages) {
    ArchiveWriter out;
    out.Count(templates.size());
    for (const SAll& record : templates) {
        EncodeTemplate(out, record);
    }
    // A keptPages with only empty lists does not force the block.
    const bool pagesKept = std::any_of(keptPages.begin(), keptPages.end(),
                                       [](const PageList& pages) { return !pages.empty(); });
    // Without kept pages or later options, the output is the count and the records alone.
    if (pagesKept || std::any_of(templates.begin(), templates.end(), HasLaterOptions)) {
        WriteOptionsBlock(out, templates, keptPages);
    }
    return out.Bytes();
}

TemplateList DecodeTemplates(std::string_view bytes, std::vector<PageList>* keptPages) {
    ArchiveReader in(bytes);
    // Each record takes kSmallestRecord bytes at the least: 4 + 4 + 16 + 2 = 26.
    const std::size_t count = in.Count(kSmallestRecord);
    TemplateList templates;
    templates.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        templates.push_back(DecodeTemplate(in));
    }
    if (keptPages != nullptr) {
        // Every record gets an empty list first, so a file without the block, or a block entry
        // without pages, still yields one list per record.
        keptPages->assign(templates.size(), PageList());
    }
    // Without the mark, only the records are returned and the rest of the bytes is ignored.
    if (in.SkipIf(kOptionsBlockMark)) {
        ReadOptionsBlock(in, templates, keptPages);
    }
    return templates;
}

LoadResult<TemplateList> LoadTemplates(const std::filesystem::path& path,
                                       ReadErrorReporter& reporter) {
    // The lambda hides DecodeTemplates' defaulted argument so that LoadStoreFile can call it with
    // the bytes alone; no kept pages are read on this path.
    const auto decode = [](std::string_view bytes) { return DecodeTemplates(bytes); };
    return LoadStoreFile(path, kTemplatesError, reporter, decode, [] {
        TemplateList builtIn;
        MakeDefaultTemplates(builtIn);
        return builtIn;
    });
}

// Saves without kept pages: EncodeTemplates gets an empty span, so the block is written only when
// some record has later options.
WriteResult SaveTemplates(const std::filesystem::path& path, const TemplateList& templates) {
    return WriteFileAtomicallyOrError(path, EncodeTemplates(templates));
}

}  // namespace parvolo
