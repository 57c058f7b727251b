#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "store/archive.h"
#include "store/atomic_write.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

using TemplateList = std::vector<SAll>;
// Records that each stand for one page of the Properties window: the page of
// their kind, with that page's fields. The current settings file keeps the
// pages of the kinds not selected this way, beside its record.
using PageList = std::vector<SAll>;

// The five built-in templates.
void MakeDefaultTemplates(TemplateList& templates);

// One record: the common fields, then the page block of its kind only.
void EncodeTemplate(ArchiveWriter& out, const SAll& record);
[[nodiscard]] SAll DecodeTemplate(ArchiveReader& in);

// The options the records of the first format have no field for (the
// character rules, every class at least once, the Words page) go in one
// block after the last record, where a reader of that format stops reading.
// It starts with this mark; any other bytes there are left alone as before.
// A record's options in it end with the pages kept beside the record, when
// it has any.
inline constexpr std::string_view kOptionsBlockMark = "\x7FParvoloOptions";
// Whether a record has such an option set: a list without any is written
// without the block, byte for byte as before.
[[nodiscard]] bool HasLaterOptions(const SAll& record);

// The count of records, the records, and the block when any record needs it.
// `keptPages`, for the current settings file, holds the pages kept beside
// each record, in the records' order (none: no pages for any).
[[nodiscard]] std::string EncodeTemplates(const TemplateList& templates,
                                          std::span<const PageList> keptPages = {});
// Throws ReadError. With `keptPages`, it gets one list per record: the
// pages kept beside it.
[[nodiscard]] TemplateList DecodeTemplates(std::string_view bytes,
                                           std::vector<PageList>* keptPages = nullptr);

// The list in `path`; a damaged file is reported and gives the built-in
// templates.
[[nodiscard]] LoadResult<TemplateList> LoadTemplates(const std::filesystem::path& path,
                                                     ReadErrorReporter& reporter);
[[nodiscard]] WriteResult SaveTemplates(const std::filesystem::path& path,
                                        const TemplateList& templates);

}  // namespace parvolo
