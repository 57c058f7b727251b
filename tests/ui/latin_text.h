#pragma once

#include <QString>
#include <string_view>

namespace parvolo::test {

// An ASCII text as Qt shows it.
inline QString Latin(std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

}  // namespace parvolo::test
