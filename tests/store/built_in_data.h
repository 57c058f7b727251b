#pragma once

#include <string>

#include "store/template_store.h"

namespace parvolo::test {

// What the reports of a file set back to its defaults begin with.
inline const std::string kDefaultsSetMessage =
    "Error. We set default parametres for delete this problem. ";

inline TemplateList BuiltInTemplates() {
    TemplateList templates;
    MakeDefaultTemplates(templates);
    return templates;
}

}  // namespace parvolo::test
