/*
 * Writes the XML document of a KeePass 2 database through a TextSink in one of two forms, chosen
 * by whether an inner stream is given. With a stream it is dated and protected for a KDBX 4
 * payload; without one it is in clear for a KeePass 2 XML file. DocumentWriter emits a fixed Meta,
 * a single root group and one entry per ExportEntry in the given order, using one timestamp for
 * every time element. Element writes its text unescaped and only string values are escaped, so
 * callers run KeePassEntriesProblem before writing; KeePassXml does both for the clear form.
 */
#include "store/keepass_document.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <ctime>
#include <new>
#include <string_view>
#include <vector>

#include "store/guarded_bytes.h"
#include "store/xml_text.h"

namespace parvolo {
namespace {

// From 0001-01-01 to 1970-01-01, in seconds: KDBX 4 counts its times from
// the first.
constexpr std::int64_t kSecondsBeforeUnixEpoch = 62135596800;
constexpr std::size_t kUuidSize = 16;
// The null UUID: no recycle bin group yet (KeePass makes one when needed).
constexpr std::string_view kNullUuid = "AAAAAAAAAAAAAAAAAAAAAA==";

// sodium_base64_ENCODED_LEN counts a terminating zero: 16 bytes give 24 characters plus the zero,
// 25 in all. Dropping the zero leaves only the text.
std::string Base64(const unsigned char* bytes, std::size_t size) {
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    ::sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating zero
    return text;
}

std::string NewUuid() {
    std::array<unsigned char, kUuidSize> uuid{};
    ::randombytes_buf(uuid.data(), uuid.size());
    // Version 4 (random), variant 1, as KeePass's own UUIDs.
    uuid[6] = static_cast<unsigned char>((uuid[6] & 0x0F) | 0x40);
    uuid[8] = static_cast<unsigned char>((uuid[8] & 0x3F) | 0x80);
    return Base64(uuid.data(), uuid.size());
}

// UTC calendar form; e.g. 0 gives "1970-01-01T00:00:00Z", 20 characters, well inside the 32-byte
// buffer.
std::string IsoTime(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    ::gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Moves the count to seconds since 0001-01-01, then base64-encodes its 8 little-endian bytes,
// giving 12 characters.
std::string KdbxTime(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::uint64_t>(unixSeconds + kSecondsBeforeUnixEpoch);
    std::array<unsigned char, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(seconds >> (8 * i));
    }
    return Base64(bytes.data(), bytes.size());
}

class DocumentWriter {
  public:
    // The time format is fixed here by whether a stream is given. time_ is computed once, so every
    // time element in the document is identical.
    DocumentWriter(TextSink& out, std::int64_t unixSeconds, KdbxInnerStream* stream)
        : out_(out),
          stream_(stream),
          time_(stream != nullptr ? KdbxTime(unixSeconds) : IsoTime(unixSeconds)) {}

    // Entries go directly into the root group in the given order; no subgroups are written.
    void Write(std::span<const ExportEntry> entries) {
        out_.Append("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n");
        out_.Append("<KeePassFile>\n");
        WriteMeta();
        out_.Append("\t<Root>\n\t\t<Group>\n");
        Element(3, "UUID", NewUuid());
        Element(3, "Name", "Root");
        Element(3, "IconID", "48");
        WriteTimes(3);
        Element(3, "IsExpanded", "True");
        Element(3, "EnableAutoType", "null");
        Element(3, "EnableSearching", "null");
        for (const ExportEntry& entry : entries) {
            WriteEntry(entry);
        }
        out_.Append("\t\t</Group>\n\t\t<DeletedObjects/>\n\t</Root>\n</KeePassFile>\n");
    }

  private:
    // At most 8 tabs: substr shortens a larger depth to 8, and the deepest used here is 5.
    void Indent(int depth) {
        static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t";
        out_.Append(kTabs.substr(0, static_cast<std::size_t>(depth)));
    }

    // An element of text that needs no escaping.
    void Element(int depth, std::string_view name, std::string_view text) {
        Indent(depth);
        out_.Append("<");
        out_.Append(name);
        out_.Append(">");
        out_.Append(text);
        out_.Append("</");
        out_.Append(name);
        out_.Append(">\n");
    }

    void WriteMeta() {
        out_.Append("\t<Meta>\n");
        Element(2, "Generator", "Parvolo");
        Element(2, "SettingsChanged", time_);
        out_.Append("\t\t<MemoryProtection>\n");
        Element(3, "ProtectTitle", "False");
        Element(3, "ProtectUserName", "False");
        Element(3, "ProtectPassword", "True");
        Element(3, "ProtectURL", "False");
        Element(3, "ProtectNotes", "False");
        out_.Append("\t\t</MemoryProtection>\n");
        Element(2, "RecycleBinEnabled", "True");
        Element(2, "RecycleBinUUID", kNullUuid);
        Element(2, "RecycleBinChanged", time_);
        Element(2, "HistoryMaxItems", "10");
        Element(2, "HistoryMaxSize", "6291456");
        out_.Append("\t</Meta>\n");
    }

    void WriteTimes(int depth) {
        Indent(depth);
        out_.Append("<Times>\n");
        for (const std::string_view name :
             {"CreationTime", "LastModificationTime", "LastAccessTime", "ExpiryTime"}) {
            Element(depth + 1, name, time_);
        }
        Element(depth + 1, "Expires", "False");
        Element(depth + 1, "UsageCount", "0");
        Element(depth + 1, "LocationChanged", time_);
        Indent(depth);
        out_.Append("</Times>\n");
    }

    // A value takes one of three forms. Plain fields are escaped text. In the clear form the
    // password is escaped and marked ProtectInMemory. In the KDBX form the password is XORed with
    // the stream and base64-encoded, which needs no escaping.
    void WriteString(std::string_view key, std::string_view value, bool password) {
        out_.Append("\t\t\t\t<String>\n");
        Element(5, "Key", key);
        Indent(5);
        if (!password) {
            out_.Append("<Value>");
            AppendXmlEscaped(out_, value);
        } else if (stream_ == nullptr) {
            out_.Append("<Value ProtectInMemory=\"True\">");
            AppendXmlEscaped(out_, value);
        } else {
            out_.Append("<Value Protected=\"True\">");
            // Only the XORed bytes are kept here: the buffer never holds the
            // password once Apply has run over it.
            protected_.assign(value.begin(), value.end());
            // Each call advances the stream, so the order in which passwords are written fixes how
            // they decrypt; Write's loop keeps document order.
            stream_->Apply(protected_.data(), protected_.size());
            out_.Append(Base64(protected_.data(), protected_.size()));
        }
        out_.Append("</Value>\n\t\t\t\t</String>\n");
    }

    void WriteEntry(const ExportEntry& entry) {
        out_.Append("\t\t\t<Entry>\n");
        Element(4, "UUID", NewUuid());
        Element(4, "IconID", "0");
        WriteTimes(4);
        WriteString("Title", entry.title, false);
        WriteString("UserName", entry.username, false);
        WriteString("Password", entry.password, true);
        WriteString("URL", entry.url, false);
        WriteString("Notes", entry.notes, false);
        out_.Append("\t\t\t\t<AutoType>\n");
        Element(5, "Enabled", "True");
        Element(5, "DataTransferObfuscation", "0");
        out_.Append("\t\t\t\t</AutoType>\n\t\t\t\t<History/>\n\t\t\t</Entry>\n");
    }

    TextSink& out_;
    KdbxInnerStream* stream_;
    std::string time_;
    // Scratch buffer reused across entries for the XORed password bytes.
    std::vector<unsigned char> protected_;
};

}  // namespace

// Checks entries in order and returns only the first problem, numbering entries from 1, e.g.
// "entry 3, URL: " followed by XmlTextProblem's text.
std::optional<std::string> KeePassEntriesProblem(std::span<const ExportEntry> entries,
                                                 bool passwordsProtected) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExportEntry& entry = entries[i];
        const std::pair<const char*, const std::string*> fields[] = {{"Title", &entry.title},
                                                                     {"UserName", &entry.username},
                                                                     {"Password", &entry.password},
                                                                     {"URL", &entry.url},
                                                                     {"Notes", &entry.notes}};
        for (const auto& [name, text] : fields) {
            // A protected value is written as base64 of its bytes, which
            // holds any character.
            const bool encoded = passwordsProtected && text == &entry.password;
            std::optional<std::string> problem = XmlTextProblem(*text);
            // A password that XmlTextProblem rejects is still accepted when it is well-formed
            // UTF-8; malformed UTF-8 is refused even when protected.
            if (encoded && problem && WellFormedUtf8(*text)) {
                problem.reset();
            }
            if (problem) {
                return "entry " + std::to_string(i + 1) + ", " + name + ": " + *problem;
            }
        }
    }
    return std::nullopt;
}

void WriteKeePassDocument(TextSink& out, std::span<const ExportEntry> entries,
                          std::int64_t unixSeconds, KdbxInnerStream* stream) {
    // NewUuid and Base64 call libsodium, so it must be ready before any output is written.
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    DocumentWriter(out, unixSeconds, stream).Write(entries);
}

ExportedFile KeePassXml(std::span<const ExportEntry> entries) {
    // false: passwords are written in clear here, so they must pass the same XML checks as the
    // other fields.
    if (std::optional<std::string> problem = KeePassEntriesProblem(entries, false)) {
        return {{}, std::move(problem)};
    }
    const auto now = std::chrono::system_clock::now();
    const std::int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    ExportedFile file;
    StringSink out(file.bytes);
    // A null stream selects ISO times and clear passwords.
    WriteKeePassDocument(out, entries, seconds, nullptr);
    return file;
}

}  // namespace parvolo
