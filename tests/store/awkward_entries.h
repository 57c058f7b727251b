/*
 * Provides a fixed list of export entries, each paired with the name a test reports it under. The
 * entries cover XML special characters, both kinds of line break, tabs, non-ASCII text, an empty
 * password, blank edges, a long password and an entry with every text empty. EntriesOf drops the
 * names so the same list can be passed straight to an exporter.
 */
#pragma once

#include <string>
#include <vector>

#include "store/export_entries.h"

namespace parvolo::test {

// Entries that the XML, the protection of the password and the readers'
// handling of text could each get wrong, with the name each is checked under.
struct NamedEntry {
    const char* name;
    ExportEntry entry;
};

// Builds a new vector on every call, so a test may change its copy freely. The long password is
// 1000 'x' followed by '!', 1001 characters in all.
inline std::vector<NamedEntry> AwkwardEntries() {
    return {
        {"plain", {"example.com", "ann", "s3cret", "https://example.com/login", "a note"}},
        {"XML's special characters",
         {"&<>\"' title", "&<>\"' user", "&<>\"' pass &amp;", "https://x.example/?a=1&b=<2>",
          "&<>\"' ]]> &lt;"}},
        {"line feeds in the notes", {"lines", "bob", "p", "", "one\ntwo\n\nfour\n"}},
        {"carriage returns", {"returns", "carl", "p\rq", "", "crlf\r\nline\rend"}},
        {"non-ASCII",
         {"caf\u00E9 \u03A9mega \u4E2D\u6587 \U0001F600", "J\u00FCrgen",
          "p\u00E4ssw\u00F6rd\u20AC\U0001F511", "https://b\u00FCcher.example/",
          "Gr\u00FC\u00DFe\n\u65E5\u672C\u8A9E"}},
        {"empty password", {"empty", "dora", "", "https://empty.example", ""}},
        {"blanks at the edges", {" edges ", " eve ", " pass word ", "", " note "}},
        {"tabs", {"tab\there", "fr\ted", "p\tw", "", "a\tb"}},
        {"long password", {"long", "gus", std::string(1000, 'x') + "!", "", ""}},
        {"nothing at all", {"", "", "", "", ""}},
    };
}

// Keeps the order of the named list, so a failure at position i of the result can be traced back
// to the name at position i.
inline std::vector<ExportEntry> EntriesOf(const std::vector<NamedEntry>& named) {
    std::vector<ExportEntry> entries;
    for (const NamedEntry& n : named) {
        entries.push_back(n.entry);
    }
    return entries;
}

}  // namespace parvolo::test
