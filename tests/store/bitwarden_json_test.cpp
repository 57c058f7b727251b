/*
 * Tests writing and reading Bitwarden's unencrypted JSON export. Written bytes are parsed with the
 * project's own JSON reader and printed again with WriteJson, so exact key order and value types
 * can be compared. Records make a round trip through the generic export and through both
 * ImportBitwardenJson and the format-guessing ImportDatabaseFile, and text that is not UTF-8 is
 * refused. A cut-down real export shows which item details fold into the comment and which items
 * are skipped, and a table of malformed files checks that each one gives one exact message and no
 * records.
 */
#include "store/bitwarden_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/json_reader.h"

namespace parvolo {
namespace {

// Records with what JSON escapes, letters of the code page and beyond it.
const Database kJsonAwkwardRecords{
    {"https://mail.example/inbox", "ann", "p\"a\\ss/", "two\r\nlines\ttab"},
    {"", "", "only a password", ""},
    {"ftp://user@files.example:21/", " blanks ", "caf\u00E9 \u20AC", "\x01 control"},
    {"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz", "\U0001F511", "\u65E5\u672C"},
    {"", "", "", ""},
    {"plain", "login", "", "no address but this"},
};

// What Bitwarden's importer looks for, read with our own JSON reader.
TEST(BitwardenJson, WritesBitwardensExportLayout) {
    // One full login and one with every text empty. The second shows that empty notes, username
    // and password are written as null and an empty address as an empty uris list, while an empty
    // name stays an empty string.
    const std::vector<ExportEntry> entries{
        {"mail.example", "ann", "s3cret", "https://mail.example/", "notes"},
        {"", "", "", "", ""},
    };
    const ExportedFile file = BitwardenJson(entries);
    ASSERT_FALSE(file.error);
    const JsonDocument read = ReadJson(file.bytes);
    ASSERT_FALSE(read.error) << *read.error;
    const JsonValue& root = read.value;
    // WriteJson prints compact JSON with no blanks, so the string comparisons below also pin down
    // key order and whether a value is null, false or a string.
    EXPECT_EQ(WriteJson(*root.Member("encrypted")), "false");
    EXPECT_EQ(WriteJson(*root.Member("folders")), "[]");
    const JsonValue& items = *root.Member("items");
    ASSERT_EQ(items.items.size(), 2u);
    // Fields the database has no counterpart for, such as folderId, totp and collectionIds, are
    // written as null. Type 1 is the login kind that the import tests below keep; the other kinds
    // are skipped.
    EXPECT_EQ(WriteJson(items.items[0]),
              R"({"type":1,"reprompt":0,"name":"mail.example","notes":"notes","folderId":null,)"
              R"("favorite":false,"login":{"uris":[{"match":null,"uri":"https://mail.example/"}],)"
              R"("username":"ann","password":"s3cret","totp":null},"collectionIds":null})");
    EXPECT_EQ(WriteJson(items.items[1]),
              R"({"type":1,"reprompt":0,"name":"","notes":null,"folderId":null,)"
              R"("favorite":false,"login":{"uris":[],)"
              R"("username":null,"password":null,"totp":null},"collectionIds":null})");
    // An empty list still gives a whole export, pretty-printed with a two-space indent and a final
    // line feed, unlike the compact WriteJson form used above.
    EXPECT_EQ(BitwardenJson({}).bytes,
              "{\n  \"encrypted\": false,\n  \"folders\": [],\n  \"items\": []\n}\n");
}

TEST(BitwardenJson, ReadsBackEveryRecordItWrites) {
    // Goes through the generic export entry point, so the mapping from records to export entries
    // for this format is covered as well.
    const ExportedFile file =
        ExportDatabaseFile(kJsonAwkwardRecords, DatabaseFormat::kBitwardenJson);
    ASSERT_FALSE(file.error);
    const DatabaseImport read = ImportBitwardenJson(file.bytes);
    ASSERT_FALSE(read.error) << *read.error;
    // JSON escapes, a control byte, blank-edged and all-empty fields must all compare equal after
    // the round trip, so nothing may be trimmed, dropped or re-encoded.
    EXPECT_EQ(read.records, kJsonAwkwardRecords);
    EXPECT_EQ(read.layout, DatabaseFormat::kBitwardenJson);
    // ImportDatabaseFile has to recognise the format from the bytes alone and return the same
    // records.
    EXPECT_EQ(ImportDatabaseFile(file.bytes).records, kJsonAwkwardRecords);
}

TEST(BitwardenJson, RefusesTextThatIsNotUtf8) {
    // The first entry is valid and the second holds a lone 0xE9 byte, which is not UTF-8. Entries
    // are counted from one, so the error names entry 2.
    const std::vector<ExportEntry> entries{{"a", "", "", "", ""}, {"b", "", "caf\xE9", "", ""}};
    const ExportedFile file = BitwardenJson(entries);
    ASSERT_TRUE(file.error);
    EXPECT_EQ(*file.error, "entry 2: a byte that is not UTF-8");
}

// An export as Bitwarden writes one, cut down: folders, a favourite login in
// a folder with two URIs, custom fields and a TOTP secret, a login named
// otherwise than its host, every kind of item that is no login, and null
// where Bitwarden writes null.
const char* const kExport = R"({
  "encrypted": false,
  "folders": [
    {"id": "f-1", "name": "Work"},
    {"id": "f-2", "name": "Home"}
  ],
  "items": [
    {
      "id": "i-1", "organizationId": null, "folderId": "f-1", "type": 1, "reprompt": 0,
      "name": "mail.example.com", "notes": null, "favorite": true,
      "fields": [
        {"name": "PIN", "value": "1234", "type": 1, "linkedId": null},
        {"name": "user", "value": null, "type": 3, "linkedId": 100}
      ],
      "login": {
        "fido2Credentials": [],
        "uris": [
          {"match": null, "uri": "https://MAIL.example.com/inbox"},
          {"match": 3, "uri": "https://webmail.example.com/"},
          {"match": null, "uri": null}
        ],
        "username": "ann", "password": "s3cret", "totp": "JBSWY3DP"
      },
      "collectionIds": null
    },
    {"type": 2, "name": "A secure note", "notes": "text", "secureNote": {"type": 0}},
    {"type": 3, "name": "Visa", "card": {"number": "4111"}},
    {"type": 4, "name": "Me", "identity": {}},
    {
      "type": 1, "name": "My Bank", "notes": "PIN in the safe", "folderId": "unknown",
      "login": {"uris": [{"uri": "https://bank.example/"}], "username": null, "password": "x"}
    },
    {"type": 1, "name": "Just a name", "login": null}
  ]
})";

TEST(BitwardenJson, KeepsNameFolderFurtherUrisFieldsAndTotpInTheComment) {
    // Worked through the first item: the first non-null URI becomes the address and the folder id
    // f-1 becomes the group Work. The second URI, the favourite flag, the text field PIN and the
    // TOTP secret become comment lines, while the linked field with a null value and the null URI
    // add nothing. No Title line is written because the name matches the host apart from case.
    const DatabaseImport read = ImportBitwardenJson(kExport);
    ASSERT_FALSE(read.error) << *read.error;
    // My Bank differs from its host, so it gets a Title line. The unknown folder id gives no Group
    // line, and the item's own notes follow the folded lines. A null login still gives a record
    // with empty fields and its title.
    const Database expected{
        {"https://MAIL.example.com/inbox", "ann", "s3cret",
         "Group: Work\nURL: https://webmail.example.com/\nFavorite: yes\nPIN: 1234\n"
         "TOTP: JBSWY3DP"},
        {"https://bank.example/", "", "x", "Title: My Bank\nPIN in the safe"},
        {"", "", "", "Title: Just a name"},
    };
    EXPECT_EQ(read.records, expected);
    // The items of types 2, 3 and 4 are left out. All three records that remain gained comment
    // lines, so folded is 3 as well.
    EXPECT_EQ(read.skipped, 3u) << "the note, the card and the identity";
    EXPECT_EQ(read.folded, 3u);
}

TEST(BitwardenJson, RefusesWhatIsNotAnUnencryptedExport) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // Positions of items, URIs, fields and folders are counted from one. A line number appears
    // only when the text is not JSON at all. "encrypted" may be missing, but when present it must
    // be true or false.
    const Case cases[] = {
        {"not JSON", "folder,favorite\n", "line 1: not a JSON value"},
        {"broken JSON", "{\n\"items\": [\n}", "line 3: not a JSON value"},
        {"a list", "[]", "not a Bitwarden export: the file is not a JSON object"},
        {"encrypted", R"({"encrypted": true, "passwordProtected": true, "data": "..."})",
         "an encrypted Bitwarden export: export the vault as unencrypted JSON to read it"},
        {"encrypted as a text", R"({"encrypted": "no", "items": []})",
         "the file: \"encrypted\" is not true or false"},
        {"no items", R"({"encrypted": false})", "not a Bitwarden export: no list of \"items\""},
        {"an item that is no object", R"({"items": [{"type": 2}, 7]})", "item 2: not an object"},
        {"an item without type", R"({"items": [{"name": "x"}]})",
         "item 1: no whole number \"type\""},
        {"a name that is a number", R"({"items": [{"type": 1, "name": 5}]})",
         "item 1: \"name\" is not a text"},
        {"a login that is a list", R"({"items": [{"type": 1, "login": []}]})",
         "item 1: \"login\" is not an object"},
        {"URIs that are no list", R"({"items": [{"type": 1, "login": {"uris": {}}}]})",
         "item 1: login: \"uris\" is not a list"},
        {"a URI that is no object", R"({"items": [{"type": 1, "login": {"uris": ["x"]}}]})",
         "item 1: URI 1: not an object"},
        {"a password that is a number", R"({"items": [{"type": 1, "login": {"password": 1234}}]})",
         "item 1: login: \"password\" is not a text"},
        {"a folder that is no object", R"({"folders": [1], "items": []})",
         "folder 1: not an object"},
        {"a custom field that is no object", R"({"items": [{"type": 1, "fields": [3]}]})",
         "item 1: field 1: not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseImport read = ImportBitwardenJson(c.text);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(*read.error, c.error);
        // A refused file gives no partial result, even when an item before the bad one, such as
        // the type 2 note, was already read.
        EXPECT_TRUE(read.records.empty());
        EXPECT_EQ(read.skipped, 0u);
    }
}

}  // namespace
}  // namespace parvolo
