/*
 * Tests the CSV reader and writer, JSON string escaping, the export of a database in each layout
 * and the import of CSV, KeePass XML and Bitwarden files. Round trips go from records through
 * ExportDatabase and back through ImportDatabaseFile, which chooses the format from the file's
 * first character. Fixed inputs from other tools show how their extra columns fold into the
 * comment, what counts as folded or skipped, and which exact message names the failing line.
 * Helpers for Bitwarden address lists, host names, code-page text and the conversion to export
 * entries are checked on their own.
 */
#include "store/database_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "store/csv.h"
#include "store/export_entries.h"
#include "store/json_text.h"

namespace parvolo {
namespace {

using Fields = std::vector<std::string>;

// Texts that need quoting: commas, quotes, both kinds of line break, blanks
// at the edges; letters of the code page and beyond it.
const Database kAwkward{
    {"https://mail.example/inbox", "ann, the admin", "p\"a\"ss", "two\r\nlines"},
    {"", "", "only a password", ""},
    {"ftp://user@files.example:21/", " blanks ", "caf\u00E9 \u20AC", "a\nb"},
    {"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz", "\U0001F511", "\u65E5\u672C"},
    {"", "", "", ""},
};

TEST(Csv, FieldsComeBackAsWritten) {
    // Both kinds of quoted line break, a lone quote, a lone comma and a lone carriage return each
    // need quoting. The record of two empty fields checks that empty fields survive.
    const std::vector<Fields> records{
        {"plain", "with, comma", "with \"quotes\"", "line\r\nbreak", "lf\nonly", ""},
        {"", ""},
        {" edge blanks ", "\"", ",", "cr\ronly"},
    };
    std::string text;
    for (const Fields& record : records) {
        AppendCsvRecord(text, record);
    }
    const CsvTable table = ReadCsv(text);
    ASSERT_FALSE(table.error) << *table.error;
    ASSERT_EQ(table.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.records[i].fields, records[i]);
    }
    EXPECT_EQ(table.records[1].line, 4u) << "the quoted line breaks count";
    EXPECT_EQ(table.records[2].line, 5u);
}

// A reader drops a byte order mark at the start of a file as the file's own.
TEST(Csv, AFirstFieldThatStartsWithAByteOrderMarkComesBack) {
    // The record must come back whole both from the written text and from that text behind a file
    // mark. Only a mark at the very start of the file is dropped, and only once.
    const Fields record{"\xEF\xBB\xBFmark", "x"};
    std::string text;
    AppendCsvRecord(text, record);
    for (const std::string& file : {text, "\xEF\xBB\xBF" + text}) {
        const CsvTable table = ReadCsv(file);
        ASSERT_FALSE(table.error) << *table.error;
        ASSERT_EQ(table.records.size(), 1u);
        EXPECT_EQ(table.records[0].fields, record);
    }
}

TEST(Csv, WritesQuotesOnlyWhereNeeded) {
    std::string text;
    AppendCsvRecord(text, {"a", "b c", "d,e", "f\"g", ""});
    // Only the comma and the quote force quoting, not a blank. An embedded quote is doubled, an
    // empty last field leaves a trailing comma, and the record ends in CRLF.
    EXPECT_EQ(text, "a,b c,\"d,e\",\"f\"\"g\",\r\n");
}

TEST(Csv, ReadsWhatOtherToolsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Fields> records;
    };
    // The reader accepts LF as well as CRLF, a missing final line end and a leading byte order
    // mark. An empty text gives no records, while an empty line gives one record holding one empty
    // field.
    const Case cases[] = {
        {"LF line ends", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no line end at the end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFurl,x\r\n", {{"url", "x"}}},
        {"empty", "", {}},
        {"an empty line is an empty record", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"empty quoted field", "\"\",x\r\n", {{"", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvTable table = ReadCsv(c.text);
        ASSERT_FALSE(table.error) << *table.error;
        std::vector<Fields> read;
        for (const CsvRecord& record : table.records) {
            read.push_back(record.fields);
        }
        EXPECT_EQ(read, c.records);
    }
}

TEST(Csv, BrokenQuotesNameTheirLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"never closed", "a,b\r\nc,\"d\r\ne\r\n", "line 2: a quoted field is not closed"},
        {"text after the closing quote", "a\r\n\"b\"c,d\r\n",
         "line 2: text after the closing quote of a field"},
        {"quote inside a plain field", "a\r\nb\r\nc\"d\r\n",
         "line 3: a quote inside a field that is not quoted"},
        {"carriage return alone", "a\rb\r\n", "line 1: a carriage return outside quotes"},
        {"after a quoted line break", "\"x\ny\",1\r\n\"z\"q\r\n",
         "line 3: text after the closing quote of a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvTable table = ReadCsv(c.text);
        EXPECT_EQ(table.error, c.error);
        EXPECT_TRUE(table.records.empty());
    }
}

TEST(Json, StringsAreEscapedAndAlwaysUtf8) {
    struct Case {
        const char* name;
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "abc", "\"abc\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line breaks and tab", "a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {"other control characters", std::string("\x01\x1F\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"UTF-8 kept", "\xD0\xBA\xE2\x82\xAC", "\"\xD0\xBA\xE2\x82\xAC\""},
        {"code page bytes converted", "caf\xE9 \x80", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"a broken sequence is code page", "\xC3(", "\"\xC3\x83(\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

TEST(DatabaseExport, EachLayoutAsItsReaderExpects) {
    // A password holding a comma and a comment holding a non-ASCII letter show each layout's
    // header, quoting and encoding.
    const Database one{{"https://mail.example/inbox", "ann", "pa,ss", "caf\u00E9"}};
    struct Case {
        DatabaseFormat format;
        const char* text;
    };
    // The KeePassXC layout quotes every field and puts the record in group Root, titled by its
    // host. The Bitwarden layout also titles by host and writes reprompt 0. JSON writes UTF-8,
    // while the text layout keeps é as the single code-page byte E9 and begins each record with an
    // empty line.
    const Case cases[] = {
        {DatabaseFormat::kCsv,
         "url,login,password,comment\r\nhttps://mail.example/inbox,ann,\"pa,ss\",caf\xC3\xA9\r\n"},
        {DatabaseFormat::kKeePassXcCsv,
         "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\r\n"
         "\"Root\",\"mail.example\",\"ann\",\"pa,ss\",\"https://mail.example/inbox\","
         "\"caf\xC3\xA9\"\r\n"},
        {DatabaseFormat::kBitwardenCsv,
         "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,"
         "login_password,login_totp\r\n"
         ",,login,mail.example,caf\xC3\xA9,,0,https://mail.example/inbox,ann,\"pa,ss\",\r\n"},
        {DatabaseFormat::kJson,
         "[\n  {\"url\": \"https://mail.example/inbox\", \"login\": \"ann\", \"password\": "
         "\"pa,ss\", \"comment\": \"caf\xC3\xA9\"}\n]\n"},
        {DatabaseFormat::kText,
         "\r\nURL:      https://mail.example/inbox\r\nLogin:    ann\r\nPassword: pa,ss\r\n"
         "Comment:  caf\xE9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        EXPECT_EQ(ExportDatabase(one, c.format), c.text);
    }
    // An empty database still gives a valid JSON array.
    EXPECT_EQ(ExportDatabase({}, DatabaseFormat::kJson), "[]\n");
    // The text Save writes keeps the code page while it holds every
    // character (above), and is UTF-8 once one is beyond it.
    EXPECT_EQ(ExportDatabase({{"u", "\u0141ukasz", "caf\u00E9", ""}}, DatabaseFormat::kText),
              "\r\nURL:      u\r\nLogin:    \u0141ukasz\r\nPassword: caf\u00E9\r\nComment:  \r\n");
}

TEST(DatabaseImport, EveryImportableFormatGivesTheRecordsBack) {
    // The formats come from the table, so every format it marks importable is covered without
    // being listed here.
    std::vector<DatabaseFormat> formats;
    for (const DatabaseFormatInfo& info : kDatabaseFormats) {
        if (info.importable) {
            formats.push_back(info.format);
        }
    }
    EXPECT_EQ(formats.size(), 5u) << "three CSV layouts, KeePass XML and Bitwarden JSON";
    for (const DatabaseFormat format : formats) {
        SCOPED_TRACE(static_cast<int>(format));
        // Each format has to be recognised from its bytes alone and give back kAwkward exactly,
        // including the all-empty record and the blank-edged user name.
        const DatabaseImport read = ImportDatabaseFile(ExportDatabase(kAwkward, format));
        ASSERT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.layout, format);
        EXPECT_EQ(read.records, kAwkward);
    }
}

TEST(DatabaseImport, FilesOfTheOtherTools) {
    struct Case {
        const char* name;
        const char* text;
        Database records;
        std::size_t folded;
        std::size_t skipped;
    };
    // Extra columns fold into the comment as "Key: value" lines before the original notes, in the
    // order Title, Group, Collections, URL, Favorite, custom fields, TOTP, and an unknown column
    // keeps its own name. A title equal to the host is dropped, as is a leading Root group. folded
    // counts records whose comment gained lines, and skipped counts rows that are not logins.
    // Unlike ReadCsv, the importer skips blank lines but keeps a line of empty fields, and an
    // account column becomes the login.
    const Case cases[] = {
        {"KeePassXC's own export: the title named by the host, the TOTP secret kept, the icon "
         "and dates not",
         "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
         "\"Last Modified\",\"Created\"\n"
         "\"Root\",\"mail.example\",\"ann\",\"pw\",\"https://mail.example\",\"\",\"\",\"0\","
         "\"2026-01-01T00:00:00Z\",\"2026-01-01T00:00:00Z\"\n"
         "\"Root/Work/Bank\",\"Bank\",\"bob\",\"pw2\",\"https://bank.example/login\","
         "\"PIN in the safe\",\"otpauth://totp/Bank?secret=JBSWY3DP\",\"0\",\"\",\"\"\n",
         {{"https://mail.example", "ann", "pw", ""},
          {"https://bank.example/login", "bob", "pw2",
           "Title: Bank\nGroup: Work/Bank\nTOTP: otpauth://totp/Bank?secret=JBSWY3DP\n"
           "PIN in the safe"}},
         1,
         0},
        {"a title without an address stays a title",
         "Group,Title,Username,Password,URL,Notes\nRoot,Router,admin,pw,,\n",
         {{"", "admin", "pw", "Title: Router"}},
         1,
         0},
        {"a root group renamed is kept whole",
         "Group,Title,Username,Password,URL,Notes\nVault/Home,,admin,pw,,\n",
         {{"", "admin", "pw", "Group: Vault/Home"}},
         1,
         0},
        {"Bitwarden: folder, favourite, custom fields, several addresses and the TOTP kept; a "
         "note left out; a byte order mark",
         "\xEF\xBB\xBF"
         "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,"
         "login_password,login_totp\n"
         "Work,1,login,Mail,\"see \"\"x\"\"\",\"PIN: 1234\nRecovery: abcd\",1,"
         "\"https://mail.example,https://webmail.example\",ann,pw,JBSWY3DP\n"
         ",,note,Wifi code,1234,,0,,,,\n"
         ",,login,bank.example,,,0,https://bank.example,bob,pw2,\n",
         {{"https://mail.example", "ann", "pw",
           "Title: Mail\nGroup: Work\nURL: https://webmail.example\nFavorite: yes\nPIN: 1234\n"
           "Recovery: abcd\nTOTP: JBSWY3DP\nsee \"x\""},
          {"https://bank.example", "bob", "pw2", ""}},
         1,
         1},
        {"Bitwarden: a comma within an address does not split it",
         "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,"
         "login_password,login_totp\n"
         ",,login,mail.example,,,0,"
         "\"https://mail.example/in,box?a=1,2, webmail.example,androidapp://com.example.mail\","
         "ann,pw,\n",
         {{"https://mail.example/in,box?a=1,2", "ann", "pw",
           "URL: webmail.example\nURL: androidapp://com.example.mail"}},
         1,
         0},
        {"Bitwarden's organisation export",
         "collections,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
         "login_totp\n"
         "\"Eng,Ops\",login,Build server,,,0,https://ci.example,ci,pw,\n",
         {{"https://ci.example", "ci", "pw", "Title: Build server\nCollections: Eng,Ops"}},
         1,
         0},
        {"Bitwarden's older export, without reprompt, and a column of its own kept",
         "folder,favorite,type,name,notes,fields,login_uri,login_username,login_password,"
         "login_totp,Owner\n"
         ",0,login,shop.example,,,https://shop.example,ann,pw,,Ann\n",
         {{"https://shop.example", "ann", "pw", "Owner: Ann"}},
         1,
         0},
        {"own layout, blank lines skipped, an empty record kept, header in capitals",
         "URL,Login,Password,Comment\r\n\r\nx,y,z,w\r\n\r\n,,,\r\n",
         {{"x", "y", "z", "w"}, {"", "", "", ""}},
         0,
         0},
        {"a header alone", "url,login,password,comment\r\n", {}, 0, 0},
        {"the accounts and passwords a list was made for, with no address made up",
         "account,password\r\nann,Xy4aBc\r\n\"bob, jr\",\"q\"\"w\"\r\n",
         {{"", "ann", "Xy4aBc", ""}, {"", "bob, jr", "q\"w", ""}},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The CSV import is called directly, so the layout is chosen from the header alone.
        const DatabaseImport read = ImportDatabaseCsv(c.text);
        ASSERT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(read.folded, c.folded);
        EXPECT_EQ(read.skipped, c.skipped);
    }
}

TEST(BitwardenAddresses, ACommaSplitsOnlyBeforeAnotherAddress) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"https://a.example", {"https://a.example"}},
        {"https://a.example/x,y?q=1,2", {"https://a.example/x,y?q=1,2"}},
        {"https://a.example, b.example:8080/x,androidapp://com.example",
         {"https://a.example", "b.example:8080/x", "androidapp://com.example"}},
        {" a.example ,, ", {"a.example ,,"}},
        {",https://a.example", {"https://a.example"}},
        {"a,b", {"a,b"}},
    };
    for (const auto& [field, addresses] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(BitwardenAddresses(field), addresses);
    }
}

TEST(DatabaseImport, DetailsReportWhatWasFoldedAndLeftOut) {
    DatabaseImport imported;
    // With nothing folded or skipped the text is empty. Otherwise each count gets a part that
    // begins with a semicolon and a blank.
    EXPECT_EQ(ImportDetails(imported), "");
    imported.folded = 2;
    imported.skipped = 1;
    EXPECT_EQ(ImportDetails(imported),
              "; 2 with a title, group or other details kept in the comment; 1 entry without an "
              "account (notes, cards, the recycle bin) left out");
}

TEST(DatabaseImport, RefusalsNameTheLineAndGiveNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // A header error lists every accepted header. Each line's field count is checked against the
    // header's. CSV import refuses text that is not UTF-8 and names its line, unlike
    // AppendJsonString above, which takes such bytes as code page.
    const Case cases[] = {
        {"unknown header", "name,secret\r\na,b\r\n",
         "line 1: an unknown header (url,login,password,comment, account,password, or the "
         "header of a KeePassXC or Bitwarden CSV)"},
        {"empty file", "",
         "line 1: no header (url,login,password,comment, account,password, or the header of a "
         "KeePassXC or Bitwarden CSV)"},
        {"broken quote", "url,login,password,comment\r\na,b,c,d\r\na,\"b,c,d\r\n",
         "line 3: a quoted field is not closed"},
        {"too few fields", "url,login,password,comment\r\na,b,c,d\r\na,b\r\n",
         "line 3: 2 fields where the header has 4"},
        {"not UTF-8", "url,login,password,comment\r\na,caf\xE9,c,d\r\n",
         "line 2: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseImport read = ImportDatabaseCsv(c.text);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.records.empty());
    }
}

// Any text is imported; where the first character a database without a
// master password cannot hold is, is noted for such a database to refuse it.
TEST(DatabaseImport, NotesTheFirstTextADatabaseWithoutMasterPasswordCannotHold) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t records;
        std::optional<std::string> beyond;
    };
    const Case cases[] = {
        {"CSV of the code page", "url,login,password,comment\r\na,caf\u00E9 \u20AC,c,d\r\n", 1,
         std::nullopt},
        {"CSV, a line after a line break in a field",
         "url,login,password,comment\r\na,\"multi\nline\",c,d\r\nx,\u0416,c,\u0142\r\n", 2,
         "line 4: the database cannot hold the character U+0416"},
        {"CSV, the first of two", "url,login,password,comment\r\na,\u0142,c,d\r\nx,\u0416,c,d\r\n",
         2, "line 2: the database cannot hold the character U+0142"},
        {"KeePass XML",
         "<KeePassFile><Root><Group><Name>Root</Name>\n<Entry/>\n<Entry><String><Key>Notes</Key>"
         "<Value>\u03B1</Value></String></Entry></Group></Root></KeePassFile>",
         2, "entry 2 (line 3): the database cannot hold the character U+03B1"},
        {"Bitwarden JSON", R"({"items": [{"type": 2}, {"type": 1, "notes": "\u03b1"}]})", 1,
         "item 2: the database cannot hold the character U+03B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseImport read = ImportDatabaseFile(c.text);
        ASSERT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.records.size(), c.records);
        EXPECT_EQ(read.beyondCodePage, c.beyond);
    }
}

TEST(HostOf, TakesTheHostOfAnAddress) {
    // The scheme, user info, port and path are removed, and an IPv6 host keeps its brackets. Text
    // with no scheme is cut at the first slash, and text that starts with a slash comes back
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"https://mail.example/inbox", "mail.example"},
        {"ftp://user:pw@files.example:21/x", "files.example"},
        {"mail.example/path?q=1", "mail.example"},
        {"http://[::1]:8080/", "[::1]"},
        {"", ""},
        {"/only/a/path", "/only/a/path"},
    };
    for (const auto& [address, host] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(HostOf(address), host);
    }
}

// ASCII text as UTF-16LE; U+FEFF, the byte order mark, becomes FF FE.
std::string LittleEndianUtf16(std::string_view ascii) {
    std::string out;
    if (ascii.starts_with("\xEF\xBB\xBF")) {
        out = "\xFF\xFE";
        ascii.remove_prefix(3);
    }
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Import... and `database import` take any of the formats; the file's first
// character tells which.
TEST(ImportDatabaseFile, TellsTheFormatByTheFirstCharacter) {
    struct Case {
        const char* name;
        std::string text;
        DatabaseFormat layout;
    };
    // Blanks, line breaks and a UTF-8 mark before the first character are passed over. '<' gives
    // KeePass XML, '{' gives Bitwarden JSON, and a UTF-16 file with an FF FE mark is recognised as
    // well. The two CSV texts are read as CSV, where the header picks the layout.
    const Case cases[] = {
        {"KeePass XML", "<?xml version=\"1.0\"?><KeePassFile><Root><Group/></Root></KeePassFile>",
         DatabaseFormat::kKeePassXml},
        {"KeePass XML after a mark and blanks",
         "\xEF\xBB\xBF \r\n<KeePassFile><Root><Group/></Root></KeePassFile>",
         DatabaseFormat::kKeePassXml},
        {"Bitwarden JSON", "\n {\"encrypted\": false, \"items\": []}",
         DatabaseFormat::kBitwardenJson},
        {"Bitwarden JSON after a mark", "\xEF\xBB\xBF{\"items\": []}",
         DatabaseFormat::kBitwardenJson},
        {"KeePass XML in UTF-16",
         LittleEndianUtf16("\uFEFF<KeePassFile><Root><Group/></Root></KeePassFile>"),
         DatabaseFormat::kKeePassXml},
        {"CSV", "url,login,password,comment\r\n", DatabaseFormat::kCsv},
        {"KeePassXC CSV", "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n",
         DatabaseFormat::kKeePassXcCsv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseImport read = ImportDatabaseFile(c.text);
        EXPECT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.layout, c.layout);
    }
}

TEST(ExportEntries, RecordsBecomeEntriesTitledByTheirHost) {
    // Each record becomes an entry titled by the host of its address, with the address kept in a
    // field of its own. An empty address gives an empty title.
    const Database records{{"https://mail.example/inbox", "ann", "caf\u00E9", "\u20AC note"},
                           {"", "bob", "pw", ""}};
    const std::vector<ExportEntry> expected{
        {"mail.example", "ann", "caf\u00E9", "https://mail.example/inbox", "\u20AC note"},
        {"", "bob", "pw", "", ""},
    };
    EXPECT_EQ(EntriesOfDatabase(records), expected);
}

// The items and accounts of `generate --for`: UTF-8 as it is, any other byte
// a character of the code page, as the list's CSV and JSON take them.
TEST(ExportEntries, AccountsBecomeTitleAndUserName) {
    // Each account serves as both title and user name. Valid UTF-8 such as ü is kept, while the
    // bytes E9 and 80, which are not UTF-8, become é and € as code-page characters.
    const std::vector<std::string_view> accounts{"ann@example.com", "J\xC3\xBCrgen", "caf\xE9"};
    const std::vector<std::string_view> items{"pw1", "pw\x80", "pw3"};
    const std::vector<ExportEntry> expected{
        {"ann@example.com", "ann@example.com", "pw1", "", ""},
        {"J\u00FCrgen", "J\u00FCrgen", "pw\u20AC", "", ""},
        {"caf\u00E9", "caf\u00E9", "pw3", "", ""},
    };
    EXPECT_EQ(EntriesOfAccounts(accounts, items), expected);
    // Fewer items than accounts is refused with std::invalid_argument rather than producing a
    // shorter list.
    EXPECT_THROW((void)EntriesOfAccounts(accounts, std::span(items).first(2)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace parvolo
