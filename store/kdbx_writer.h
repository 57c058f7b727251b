#pragma once

// KeePass databases in the KDBX 4 format (KeePass 2.35 and later, KeePassXC
// 2.4 and later, KeePassDX, Strongbox), protected by a password alone.
//
// The file, every integer little-endian:
//
//   signatures 0x9AA2D903 0xB54BFB67, format version 4.0 (0x00040000)
//   outer header, fields of a 1-byte id, a 4-byte size and the data:
//      2  cipher: ChaCha20 (D6038A2B-8B6F-4CB5-A524-339A31DBB59A)
//      3  compression: 1, GZip
//      4  master seed: 32 random bytes
//      7  encryption IV: the 12-byte ChaCha20 nonce, random
//     11  KDF parameters, a variant dictionary: $UUID Argon2id
//         (9E298B19-56DB-4773-B23D-FC3EC6F0A1E6), S a 32-byte random salt,
//         P lanes, M memory in bytes, I iterations, V version 0x13
//      0  end of header: "\r\n\r\n"
//   SHA-256 of the header, then its HMAC-SHA-256
//   the HMAC block stream: blocks of up to 1 MiB, each its HMAC-SHA-256, its
//   size and its bytes, ended by an empty block
//
// The blocks hold, encrypted with ChaCha20 (key SHA-256 of the master seed
// and the transformed key, the IV as nonce, counting from block 0), the GZip
// of the inner header (inner random stream 3, ChaCha20, and its 64-byte
// random key) followed by the XML document (store/keepass_document.h), whose
// passwords that stream protects.
//
// HMAC keys: SHA-512(index as 8 bytes || SHA-512(master seed || transformed
// key || 0x01)), the index of a block counting from 0 and 2^64 - 1 for the
// header.

#include <span>
#include <string_view>

#include "store/export_entries.h"
#include "store/kdbx_key.h"

namespace parvolo {

// A new database of the entries, locked by `password` (UTF-8; an empty one is
// no password, as KeePassXC and pykeepass take it) with Argon2id of the
// given parameters, every seed, salt, nonce and key fresh from the system's
// random source. Refused (`error` set) when an entry holds a text XML cannot
// carry (the password excepted, which is stored encrypted). The keys and the
// plaintext stay in guarded memory throughout. Throws std::invalid_argument
// for parameters that are not Valid, std::bad_alloc when memory runs out.
[[nodiscard]] ExportedFile WriteKdbx(std::span<const ExportEntry> entries,
                                     std::string_view password,
                                     const KdbxKeyParameters& parameters);

}  // namespace parvolo
