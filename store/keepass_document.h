#pragma once

// The XML document of a KeePass 2 database, shared by the KDBX 4 file, which
// holds it compressed and encrypted, and the KeePass 2 XML file, which is the
// same document in clear, as KeePass exports it and `keepassxc-cli import`
// reads it.
//
// The document: Meta (generator, memory protection of the passwords, the
// recycle bin), then a root group "Root" holding one entry per account with
// the strings Title, UserName, Password, URL and Notes, each group and entry
// with a random UUID (version 4) and the times of the writing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "store/export_entries.h"
#include "store/kdbx_inner_stream.h"
#include "store/text_sink.h"

namespace parvolo {

// Why the entries cannot be written into the document, naming the entry and
// its field, or nothing when they can. Every text must be UTF-8 that XML can
// hold; with `passwordsProtected` (inside a KDBX file, where the password is
// written encrypted) the password may hold any character.
[[nodiscard]] std::optional<std::string> KeePassEntriesProblem(std::span<const ExportEntry> entries,
                                                               bool passwordsProtected);

// Writes the document of entries that KeePassEntriesProblem accepts, dated
// `unixSeconds`. With `stream`, as inside a KDBX 4 file: times as base64 of
// the seconds since 0001-01-01, passwords Protected="True", XORed with the
// stream in document order and base64-encoded. Without, as KeePass 2 XML:
// times in ISO 8601, passwords in clear marked ProtectInMemory="True".
void WriteKeePassDocument(TextSink& out, std::span<const ExportEntry> entries,
                          std::int64_t unixSeconds, KdbxInnerStream* stream);

// The entries as a KeePass 2 XML file, dated now.
[[nodiscard]] ExportedFile KeePassXml(std::span<const ExportEntry> entries);

}  // namespace parvolo
