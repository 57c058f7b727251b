/*
 * Tests KeePass XML in both directions: writing entries or records as KeePass XML, and importing
 * XML that was written here, written by keepassxc-cli, or written by hand in the shape of a
 * KeePass file. The round trips run through the project's exporter and ImportKeePassXml, through
 * keepassxc-cli's import and export, and through its CSV export read back by ImportDatabaseFile,
 * and each path must give back the same records. Imports report their records and how many entries
 * were skipped, and a refused import names the text line or the entry where it stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/atomic_write.h"
#include "store/database_exchange.h"
#include "store/kdbx_writer.h"
#include "store/keepass_document.h"
#include "store/keepass_xml_import.h"
#include "store/xml_text.h"
#include "tests/store/awkward_entries.h"
#include "tests/store/password_manager_readers.h"

namespace parvolo {
namespace {

using test::KeePassXcCli;
using test::KeePassXcEntries;
using test::TempDirectory;

// This is the password for every database made in these tests; keepassxc-cli reads it from
// standard input.
const std::string kImportedPassword = "imported";

// Records with every character that XML treats specially or a reader may
// normalise, with letters of the code page and beyond it.
const Database kXmlAwkwardRecords{
    {"https://mail.example/inbox", "ann, the admin", "p\"a\"ss<&>'", "two\r\nlines\rand\nmore"},
    {"", "", "only a password", ""},
    {"ftp://user@files.example:21/", " blanks ", "caf\u00E9 \u20AC", "\ttab"},
    {"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz", "\U0001F511", "\u65E5\u672C"},
    {"", "", "", ""},
    {"plain", "login", "", "no address but this"},
};

// Turns every CR LF pair and every lone CR into LF, so "a\r\nb\rc" becomes "a\nb\nc". The next
// find starts on the LF just left in place, which is not a CR, so the loop always moves forward.
std::string LineFeedsOnly(std::string text) {
    for (std::size_t at = 0; (at = text.find('\r', at)) != std::string::npos;) {
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            text.erase(at, 1);
        } else {
            text[at] = '\n';
        }
    }
    return text;
}

TEST(KeePassXml, EscapesTheSpecialCharactersAndCarriageReturns) {
    std::string out;
    StringSink sink(out);
    // A carriage return becomes a numeric reference while line feed and tab stay raw, because an
    // XML reader turns a raw CR LF into a single LF.
    AppendXmlEscaped(sink, "a&b<c>d\"e'f\r\n\tg");
    EXPECT_EQ(out, "a&amp;b&lt;c&gt;d&quot;e&apos;f&#13;\n\tg");
}

TEST(KeePassXml, KeePassXcImportsEveryEntry) {
    const TempDirectory temp;
    const std::vector<test::NamedEntry> named = test::AwkwardEntries();
    const std::vector<ExportEntry> entries = test::EntriesOf(named);
    const ExportedFile xml = KeePassXml(entries);
    ASSERT_FALSE(xml.error) << *xml.error;
    const auto xmlPath = temp.Path() / "export.xml";
    ASSERT_TRUE(WriteFileAtomicallyOrError(xmlPath, xml.bytes).Ok());
    const auto database = temp.Path() / "imported.kdbx";
    // --set-password reads the new password twice from standard input; --decryption-time 100 aims
    // the key derivation at about 100 ms, which keeps the test quick.
    const test::ProgramRun import =
        KeePassXcCli(temp,
                     {"import", "--set-password", "--decryption-time", "100", xmlPath.string(),
                      database.string()},
                     kImportedPassword + "\n" + kImportedPassword + "\n");
    ASSERT_EQ(import.status, 0) << import.err;

    const std::vector<ExportEntry> read = KeePassXcEntries(temp, database, kImportedPassword);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(named[i].name);
        // KeePassXC's import turns every line end of the notes into a line
        // feed (the file holds them as written: pykeepass and our own reader
        // give them back).
        ExportEntry expected = entries[i];
        expected.notes = LineFeedsOnly(expected.notes);
        EXPECT_EQ(read[i], expected);
    }
}

TEST(KeePassXml, ReadsBackEveryRecordItWrites) {
    // Asking ExportDatabaseFile for KeePass XML and importing its bytes must give the records
    // unchanged, identify the layout, and skip nothing.
    const ExportedFile xml = ExportDatabaseFile(kXmlAwkwardRecords, DatabaseFormat::kKeePassXml);
    ASSERT_FALSE(xml.error) << *xml.error;
    const DatabaseImport read = ImportKeePassXml(xml.bytes);
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(read.records, kXmlAwkwardRecords);
    EXPECT_EQ(read.layout, DatabaseFormat::kKeePassXml);
    EXPECT_EQ(read.skipped, 0u);
}

// XML cannot carry most control characters, even as references, and KeePass
// XML holds the password in clear: the export refuses rather than drop them.
TEST(KeePassXml, RefusesAControlCharacterAnywhere) {
    // The bell is in the second record's password, so the message names entry 2, counted from 1,
    // and the Password field.
    const Database records{{"https://a.example", "", "", ""}, {"", "", "bell\a", ""}};
    const ExportedFile xml = ExportDatabaseFile(records, DatabaseFormat::kKeePassXml);
    ASSERT_TRUE(xml.error);
    EXPECT_EQ(*xml.error, "entry 2, Password: the character U+0007, which XML cannot hold");
    EXPECT_TRUE(xml.bytes.empty());
    // ExportDatabase returns only text, and it gives an empty string for the same refusal.
    EXPECT_EQ(ExportDatabase(records, DatabaseFormat::kKeePassXml), "");
}

// KeePassXC's own XML export of a database with groups, an entry edited
// (which keeps its old version in the history) and one deleted into the
// recycle bin, all made by keepassxc-cli for this test.
TEST(KeePassXml, ReadsKeePassXcsOwnExport) {
    const TempDirectory temp;
    const std::vector<ExportEntry> entries{
        {"mail.example", "ann", "first", "https://mail.example/", "mail notes"},
        {"My Bank", "bob", "second", "https://bank.example/login", ""},
        {"gone", "carl", "third", "", ""},
        {"no address", "dora", "fourth", "", "line\nbreak"},
    };
    const ExportedFile file = WriteKdbx(entries, kImportedPassword, kCheapKdbxKey);
    ASSERT_FALSE(file.error);
    const std::string database = (temp.Path() / "groups.kdbx").string();
    ASSERT_TRUE(WriteFileAtomicallyOrError(database, file.bytes).Ok());
    // These steps run in order: the groups must exist before the mv into Finance/Banks, and the
    // edit leaves a history version that the import must not return as a record of its own.
    const std::vector<std::vector<std::string>> steps{
        {"mkdir", database, "Finance"},
        {"mkdir", database, "Finance/Banks"},
        {"mv", database, "My Bank", "Finance/Banks"},
        {"edit", database, "mail.example", "--username", "ann2"},
        {"rm", database, "gone"},
    };
    for (const auto& step : steps) {
        const test::ProgramRun run = KeePassXcCli(temp, step, kImportedPassword + "\n");
        ASSERT_EQ(run.status, 0) << step[0] << ": " << run.err;
    }
    const test::ProgramRun exported =
        KeePassXcCli(temp, {"export", "--format", "xml", database}, kImportedPassword + "\n");
    ASSERT_EQ(exported.status, 0) << exported.err;

    const DatabaseImport read = ImportKeePassXml(exported.out);
    ASSERT_FALSE(read.error) << *read.error;
    // Here a title equal to the URL's host (mail.example) is left out of the comment, while other
    // titles open it with "Title:" and a group below the root adds "Group:" with its path. Root
    // group entries come before those of subgroups.
    const Database expected{
        {"https://mail.example/", "ann2", "first", "mail notes"},
        {"", "dora", "fourth", "Title: no address\nline\nbreak"},
        {"https://bank.example/login", "bob", "second", "Title: My Bank\nGroup: Finance/Banks"},
    };
    EXPECT_EQ(read.records, expected);
    EXPECT_EQ(read.skipped, 1u) << "the entry in the recycle bin";

    // Its CSV export gives the same records: the title and the group below
    // the root group in the comment, no address made of a title, and the
    // recycle bin (there only a group of that name) left out.
    const test::ProgramRun csv =
        KeePassXcCli(temp, {"export", "--format", "csv", database}, kImportedPassword + "\n");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // ImportDatabaseFile is given no format here, so it must itself report the text as
    // keepassxc-cli's CSV layout.
    const DatabaseImport fromCsv = ImportDatabaseFile(csv.out);
    ASSERT_FALSE(fromCsv.error) << *fromCsv.error;
    EXPECT_EQ(fromCsv.layout, DatabaseFormat::kKeePassXcCsv);
    EXPECT_EQ(fromCsv.skipped, 1u);
    // The CSV may list entries in a different order from the XML, so both lists are sorted by
    // password, which differs for each record, before comparing.
    Database sorted = fromCsv.records;
    Database sortedExpected = expected;
    const auto byPassword = [](const SData& a, const SData& b) { return a.password < b.password; };
    std::sort(sorted.begin(), sorted.end(), byPassword);
    std::sort(sortedExpected.begin(), sortedExpected.end(), byPassword);
    EXPECT_EQ(sorted, sortedExpected) << csv.out;
}

// A file as KeePass writes one, cut down: groups within groups, an entry's
// history, custom strings, the recycle bin, and the ways KeePass marks
// values.
const char* const kHandWritten = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<KeePassFile>
	<Meta>
		<Generator>KeePass</Generator>
		<RecycleBinEnabled>True</RecycleBinEnabled>
		<RecycleBinUUID> cmVjeWNsZWJpbnJlY3ljbA== </RecycleBinUUID>
	</Meta>
	<Root>
		<Group>
			<UUID>cm9vdHJvb3Ryb290cm9vdA==</UUID>
			<Name>Database</Name>
			<Entry>
				<String><Key>Title</Key><Value>Example.COM</Value></String>
				<String><Key>URL</Key><Value>https://www.example.com/</Value></String>
				<String><Key>UserName</Key><Value>ann</Value></String>
				<String><Key>Password</Key><Value ProtectInMemory="True">a&amp;b&#13;</Value></String>
				<String><Key>Notes</Key><Value><![CDATA[<kept> & as is]]></Value></String>
				<String><Key>TOTP Seed</Key><Value>JBSWY3DP</Value></String>
				<String><Key>Empty</Key><Value/></String>
				<History>
					<Entry>
						<String><Key>Password</Key><Value>old</Value></String>
					</Entry>
				</History>
			</Entry>
			<Group>
				<Name>Work</Name>
				<Group>
					<Name>Mail</Name>
					<Entry>
						<String><Key>Title</Key><Value>www.example.com</Value></String>
						<String><Key>URL</Key><Value>https://www.example.com/</Value></String>
						<String><Key>Password</Key><Value/></String>
					</Entry>
				</Group>
			</Group>
			<Group>
				<UUID>cmVjeWNsZWJpbnJlY3ljbA==</UUID>
				<Name>Recycle Bin</Name>
				<Entry><String><Key>Title</Key><Value>deleted</Value></String></Entry>
				<Group>
					<Name>Deleted group</Name>
					<Entry><String><Key>Title</Key><Value>deleted too</Value></String></Entry>
				</Group>
			</Group>
		</Group>
		<DeletedObjects/>
	</Root>
</KeePassFile>
)";

TEST(KeePassXml, KeepsTitleGroupAndOwnStringsInTheCommentAndSkipsTheRecycleBin) {
    // The password's &amp; and &#13; decode to "&" and a CR, and the CDATA notes end the comment
    // as written, after the title and the TOTP Seed string. The empty custom string adds nothing,
    // and the history entry gives no record.
    const DatabaseImport read = ImportKeePassXml(kHandWritten);
    ASSERT_FALSE(read.error) << *read.error;
    const Database expected{
        {"https://www.example.com/", "ann", "a&b\r",
         "Title: Example.COM\nTOTP Seed: JBSWY3DP\n<kept> & as is"},
        {"https://www.example.com/", "", "", "Group: Work/Mail"},
    };
    EXPECT_EQ(read.records, expected);
    // The two skipped entries are the two inside the recycle bin, counting the one in its
    // subgroup.
    EXPECT_EQ(read.skipped, 2u);
    EXPECT_EQ(read.folded, 2u);

    // With the recycle bin off, its group is a group like any other.
    std::string off = kHandWritten;
    // The first ">True<" is RecycleBinEnabled's value, because ProtectInMemory's True is a quoted
    // attribute; 6 is the length of ">True<".
    off.replace(off.find(">True<"), 6, ">False<");
    const DatabaseImport all = ImportKeePassXml(off);
    ASSERT_FALSE(all.error) << *all.error;
    // That makes 4 records: the two from before plus the two that were in the recycle bin. The
    // last sits in the nested group, hence its two-part group path.
    ASSERT_EQ(all.records.size(), 4u);
    EXPECT_EQ(all.records[3].comment, "Title: deleted too\nGroup: Recycle Bin/Deleted group");
    EXPECT_EQ(all.skipped, 0u);
}

TEST(KeePassXml, RefusesWhatIsNotAKeePassFileWithTheLine) {
    // Wraps entries in a minimal KeePassFile whose root group's Name ends the first text line, so
    // anything passed in starts on the second line.
    const auto file = [](const std::string& entries) {
        return "<KeePassFile><Root><Group><Name>R</Name>\n" + entries +
               "</Group></Root></KeePassFile>";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // Malformed XML gives the parser's message with its line, while well-formed text that is not
    // shaped like a KeePass file gives the importer's own message. Any document type declaration
    // is refused before its entities can expand.
    const Case cases[] = {
        {"empty", "", "line 1: no element found"},
        {"not XML", "url,login\n", "line 1: syntax error"},
        {"broken XML", file("<Entry>"), "line 2: mismatched tag"},
        {"another document", "<html/>", "not a KeePass XML file: the document is <html>"},
        {"no root group", "<KeePassFile><Root/></KeePassFile>",
         "not a KeePass XML file: no root group"},
        {"two root groups", "<KeePassFile><Root><Group/>\n<Group/></Root></KeePassFile>",
         "line 2: a second root group"},
        {"entity expansion",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE k [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;\">]>\n"
         "<KeePassFile/>",
         "line 2: a document type declaration, which KeePass files do not have"},
        {"a character XML does not allow",
         file("<Entry><String><Key>Notes</Key><Value>&#1;</Value></String></Entry>"),
         "line 2: reference to invalid character number"},
        {"an element inside a value",
         file("<Entry><String><Key>Notes</Key><Value>a<b/>c</Value></String></Entry>"),
         "line 2: <b> inside an element that holds only text"},
        {"a String without its Value", file("<Entry>\n<String><Key>Title</Key></String></Entry>"),
         "entry 1 (line 2): a String without its Key or its Value"},
        {"the same Key twice",
         file("<Entry><String><Key>URL</Key><Value/></String>"
              "<String><Key>URL</Key><Value/></String></Entry>"),
         "entry 1 (line 2): two Strings with the Key URL"},
        {"a protected value",
         file("<Entry/><Entry><String><Key>Password</Key>"
              "<Value Protected=\"True\">c2VjcmV0</Value></String></Entry>"),
         "entry 2 (line 2): a value Protected=\"True\" is encrypted, and only its KeePass database "
         "can decrypt it"},
    };
    // Each refusal must also leave the records empty, so no partial import comes back alongside an
    // error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseImport read = ImportKeePassXml(c.text);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(*read.error, c.error);
        EXPECT_TRUE(read.records.empty());
    }
}

}  // namespace
}  // namespace parvolo
