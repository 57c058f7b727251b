// The corpora of the password managers' formats the database imports and
// exports: KeePass XML and Bitwarden JSON.
#include <cstddef>
#include <string>
#include <vector>

#include "fuzz/corpus_writer.h"
#include "store/bitwarden_json.h"
#include "store/export_entries.h"
#include "store/keepass_document.h"
#include "store/text_sink.h"

namespace parvolo {
namespace {

// Entries with every kind of text the two exchange formats escape or the
// database converts.
std::vector<ExportEntry> ExchangeEntries() {
    return {
        {"mail.example", "ann", "p\"a\\ss<&>'", "https://mail.example/inbox",
         "two\r\nlines\rend\n"},
        {"", "", "only a password", "", ""},
        {"files.example", " blanks ", "caf\u00E9 \u20AC", "ftp://user@files.example:21/", "\ttab"},
        {"", "", "", "", ""},
        {"Other title", "login", "", "https://other.example/",
         "Group: notes that look like a line"},
    };
}

// The KeePass XML of the entries with fixed UUIDs and time, so that the
// corpus comes out the same every time it is made.
std::string FixedKeePassXml(const std::vector<ExportEntry>& entries) {
    std::string xml;
    StringSink sink(xml);
    WriteKeePassDocument(sink, entries, 1700000000, nullptr);
    int counter = 0;
    for (std::size_t at = 0; (at = xml.find("<UUID>", at)) != std::string::npos;) {
        at += 6;
        ++counter;
        const std::string uuid = std::string(19, 'A') + std::to_string(counter / 10 % 10) +
                                 std::to_string(counter % 10) + "A==";
        // The tag is skipped first, so the next search starts past this UUID. The 24 characters
        // after it are overwritten by 24 new ones, so the length is kept and the closing tag is
        // left in place, as long as the writer's UUID text is also 24 characters.
        xml.replace(at, 24, uuid);
    }
    return xml;
}

// Wraps the content in a UTF-8 declaration and a single root group named R. The declaration's
// first 38 characters are cut away again for the UTF-16 file below.
std::string KeePassFile(const std::string& groupContent) {
    return "<?xml version=\"1.0\" "
           "encoding=\"utf-8\"?>\n<KeePassFile><Root><Group><Name>R</Name>\n" +
           groupContent + "\n</Group></Root></KeePassFile>\n";
}

}  // namespace

void WriteKeePassXml(CorpusWriter corpus) {
    const std::string written = FixedKeePassXml(ExchangeEntries());
    corpus.Add("valid-written", written);
    // Besides the writer's own cut points, these three cut the file at fixed offsets. Any offset
    // at or past the file's size is dropped by AddTruncations.
    corpus.AddTruncations("written", written, {40, 200, 600});
    corpus.Add("valid-empty-root", KeePassFile(""));
    // Covers meta data, a history entry, a ProtectInMemory value, nested groups and a group whose
    // UUID matches the RecycleBinUUID, all in one document.
    corpus.Add("valid-groups-history-recycle-bin",
               "<KeePassFile><Meta><RecycleBinUUID>Ymlu</RecycleBinUUID></Meta><Root><Group>"
               "<Entry><String><Key>Title</Key><Value>T</Value></String>"
               "<String><Key>Custom</Key><Value ProtectInMemory=\"True\">c</Value></String>"
               "<History><Entry><String><Key>Password</Key><Value>old</Value></String></Entry>"
               "</History></Entry>"
               "<Group><Name>A</Name><Group><Name>B</Name><Entry><String><Key>URL</Key>"
               "<Value>https://b.example</Value></String></Entry></Group></Group>"
               "<Group><UUID>Ymlu</UUID><Name>Bin</Name><Entry/></Group>"
               "</Group></Root></KeePassFile>");
    corpus.Add("valid-cdata-and-references",
               KeePassFile("<Entry><String><Key>Notes</Key><Value><![CDATA[<x> & y]]>&#13;&#x20AC;"
                           "</Value></String></Entry>"));
    // Builds 2000 nested groups around one empty entry, so that any recursion in the reader goes
    // deep.
    std::string deep;
    for (int i = 0; i < 2000; ++i) {
        deep += "<Group><Name>g</Name>";
    }
    deep += "<Entry/>";
    for (int i = 0; i < 2000; ++i) {
        deep += "</Group>";
    }
    corpus.Add("valid-deep-groups", KeePassFile(deep));
    // UTF-16, which expat reads after its byte order mark.
    std::string utf16 = "\xFF\xFE";
    // substr(38) drops exactly the UTF-8 declaration and keeps its newline, so the document
    // carries only the UTF-16 declaration.
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" +
                                 KeePassFile(
                                     "<Entry><String><Key>Title</Key><Value>t</Value>"
                                     "</String></Entry>")
                                     .substr(38);
    // Each ASCII character is followed by a zero byte, which is its little-endian UTF-16 form and
    // matches the FF FE mark.
    for (const char c : declared) {
        utf16 += c;
        utf16 += '\0';
    }
    corpus.Add("valid-utf16", utf16);
    // Entity b expands to four copies of a, giving 16 characters, so the document exercises both
    // entity declarations and nested expansion.
    corpus.Add("doctype-entities",
               "<!DOCTYPE k [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<KeePassFile>&b;"
               "</KeePassFile>");
    corpus.Add("protected-value",
               KeePassFile("<Entry><String><Key>Password</Key><Value Protected=\"True\">c2Vj"
                           "</Value></String></Entry>"));
    corpus.Add("two-root-groups", "<KeePassFile><Root><Group/><Group/></Root></KeePassFile>");
    corpus.Add("no-root-group", "<KeePassFile><Meta/><Root/></KeePassFile>");
    corpus.Add("string-without-value",
               KeePassFile("<Entry><String><Key>Title</Key></String></Entry>"));
    corpus.Add("same-key-twice", KeePassFile("<Entry><String><Key>URL</Key><Value/></String>"
                                             "<String><Key>URL</Key><Value/></String></Entry>"));
    // &#0; refers to a character that XML does not allow in a document, even as a reference.
    corpus.Add("invalid-character-reference",
               KeePassFile("<Entry><String><Key>Notes</Key><Value>&#0;</Value></String></Entry>"));
    corpus.Add("character-outside-code-page",
               KeePassFile("<Entry><String><Key>Notes</Key><Value>\xCE\xB1</Value></String>"
                           "</Entry>"));
    // 0xE9 starts a multi-byte UTF-8 sequence, but here it is followed by '<', so the text is not
    // valid UTF-8.
    corpus.Add(
        "not-utf8",
        KeePassFile("<Entry><String><Key>Notes</Key><Value>caf\xE9</Value></String></Entry>"));
    corpus.Add("other-document", "<html><body/></html>");
}

void WriteBitwardenJson(CorpusWriter corpus) {
    const ExportedFile written = BitwardenJson(ExchangeEntries());
    corpus.Add("valid-written", written.bytes);
    corpus.AddTruncations("written", written.bytes, {20, 120, 400});
    // The export of no entries, which is the smallest file the writer makes.
    corpus.Add("valid-empty", BitwardenJson({}).bytes);
    // Folders with a null id, URIs including a null one, items of types 2 to 5, a null login and a
    // folderId that names no folder.
    corpus.Add("valid-folders-and-other-items",
               R"({"encrypted":false,"folders":[{"id":"f","name":"Work"},{"id":null,"name":"x"}],)"
               R"("items":[{"type":1,"name":"N","folderId":"f","login":{"uris":[{"uri":"a"},)"
               R"({"uri":"b"},{"uri":null}],"username":null,"password":"p"}},)"
               R"({"type":2,"name":"note"},{"type":3},{"type":4},{"type":5},)"
               R"({"type":1,"login":null},{"type":1,"folderId":"none"}]})");
    // Uses every escape the JSON grammar allows, including the solidus, backspace and form feed.
    corpus.Add("valid-escapes", R"({"items":[{"type":1,"notes":"\u00e9\u20ac\n\t\"\\\/\b\f"}]})");
    corpus.Add("surrogate-pair-outside-code-page",
               R"({"items":[{"type":1,"notes":"\ud83d\ude00"}]})");
    corpus.Add("encrypted", R"({"encrypted":true,"passwordProtected":true,"data":"x"})");
    corpus.Add("not-an-object", "[1,2,3]");
    corpus.Add("no-items", R"({"encrypted":false,"folders":[]})");
    corpus.Add("type-as-text", R"({"items":[{"type":"1"}]})");
    // 1.0 has the value of a whole number but is written with a fraction.
    corpus.Add("type-not-whole", R"({"items":[{"type":1.0}]})");
    corpus.Add("uris-not-a-list", R"({"items":[{"type":1,"login":{"uris":{}}}]})");
    corpus.Add("character-outside-code-page", R"({"items":[{"type":1,"name":"\u03b1"}]})");
    corpus.Add("lone-surrogate", R"({"items":[{"type":1,"name":"\ud83d"}]})");
    // The same key appears twice in one object, which JSON leaves to the reader to handle.
    corpus.Add("same-name-twice", R"({"items":[],"items":[]})");
    corpus.Add("trailing-comma", R"({"items":[],})");
    // Two nestings one level apart, 64 and 65 arrays deep, so the reader is tried on both sides of
    // that depth.
    corpus.Add("nested-64", std::string(64, '[') + std::string(64, ']'));
    corpus.Add("nested-65", std::string(65, '[') + std::string(65, ']'));
    // 12345678901234567890 fits in an unsigned 64-bit word but is above the largest signed one,
    // 9223372036854775807. The value 01 has a leading zero, which JSON forbids.
    corpus.Add("numbers", "[0,-0,1.5e-3,-2E+7,12345678901234567890,01]");
    corpus.Add("not-utf8", "{\"items\":[{\"type\":1,\"name\":\"caf\xE9\"}]}");
}

}  // namespace parvolo
