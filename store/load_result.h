#pragma once

namespace parvolo {

// How the load of a data file ended.
enum class LoadStatus {
    kRead,     // the file was decoded
    kMissing,  // it could not be opened or read: nothing was read and nothing reported
    kDamaged,  // it could not be decoded: reported, and the built-in data took its place
};

// What a load gives, and how it came by it. A missing file gives an empty
// value: whether the built-in data takes its place, and whether that is
// written, depends on who loads it.
template <typename T>
struct [[nodiscard]] LoadResult {
    T value{};
    LoadStatus status = LoadStatus::kMissing;

    [[nodiscard]] bool Ok() const { return status == LoadStatus::kRead; }
};

}  // namespace parvolo
