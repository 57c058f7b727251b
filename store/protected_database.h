#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/database_store.h"
#include "store/guarded_bytes.h"

namespace parvolo {

// The password database protected by a master password, in a file of its
// own (kProtectedDatabaseFile) that no reader of dbs.dat ever looks at.
//
// The file, every integer little-endian:
//
//   offset  size  field
//        0     8  magic "PVLOCKDB"
//        8     4  format version: 1 or 2 (below)
//       12     8  Argon2id (v1.3) operations limit, libsodium's opslimit
//       20     8  Argon2id memory limit in bytes, libsodium's memlimit
//       28    16  Argon2id salt
//       44    24  XChaCha20-Poly1305 (IETF) nonce, new at every write
//       68     8  length n of the ciphertext that follows, tag included
//       76     n  the sealed records, then the 16-byte Poly1305 tag
//
// The key is Argon2id of the master password with the limits and salt of the
// header. The 76 header bytes are the associated data of the seal, so that a
// change of any byte of the file, header or ciphertext, fails to open like a
// wrong password does: nobody can tell the two apart. Nothing follows the
// ciphertext.
//
// The sealed records: a 4-byte count, then for each record its URL, login,
// password and comment, each a 4-byte length and that many bytes. Version 1
// keeps the texts in the code page of dbs.dat (Windows-1252), version 2 in
// UTF-8. A file is written in version 1 whenever the code page holds every
// text, so that such a file is what it always was and a reader that knows
// only version 1 opens it; version 2 only when some text is beyond the code
// page, which no such reader could keep anyway.

inline constexpr std::string_view kProtectedMagic = "PVLOCKDB";
inline constexpr std::uint32_t kProtectedVersion = 1;
inline constexpr std::uint32_t kProtectedUnicodeVersion = 2;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 24;
inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kProtectedHeaderSize = 8 + 4 + 8 + 8 + kSaltSize + kNonceSize + 8;

using Salt = std::array<std::uint8_t, kSaltSize>;
using Nonce = std::array<std::uint8_t, kNonceSize>;

// How much work and memory Argon2id spends on a key.
struct KeyCost {
    std::uint64_t opsLimit = 0;
    // Bytes.
    std::uint64_t memLimit = 0;

    bool operator==(const KeyCost&) const = default;
};

// What a new master password costs: 160 MiB and about half a second of one
// processor on the machine this was tuned on (bench/bench_key_derivation.cpp
// measures it and its neighbours). A file keeps its own cost, so a later
// change here leaves existing files readable.
inline constexpr KeyCost kNewKeyCost{3, std::uint64_t{160} << 20};
// The least libsodium allows: for tests, which must not wait on the key.
inline constexpr KeyCost kCheapestKeyCost{1, 8192};
// The most a file may ask for: four times the passes and four times the
// memory of a new key, and no more than four times its work (passes times
// memory), so at most about two seconds. The header is checked before any
// key is derived: a damaged or hostile one could otherwise keep the program
// busy for minutes or ask for more memory than the machine has. Files this
// program wrote never ask for more than kNewKeyCost.
inline constexpr std::uint64_t kMostKeyCostFactor = 4;
inline constexpr KeyCost kMostKeyCost{kMostKeyCostFactor * kNewKeyCost.opsLimit,
                                      kMostKeyCostFactor* kNewKeyCost.memLimit};

// Whether a file's cost lies between the cheapest and the most, its work
// included.
[[nodiscard]] bool Acceptable(const KeyCost& cost);

// What a key is derived with, and what a file sealed with it records.
struct KeyParameters {
    KeyCost cost;
    Salt salt{};

    bool operator==(const KeyParameters&) const = default;
};

// `cost` with a new random salt.
[[nodiscard]] KeyParameters NewKeyParameters(KeyCost cost);

// A key of the protected database, in guarded memory that is closed to every
// access except while the key seals or opens a file.
class MasterKey {
  public:
    // The key of `password`: Argon2id with the parameters. Nothing when
    // their cost is not Acceptable; std::bad_alloc when Argon2id cannot have
    // the memory they ask for.
    [[nodiscard]] static std::optional<MasterKey> Derive(std::string_view password,
                                                         const KeyParameters& parameters);
    // A key given as it is, without a password: for tests and the fuzzer.
    [[nodiscard]] static MasterKey FromBytes(std::span<const std::uint8_t, kKeySize> key,
                                             const KeyParameters& parameters);

    [[nodiscard]] const KeyParameters& Parameters() const { return parameters_; }
    // Whether `other` is the same key.
    [[nodiscard]] bool SameKey(const MasterKey& other) const;

  private:
    friend class KeyInUse;
    MasterKey(GuardedBytes key, const KeyParameters& parameters);

    mutable GuardedBytes key_;
    KeyParameters parameters_;
};

// The version a file of these records is written in: kProtectedVersion when
// the code page holds every text, kProtectedUnicodeVersion otherwise.
[[nodiscard]] std::uint32_t ProtectedVersionFor(const Database& database);

// The records as they are sealed in a file of `version`, in guarded memory.
// Version 1 of records with a text beyond the code page throws
// std::invalid_argument: a text is never sealed as something else.
[[nodiscard]] GuardedBytes EncodeProtectedRecords(const Database& database, std::uint32_t version);
// The records, in UTF-8, of sealed records of `version`. Throws ReadError,
// also for a text of version 2 that is not UTF-8.
[[nodiscard]] Database DecodeProtectedRecords(std::string_view bytes, std::uint32_t version);

// What the header of a protected file holds.
struct ProtectedHeader {
    std::uint32_t version = kProtectedVersion;
    KeyParameters parameters;
    Nonce nonce{};
};

// The header of a protected file, checked against the bytes that follow it.
// Throws ReadError.
[[nodiscard]] ProtectedHeader ReadProtectedHeader(std::string_view file);

// Whether the file's header is whole and names these key parameters: a key
// derived for an earlier version of the file opens it as well.
[[nodiscard]] bool SealedWith(std::string_view file, const KeyParameters& parameters);

// The protected file of the records under `key`, with a new random nonce, in
// the version ProtectedVersionFor gives.
[[nodiscard]] std::string SealDatabase(const Database& database, const MasterKey& key);
// The same with a given nonce: for files that must come out the same every
// time (tests, the fuzzer's corpus). A real write never repeats a nonce.
[[nodiscard]] std::string SealDatabase(const Database& database, const MasterKey& key,
                                       const Nonce& nonce);
// The records of a protected file sealed under `key`. Throws ReadError when
// the file is damaged or was sealed under another key.
[[nodiscard]] Database UnsealDatabase(std::string_view file, const MasterKey& key);

struct UnlockedDatabase {
    Database records;
    std::shared_ptr<const MasterKey> key;
};

// The records of a protected file and its key, derived from `password` with
// the file's own parameters. Nothing when the file is damaged or the password
// is wrong: the two cannot be told apart. std::bad_alloc when the memory the
// file asks for cannot be had.
[[nodiscard]] std::optional<UnlockedDatabase> UnlockDatabase(std::string_view file,
                                                             std::string_view password);

}  // namespace parvolo
