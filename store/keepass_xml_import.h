#pragma once

#include <string_view>

#include "store/database_exchange.h"

namespace parvolo {

// The entries of a KeePass 2 XML file (KeePass's and KeePassXC's XML export,
// or what KeePassXml writes) as records: URL, UserName, Password, and the
// Notes as comment after the lines of store/imported_entry.h (the Title
// unless it is the URL's host, the groups below the root group as
// "Group: a/b"). Entries of every group are read, in document order; the
// history of an entry, custom strings and attachments are not, and entries in
// the recycle bin are skipped and counted.
//
// Refused, with the line or the entry concerned and then no record: a file
// that is not well-formed XML (expat's judgement) or has a document type
// declaration (KeePass files have none, and refusing it keeps entity
// expansion out), a document that is not a KeePassFile with one root group,
// a String without Key or Value or twice the same standard Key in an entry, a
// value Protected="True" (encrypted, so only its database can read it), and a
// text the database cannot hold.
[[nodiscard]] DatabaseImport ImportKeePassXml(std::string_view text);

}  // namespace parvolo
