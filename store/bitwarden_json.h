#pragma once

// Bitwarden's unencrypted JSON export:
//
//   {"encrypted": false,
//    "folders": [{"id": "...", "name": "..."}, ...],
//    "items": [{"type": 1, "name": "...", "notes": "..." or null,
//               "folderId": "..." or null, "favorite": false,
//               "login": {"uris": [{"match": null, "uri": "..."}, ...],
//                         "username": "...", "password": "...", "totp": null}},
//              ...]}
//
// Items of type 1 are logins; the others (secure notes, cards, identities)
// hold no account.

#include <span>
#include <string_view>

#include "store/database_exchange.h"
#include "store/export_entries.h"

namespace parvolo {

// The entries as logins in no folder; an empty text is written null, as
// Bitwarden writes it, and an entry without URL has no URI. Refused when a
// text is not UTF-8.
[[nodiscard]] ExportedFile BitwardenJson(std::span<const ExportEntry> entries);

// The logins of a Bitwarden JSON export as records (store/imported_entry.h:
// the name, unless it is the host of the first URI, the folder and the
// further URIs go into the comment). Items of other types are skipped and
// counted. An encrypted export, a file that is not JSON or not of this
// layout, and a text the database cannot hold are refused with the line or
// the item they concern; then no record is given.
[[nodiscard]] DatabaseImport ImportBitwardenJson(std::string_view text);

}  // namespace parvolo
