#pragma once

#include <zlib.h>

#include <cstddef>
#include <functional>
#include <string_view>

#include "store/guarded_bytes.h"

namespace parvolo {

// GZip (RFC 1952) compression of a secret: zlib's working memory, which holds
// the last 32 KiB of the plaintext and more, lives in guarded pages that are
// wiped when freed, and so does the output buffer. The compressed bytes are
// handed on in pieces, each valid only during the call.
class GuardedGzip {
  public:
    using Output = std::function<void(const unsigned char* bytes, std::size_t size)>;

    // Throws std::bad_alloc.
    explicit GuardedGzip(Output output);
    ~GuardedGzip();
    GuardedGzip(const GuardedGzip&) = delete;
    GuardedGzip& operator=(const GuardedGzip&) = delete;

    void Write(std::string_view bytes);
    // Ends the stream with its trailer; nothing may be written after.
    void Finish();

  private:
    void Run(int flush);

    Output output_;
    GuardedBytes buffer_;
    z_stream stream_{};
};

}  // namespace parvolo
