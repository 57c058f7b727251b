#include "core/item_text.h"

#include <utility>

namespace parvolo {

ListOutput::ListOutput(std::string& text, ItemEnd end, Drain drain)
    : text_(text), terminator_(Terminator(end)), drain_(std::move(drain)) {
    if (drain_) {
        text_.reserve(kDrainSize);
    }
}

void ListOutput::Spill(std::string_view piece) {
    drain_(text_);
    text_.clear();
    // A piece longer than the buffer goes on as it is.
    if (piece.size() > kDrainSize) {
        drain_(piece);
    } else {
        text_.append(piece);
    }
}

}  // namespace parvolo
