/*
 * Writes entries as Bitwarden's unencrypted JSON export and reads such an export back as import
 * records. The export first checks each written text for UTF-8, then builds the JSON by appending
 * text, one login item per entry. The import parses the whole text with ReadJson and then walks
 * the file object. The folders list becomes an id-to-name map, and Login turns each item of type 1
 * into an ImportedEntry for AppendImportedRecord. Every layout problem is thrown as a
 * BitwardenRefusal whose message starts with its place, such as "item 3: login: ". It is caught
 * once at the top, where fail empties the result so that no part of the import is given.
 */
#include "store/bitwarden_json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/imported_entry.h"
#include "store/json_reader.h"
#include "store/json_text.h"
#include "store/xml_text.h"

namespace parvolo {
namespace {

// The "type" value of a login item. The importer compares against it, and the exporter writes the
// same 1 directly into its text.
constexpr std::int64_t kLoginType = 1;

// An empty text becomes the bare literal null, not "". Read back through OptionalText, it then
// gives nothing, and TextOrEmpty turns that into "" again.
void AppendTextOrNull(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, text);
    }
}

// Thrown by the helpers below and caught only in ImportBitwardenJson, which makes its message the
// import's error. The message already carries the place prefix passed down as `where`.
struct BitwardenRefusal {
    std::string message;
};

// A member that must be a text or null (or absent): its text, or nothing.
std::optional<std::string> OptionalText(const JsonValue& object, std::string_view name,
                                        const std::string& where) {
    // Absent and null are taken alike. "folderId": null and no folderId both give nothing, while
    // "folderId": 5 throws "item 2: \"folderId\" is not a text".
    const JsonValue* value = object.Member(name);
    if (value == nullptr || value->kind == JsonValue::Kind::kNull) {
        return std::nullopt;
    }
    if (value->kind != JsonValue::Kind::kString) {
        throw BitwardenRefusal{where + "\"" + std::string(name) + "\" is not a text"};
    }
    return value->text;
}

// Absent, null and "" all come out as "", so a caller cannot tell them apart.
std::string TextOrEmpty(const JsonValue& object, std::string_view name, const std::string& where) {
    return OptionalText(object, name, where).value_or(std::string());
}

// A member that must be of `kind` or null (or absent).
const JsonValue* OptionalOf(const JsonValue& object, std::string_view name, JsonValue::Kind kind,
                            const char* kindName, const std::string& where) {
    // The pointer returned points into `object` and is valid only as long as it lives. `kindName`
    // is used only in the refusal's message.
    const JsonValue* value = object.Member(name);
    if (value == nullptr || value->kind == JsonValue::Kind::kNull) {
        return nullptr;
    }
    if (value->kind != kind) {
        throw BitwardenRefusal{where + "\"" + std::string(name) + "\" is not " + kindName};
    }
    return value;
}

// Maps folder id to folder name. A folder without an id is left out, one without a name maps to
// "", and for a repeated id the later folder wins because of the assignment. Absent or null
// "folders" gives an empty map; any other non-list is refused.
std::map<std::string, std::string, std::less<>> Folders(const JsonValue& file) {
    std::map<std::string, std::string, std::less<>> folders;
    const JsonValue* list =
        OptionalOf(file, "folders", JsonValue::Kind::kArray, "a list", "the file: ");
    if (list == nullptr) {
        return folders;
    }
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        // Counted from 1 for the message, so items[0] is "folder 1: ".
        const std::string where = "folder " + std::to_string(i + 1) + ": ";
        const JsonValue& folder = list->items[i];
        if (folder.kind != JsonValue::Kind::kObject) {
            throw BitwardenRefusal{where + "not an object"};
        }
        std::optional<std::string> id = OptionalText(folder, "id", where);
        if (id) {
            folders[*id] = TextOrEmpty(folder, "name", where);
        }
    }
    return folders;
}

// Each custom field with a value as a line "name: value". A linked field
// only points at the login's user name or password, which the record keeps
// anyway, and has no value of its own.
void CustomFields(const JsonValue& item, const std::string& where,
                  std::vector<std::string>& lines) {
    // Field places extend the item's prefix, as in "item 2: field 1: ".
    const JsonValue* fields = OptionalOf(item, "fields", JsonValue::Kind::kArray, "a list", where);
    if (fields == nullptr) {
        return;
    }
    for (std::size_t f = 0; f < fields->items.size(); ++f) {
        const JsonValue& field = fields->items[f];
        const std::string fieldWhere = where + "field " + std::to_string(f + 1) + ": ";
        if (field.kind != JsonValue::Kind::kObject) {
            throw BitwardenRefusal{fieldWhere + "not an object"};
        }
        // A null or absent value adds no line, which is what leaves linked fields out. A nameless
        // field still gives a line, ": 1234". For name "PIN" and value "1234", the line is "PIN:
        // 1234".
        if (std::optional<std::string> value = OptionalText(field, "value", fieldWhere)) {
            lines.push_back(TextOrEmpty(field, "name", fieldWhere) + ": " + *value);
        }
    }
}

// The moreLines come in a fixed order: Favorite, then the custom fields, then TOTP. An item
// without a "login" object still gives an entry with title, notes, group and these lines, but no
// user name, password or URL.
ImportedEntry Login(const JsonValue& item,
                    const std::map<std::string, std::string, std::less<>>& folders,
                    const std::string& where) {
    ImportedEntry entry;
    entry.title = TextOrEmpty(item, "name", where);
    entry.notes = TextOrEmpty(item, "notes", where);
    if (const std::optional<std::string> folderId = OptionalText(item, "folderId", where)) {
        // An id no folder has is no folder, as Bitwarden's own import takes it.
        if (const auto folder = folders.find(*folderId); folder != folders.end()) {
            entry.group = folder->second;
        }
    }
    // Unlike the other members, a "favorite" that is not true or false is ignored rather than
    // refused.
    if (const JsonValue* favorite = item.Member("favorite");
        favorite != nullptr && favorite->kind == JsonValue::Kind::kBool && favorite->boolean) {
        entry.moreLines.push_back("Favorite: yes");
    }
    CustomFields(item, where, entry.moreLines);
    const JsonValue* login =
        OptionalOf(item, "login", JsonValue::Kind::kObject, "an object", where);
    if (login == nullptr) {
        return entry;
    }
    // Places inside the login read "item 2: login: \"username\" is not a text".
    entry.username = TextOrEmpty(*login, "username", where + "login: ");
    entry.password = TextOrEmpty(*login, "password", where + "login: ");
    if (std::optional<std::string> totp = OptionalText(*login, "totp", where + "login: ")) {
        entry.moreLines.push_back("TOTP: " + *totp);
    }
    const JsonValue* uris =
        OptionalOf(*login, "uris", JsonValue::Kind::kArray, "a list", where + "login: ");
    if (uris == nullptr) {
        return entry;
    }
    for (std::size_t u = 0; u < uris->items.size(); ++u) {
        const JsonValue& uri = uris->items[u];
        const std::string uriWhere = where + "URI " + std::to_string(u + 1) + ": ";
        if (uri.kind != JsonValue::Kind::kObject) {
            throw BitwardenRefusal{uriWhere + "not an object"};
        }
        std::string address = TextOrEmpty(uri, "uri", uriWhere);
        // URIs that are empty or null are skipped, so the first non-empty one becomes the URL. For
        // uris "", "a", "b", the url is "a" and moreUrls is ["b"].
        if (address.empty()) {
            continue;
        }
        if (entry.url.empty()) {
            entry.url = std::move(address);
        } else {
            entry.moreUrls.push_back(std::move(address));
        }
    }
    return entry;
}

}  // namespace

// Two passes: every entry's five written texts are checked before any byte is built, so a refusal
// returns an empty file, naming the entry counted from 1.
ExportedFile BitwardenJson(std::span<const ExportEntry> entries) {
    ExportedFile file;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExportEntry& e = entries[i];
        for (const std::string* text : {&e.title, &e.username, &e.password, &e.url, &e.notes}) {
            if (!WellFormedUtf8(*text)) {
                return {{}, "entry " + std::to_string(i + 1) + ": a byte that is not UTF-8"};
            }
        }
    }
    std::string& out = file.bytes;
    // The folders list is always empty, and every item gets folderId null and favorite false, so
    // nothing of a group goes out.
    out += "{\n  \"encrypted\": false,\n  \"folders\": [],\n  \"items\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExportEntry& e = entries[i];
        // The comma goes before each item after the first, so the list never ends in a trailing
        // comma.
        out += i == 0 ? "\n    {\n" : ",\n    {\n";
        out += "      \"type\": 1,\n      \"reprompt\": 0,\n      \"name\": ";
        AppendJsonString(out, e.title);
        out += ",\n      \"notes\": ";
        AppendTextOrNull(out, e.notes);
        out += ",\n      \"folderId\": null,\n      \"favorite\": false,\n      \"login\": {\n";
        out += "        \"uris\": [";
        // An entry without a URL gets "uris": [] with nothing inside.
        if (!e.url.empty()) {
            out += "\n          {\n            \"match\": null,\n            \"uri\": ";
            AppendJsonString(out, e.url);
            out += "\n          }\n        ";
        }
        out += "],\n        \"username\": ";
        AppendTextOrNull(out, e.username);
        out += ",\n        \"password\": ";
        AppendTextOrNull(out, e.password);
        out += ",\n        \"totp\": null\n      },\n      \"collectionIds\": null\n    }";
    }
    // With no entries the items list closes on the same line as "items": [, giving "items": [].
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return file;
}

// Records are appended one item at a time, so fail must clear them along with every count. It is
// used both for a parse error and for a caught refusal, and it returns the emptied result with
// only the error and layout left.
DatabaseImport ImportBitwardenJson(std::string_view text) {
    DatabaseImport result;
    result.layout = DatabaseFormat::kBitwardenJson;
    const auto fail = [&result](std::string message) {
        result.records.clear();
        result.skipped = 0;
        result.folded = 0;
        result.beyondCodePage.reset();
        result.error = std::move(message);
        return std::move(result);
    };
    // A text that is not JSON is refused with ReadJson's own message, passed on unchanged.
    const JsonDocument document = ReadJson(text);
    if (document.error) {
        return fail(*document.error);
    }
    const JsonValue& file = document.value;
    try {
        if (file.kind != JsonValue::Kind::kObject) {
            throw BitwardenRefusal{"not a Bitwarden export: the file is not a JSON object"};
        }
        // An absent, null or false "encrypted" goes ahead; a value that is not true or false is
        // refused.
        if (const JsonValue* encrypted = OptionalOf(file, "encrypted", JsonValue::Kind::kBool,
                                                    "true or false", "the file: ");
            encrypted != nullptr && encrypted->boolean) {
            throw BitwardenRefusal{
                "an encrypted Bitwarden export: export the vault as unencrypted JSON to read it"};
        }
        // "items" is required, unlike "folders", which may be absent.
        const JsonValue* items = file.Member("items");
        if (items == nullptr || items->kind != JsonValue::Kind::kArray) {
            throw BitwardenRefusal{"not a Bitwarden export: no list of \"items\""};
        }
        // The folder map is built once, before the items, so each item's folder is a single map
        // lookup.
        const auto folders = Folders(file);
        for (std::size_t i = 0; i < items->items.size(); ++i) {
            const std::string where = "item " + std::to_string(i + 1) + ": ";
            const JsonValue& item = items->items[i];
            if (item.kind != JsonValue::Kind::kObject) {
                throw BitwardenRefusal{where + "not an object"};
            }
            const JsonValue* type = item.Member("type");
            // A "type" that Integer does not give, such as a text, refuses the whole file, not
            // just the item.
            if (type == nullptr || !type->Integer()) {
                throw BitwardenRefusal{where + "no whole number \"type\""};
            }
            // Any other whole number, such as 2, is counted in skipped and gives no record.
            if (*type->Integer() != kLoginType) {
                ++result.skipped;
                continue;
            }
            // A problem AppendImportedRecord reports is given the item's place and ends the whole
            // import, taking back the records appended before it.
            if (std::optional<std::string> problem =
                    AppendImportedRecord(result, Login(item, folders, where))) {
                throw BitwardenRefusal{where + *problem};
            }
            NoteBeyondCodePage(result, where);
        }
    } catch (const BitwardenRefusal& refusal) {
        return fail(refusal.message);
    }
    return result;
}

}  // namespace parvolo
