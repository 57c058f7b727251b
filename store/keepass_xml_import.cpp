/*
 * Reads a KeePass 2 XML export with expat into flat records. Parse feeds the text to the parser,
 * whose callbacks keep a stack of Frames classifying each open element. Groups and entries are
 * recorded in vectors as they open, each Frame carries the index of the group or entry it lies in,
 * and a String's Key and Value are stored into its entry when the String closes. Any structural
 * problem calls Stop, which keeps the first message and halts expat. Records runs after a
 * successful Parse: it finds the recycle bin named in Meta, skips the entries inside it and turns
 * the rest into records with a slash-separated group path.
 */
#include "store/keepass_xml_import.h"

#include <expat.h>
#include <strings.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/imported_entry.h"

namespace parvolo {
namespace {

// Where in the document the parser stands: the elements that matter, and
// kOther for every other one and all inside it.
enum class Kind {
    kKeePassFile,
    kMeta,
    kRecycleBinUuid,
    kRecycleBinEnabled,
    kRoot,
    kGroup,
    kGroupUuid,
    kGroupName,
    kEntry,
    kString,
    kStringKey,
    kStringValue,
    kOther,
};

struct Frame {
    Kind kind;
    // The group or entry a kGroup or kEntry frame stands for.
    std::size_t index = 0;
};

struct Group {
    // Empty only for the top group; a nested group holds its enclosing group's index, always
    // smaller, since the parent is pushed first.
    std::optional<std::size_t> parent;
    std::string uuid;
    std::string name;
};

struct Entry {
    std::size_t group = 0;
    // Line of the <Entry> start tag, used in every error about this entry.
    unsigned long line = 0;
    ImportedEntry fields;
    // Which standard strings have been seen: Title, UserName, Password, URL, Notes.
    bool seen[5] = {};
};

// Same order as `seen` and as the fields array in EndString.
constexpr const char* kStandardKeys[5] = {"Title", "UserName", "Password", "URL", "Notes"};

// Only "1", or "true" in any case, counts as true; a missing value, "yes" or "0" do not.
bool TrueValue(const char* value) {
    return value != nullptr && (std::strcmp(value, "1") == 0 || strcasecmp(value, "true") == 0);
}

// Strips spaces, tabs, CR and LF at both ends; e.g. "  ab \n" gives "ab", and all-whitespace text
// gives an empty string.
std::string TrimmedOfWhitespace(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

class KeePassXmlReader {
  public:
    // The reader registers itself as expat's user data, and the static callbacks cast that pointer
    // back, so the reader must stay at one address while parsing.
    KeePassXmlReader() : parser_(::XML_ParserCreate(nullptr), ::XML_ParserFree) {
        if (!parser_) {
            throw std::bad_alloc();
        }
        ::XML_SetUserData(parser_.get(), this);
        ::XML_SetElementHandler(parser_.get(), &KeePassXmlReader::OnStart,
                                &KeePassXmlReader::OnEnd);
        ::XML_SetCharacterDataHandler(parser_.get(), &KeePassXmlReader::OnText);
        ::XML_SetStartDoctypeDeclHandler(parser_.get(), &KeePassXmlReader::OnDoctype);
    }

    // The error, or nothing when the whole text was read.
    std::optional<std::string> Parse(std::string_view text) {
        // XML_Parse takes an int length, so the text goes in chunks of at most INT_MAX / 2 bytes,
        // with the final flag only on the last. The do-while lets even empty text reach expat
        // once, as a final chunk.
        constexpr std::size_t kMostAtOnce = INT_MAX / 2;
        do {
            const std::string_view part = text.substr(0, kMostAtOnce);
            text.remove_prefix(part.size());
            if (::XML_Parse(parser_.get(), part.data(), static_cast<int>(part.size()),
                            text.empty() ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
                // A message already set by Stop wins over expat's own, which after XML_StopParser
                // reports only the abort.
                if (!error_) {
                    error_ = "line " + std::to_string(::XML_GetCurrentLineNumber(parser_.get())) +
                             ": " + ::XML_ErrorString(::XML_GetErrorCode(parser_.get()));
                }
                return error_;
            }
        } while (!text.empty());
        // A well-formed document without <Root><Group> is refused here.
        if (!topGroup_) {
            return "not a KeePass XML file: no root group";
        }
        return std::nullopt;
    }

    // The records of the entries outside the recycle bin.
    std::optional<std::string> Records(DatabaseImport& result) const {
        const std::optional<std::size_t> bin = RecycleBin();
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            const Entry& entry = entries_[e];
            // Entries anywhere under the bin group are counted in `skipped` and produce no record.
            if (bin && Inside(entry.group, *bin)) {
                ++result.skipped;
                continue;
            }
            ImportedEntry fields = entry.fields;
            fields.group = GroupPath(entry.group);
            // The first record AppendImportedRecord refuses ends the import, prefixed with the
            // entry's number and line.
            if (std::optional<std::string> problem = AppendImportedRecord(result, fields)) {
                return Where(e, entry.line) + *problem;
            }
            NoteBeyondCodePage(result, Where(e, entry.line));
        }
        return std::nullopt;
    }

  private:
    static std::string Where(std::size_t entry, unsigned long line) {
        return "entry " + std::to_string(entry + 1) + " (line " + std::to_string(line) + "): ";
    }

    // Only the first message is kept, so later Stops from callbacks expat still delivers leave it
    // unchanged; XML_FALSE makes the stop final rather than resumable.
    void Stop(std::string message) {
        if (!error_) {
            error_ = std::move(message);
        }
        ::XML_StopParser(parser_.get(), XML_FALSE);
    }

    unsigned long Line() const {
        return static_cast<unsigned long>(::XML_GetCurrentLineNumber(parser_.get()));
    }

    // A name matters only under its expected parent: a <Group> inside <Meta> or a <String>
    // directly in a group is kOther. Everything beneath a kOther frame is also kOther, since that
    // case falls to default.
    Kind ChildKind(std::string_view name, const char** attributes) {
        if (frames_.empty()) {
            if (name != "KeePassFile") {
                Stop("not a KeePass XML file: the document is <" + std::string(name) + ">");
            }
            return Kind::kKeePassFile;
        }
        const Frame& parent = frames_.back();
        switch (parent.kind) {
            case Kind::kKeePassFile:
                if (name == "Meta") {
                    return Kind::kMeta;
                }
                if (name == "Root") {
                    return Kind::kRoot;
                }
                break;
            case Kind::kMeta:
                if (name == "RecycleBinUUID") {
                    return Kind::kRecycleBinUuid;
                }
                if (name == "RecycleBinEnabled") {
                    return Kind::kRecycleBinEnabled;
                }
                break;
            case Kind::kRoot:
                if (name == "Group") {
                    if (topGroup_) {
                        Stop("line " + std::to_string(Line()) + ": a second root group");
                    }
                    // The first group under Root becomes the top group, pushed with no parent.
                    topGroup_ = groups_.size();
                    groups_.push_back({});
                    return Kind::kGroup;
                }
                break;
            case Kind::kGroup:
                if (name == "Group") {
                    groups_.push_back({parent.index, {}, {}});
                    return Kind::kGroup;
                }
                if (name == "Entry") {
                    // Recorded at its start tag, with its line, before any of its Strings.
                    entries_.push_back({parent.index, Line(), {}, {}});
                    return Kind::kEntry;
                }
                if (name == "UUID") {
                    return Kind::kGroupUuid;
                }
                if (name == "Name") {
                    return Kind::kGroupName;
                }
                break;
            case Kind::kEntry:
                if (name == "String") {
                    // Reset at each String so EndString sees only this String's own Key and Value.
                    key_.reset();
                    value_.reset();
                    return Kind::kString;
                }
                break;
            case Kind::kString:
                if (name == "Key") {
                    return Kind::kStringKey;
                }
                if (name == "Value") {
                    // Expat passes attributes as a null-terminated array of name, value pairs.
                    for (const char** a = attributes; *a != nullptr; a += 2) {
                        if (std::strcmp(a[0], "Protected") == 0 && TrueValue(a[1])) {
                            Stop(Where(parent.index, entries_[parent.index].line) +
                                 "a value Protected=\"True\" is encrypted, and only its KeePass "
                                 "database can decrypt it");
                        }
                    }
                    return Kind::kStringValue;
                }
                break;
            default:
                break;
        }
        return Kind::kOther;
    }

    // The elements whose text is read, which hold nothing but text.
    static bool TextOnly(Kind kind) {
        switch (kind) {
            case Kind::kRecycleBinUuid:
            case Kind::kRecycleBinEnabled:
            case Kind::kGroupUuid:
            case Kind::kGroupName:
            case Kind::kStringKey:
            case Kind::kStringValue:
                return true;
            default:
                return false;
        }
    }

    void Start(const char* name, const char** attributes) {
        // Refuses any element inside a text-only one, so a Value cannot hold markup whose text
        // Text would skip.
        if (!frames_.empty() && TextOnly(frames_.back().kind)) {
            Stop("line " + std::to_string(Line()) + ": <" + name +
                 "> inside an element that holds only text");
        }
        const Kind kind = ChildKind(name, attributes);
        // A new group or entry gets its own index; every other element inherits its parent's, so a
        // String or Value frame carries its entry's index and a UUID or Name frame its group's.
        // The document element gets 0.
        std::size_t index = 0;
        if (kind == Kind::kGroup) {
            index = groups_.size() - 1;
        } else if (kind == Kind::kEntry) {
            index = entries_.size() - 1;
        } else if (!frames_.empty()) {
            index = frames_.back().index;
        }
        frames_.push_back({kind, index});
        // Clearing here and in End limits text_ to the innermost text-only element; expat may
        // split that text across several OnText calls, which Text joins.
        text_.clear();
    }

    void End() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        switch (frame.kind) {
            case Kind::kRecycleBinUuid:
                recycleBinUuid_ = TrimmedOfWhitespace(text_);
                break;
            case Kind::kRecycleBinEnabled:
                // Only "false", in any case and trimmed, turns the bin off; "0" or empty text
                // leaves it on, like the default.
                recycleBinEnabled_ = strcasecmp(TrimmedOfWhitespace(text_).c_str(), "false") != 0;
                break;
            case Kind::kGroupUuid:
                groups_[frame.index].uuid = TrimmedOfWhitespace(text_);
                break;
            case Kind::kGroupName:
                // Group names, keys and values are kept untrimmed; only UUIDs and the enabled flag
                // are trimmed.
                groups_[frame.index].name = text_;
                break;
            case Kind::kStringKey:
                key_ = text_;
                break;
            case Kind::kStringValue:
                value_ = text_;
                break;
            case Kind::kString:
                // frame.index is the entry index inherited from the enclosing Entry frame.
                EndString(frame.index);
                break;
            default:
                break;
        }
        text_.clear();
    }

    void EndString(std::size_t entryIndex) {
        Entry& entry = entries_[entryIndex];
        // A String needs both parts; a Key or Value given twice keeps the last text.
        if (!key_ || !value_) {
            Stop(Where(entryIndex, entry.line) + "a String without its Key or its Value");
            return;
        }
        std::string* const fields[5] = {&entry.fields.title, &entry.fields.username,
                                        &entry.fields.password, &entry.fields.url,
                                        &entry.fields.notes};
        for (std::size_t f = 0; f < 5; ++f) {
            if (*key_ == kStandardKeys[f]) {
                // A repeated standard key stops the import rather than overwriting the first
                // value.
                if (entry.seen[f]) {
                    Stop(Where(entryIndex, entry.line) + "two Strings with the Key " +
                         kStandardKeys[f]);
                    return;
                }
                entry.seen[f] = true;
                *fields[f] = std::move(*value_);
                return;
            }
        }
        // A string of the user's own (or KeePassXC's TOTP secret, "otp"):
        // the record has no field for it, the comment keeps it.
        if (!value_->empty()) {
            // Kept as "Key: value" lines in order; a custom string with an empty value is dropped.
            entry.fields.moreLines.push_back(*key_ + ": " + *value_);
        }
    }

    void Text(std::string_view text) {
        // Text outside text-only elements, such as indentation between tags, is ignored.
        if (!frames_.empty() && TextOnly(frames_.back().kind)) {
            text_.append(text);
        }
    }

    // The group that the Meta names as the recycle bin, when it is on.
    std::optional<std::size_t> RecycleBin() const {
        // With the bin disabled, no UUID, or a UUID that matches no group, no entry is skipped.
        if (!recycleBinEnabled_ || recycleBinUuid_.empty()) {
            return std::nullopt;
        }
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (groups_[g].uuid == recycleBinUuid_) {
                return g;
            }
        }
        return std::nullopt;
    }

    // Whether `group` is `outer` or lies within it.
    bool Inside(std::size_t group, std::size_t outer) const {
        // Climbs parent links until the top group, whose parent is empty.
        for (std::optional<std::size_t> g = group; g; g = groups_[*g].parent) {
            if (*g == outer) {
                return true;
            }
        }
        return false;
    }

    // The names of the groups from below the root group down to `group`.
    std::string GroupPath(std::size_t group) const {
        std::vector<const std::string*> names;
        // Stops before the top group, so its name is left out: an entry in Root/Email/Work gives
        // "Email/Work", and one directly in Root gives "".
        for (std::optional<std::size_t> g = group; g && groups_[*g].parent;
             g = groups_[*g].parent) {
            names.push_back(&groups_[*g].name);
        }
        std::string path;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (!path.empty()) {
                path += '/';
            }
            path += **name;
        }
        return path;
    }

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<KeePassXmlReader*>(self)->Start(name, attributes);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char*) {
        static_cast<KeePassXmlReader*>(self)->End();
    }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
        static_cast<KeePassXmlReader*>(self)->Text({text, static_cast<std::size_t>(length)});
    }
    // A document type declaration stops parsing at its start, whatever it declares.
    static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                  int) {
        auto* const reader = static_cast<KeePassXmlReader*>(self);
        reader->Stop("line " + std::to_string(reader->Line()) +
                     ": a document type declaration, which KeePass files do not have");
    }

    // Freed with XML_ParserFree through the unique_ptr's deleter.
    std::unique_ptr<XML_ParserStruct, decltype(&::XML_ParserFree)> parser_;
    std::optional<std::string> error_;
    std::vector<Frame> frames_;
    std::vector<Group> groups_;
    std::vector<Entry> entries_;
    std::optional<std::size_t> topGroup_;
    std::string text_;
    std::optional<std::string> key_;
    std::optional<std::string> value_;
    std::string recycleBinUuid_;
    // On unless Meta's RecycleBinEnabled says false.
    bool recycleBinEnabled_ = true;
};

}  // namespace

DatabaseImport ImportKeePassXml(std::string_view text) {
    DatabaseImport result;
    result.layout = DatabaseFormat::kKeePassXml;
    KeePassXmlReader reader;
    std::optional<std::string> error = reader.Parse(text);
    if (!error) {
        error = reader.Records(result);
    }
    // Any error clears the records and counters gathered so far, so a failed import carries only
    // the error and the layout.
    if (error) {
        result.records.clear();
        result.skipped = 0;
        result.folded = 0;
        result.beyondCodePage.reset();
        result.error = std::move(error);
    }
    return result;
}

}  // namespace parvolo
