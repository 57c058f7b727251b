#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "store/archive.h"
#include "store/read_errors.h"

namespace parvolo {

using TemplateList = std::vector<SAll>;

// The five built-in templates.
void MakeDefaultTemplates(TemplateList& templates);

// One record: the common fields, then the page block of its kind only.
void EncodeTemplate(ArchiveWriter& out, const SAll& record);
[[nodiscard]] SAll DecodeTemplate(ArchiveReader& in);

[[nodiscard]] std::string EncodeTemplates(const TemplateList& templates);
// Throws ReadError.
[[nodiscard]] TemplateList DecodeTemplates(std::string_view bytes);

// Writes the list to `path`, or reads it (the built-in templates and a report
// when the file is damaged). True when it completed.
bool SerializeTemplates(const std::filesystem::path& path, TemplateList& templates, bool store,
                        ReadErrorReporter& reporter);

}  // namespace parvolo
