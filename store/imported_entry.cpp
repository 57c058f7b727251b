/*
 * Prepares an entry from another password manager for the database. Fields with no place in a
 * record (a title that adds nothing to the URL, the group, any extra URLs, extra lines and notes)
 * are folded into one comment. The entry is refused if any text is not UTF-8, and each entry whose
 * comment holds more than its notes is counted.
 */
#include "store/imported_entry.h"

#include <algorithm>

#include "store/database_exchange.h"
#include "store/xml_text.h"

namespace parvolo {
namespace {

// Only ASCII letters fold, and texts of different lengths never match.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string ImportedComment(const ImportedEntry& entry) {
    std::vector<std::string> lines;
    // A title matching the host that HostOf gives for the URL, ignoring ASCII case, is left out,
    // since the record already keeps the URL.
    if (!entry.title.empty() &&
        !(!entry.url.empty() && SameIgnoringCase(entry.title, HostOf(entry.url)))) {
        lines.push_back("Title: " + entry.title);
    }
    if (!entry.group.empty()) {
        lines.push_back("Group: " + entry.group);
    }
    for (const std::string& url : entry.moreUrls) {
        lines.push_back("URL: " + url);
    }
    lines.insert(lines.end(), entry.moreLines.begin(), entry.moreLines.end());
    if (!entry.notes.empty()) {
        lines.push_back(entry.notes);
    }
    std::string comment;
    // Lines are joined by single newlines with none at the end. With no lines, the comment is
    // empty.
    for (const std::string& line : lines) {
        if (!comment.empty()) {
            comment += '\n';
        }
        comment += line;
    }
    return comment;
}

std::optional<std::string> AppendImportedRecord(DatabaseImport& import,
                                                const ImportedEntry& entry) {
    const std::string comment = ImportedComment(entry);
    const std::string* const texts[] = {&entry.url, &entry.username, &entry.password, &comment};
    std::string fields[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // All four texts are checked before anything is appended, so a refused entry leaves the
        // import as it was.
        if (!WellFormedUtf8(*texts[i])) {
            return "the text is not UTF-8";
        }
        fields[i] = *texts[i];
    }
    import.records.push_back(
        {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
    // Only entries whose comment gained lines beyond the notes are counted. With only notes, or
    // nothing at all, the comment equals the notes and the count stays.
    if (comment != entry.notes) {
        ++import.folded;
    }
    return std::nullopt;
}

}  // namespace parvolo
