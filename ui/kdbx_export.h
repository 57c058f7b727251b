#pragma once

#include <optional>

#include "store/database_records.h"
#include "store/kdbx_key.h"

class QWidget;

namespace parvolo::ui {

class Platform;

// Export... in the KeePass database format: asks for the file, then the new
// database's password twice, and writes the records as its entries (the
// host of the address as the title, URL, user name, password, the comment as
// notes), mode 0600 and in one piece. The key is derived off the interface
// thread, with `key`'s parameters or else tuned here to about a second.
// True when the file was written; otherwise the user cancelled or has been
// told why.
bool ExportKdbx(Platform& platform, QWidget* parent, const Database& records,
                const std::optional<KdbxKeyParameters>& key);

}  // namespace parvolo::ui
