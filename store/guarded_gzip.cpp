/*
 * Streams GZip output from a secret: Write feeds input through Run with no flush, and Finish
 * drains it with Z_FINISH. Both zlib's working memory and the output buffer live in guarded pages.
 * Each full or final buffer goes to the Output callback, which must copy the bytes before the
 * buffer is reused. Finish must come last, and the destructor ends the stream whether or not
 * Finish ran.
 */
#include "store/guarded_gzip.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace parvolo {
namespace {

// The output buffer is 64 KiB of guarded memory, so each call to the callback receives at most
// that much.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;
// 15 bits of window, plus 16 for a GZip header and trailer in place of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;

// zlib calls this for every internal table, so its copy of the recent plaintext sits in guarded
// memory too.
voidpf GuardedAlloc(voidpf, uInt items, uInt size) {
    return ::sodium_malloc(static_cast<std::size_t>(items) * size);
}

void GuardedFree(voidpf, voidpf address) {
    ::sodium_free(address);
}

}  // namespace

GuardedGzip::GuardedGzip(Output output) : output_(std::move(output)), buffer_(kBufferSize) {
    stream_.zalloc = GuardedAlloc;
    stream_.zfree = GuardedFree;
    stream_.opaque = nullptr;
    if (::deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                       Z_DEFAULT_STRATEGY) != Z_OK) {
        // Every failure to set up is reported as bad_alloc, whatever zlib's reason.
        throw std::bad_alloc();
    }
}

GuardedGzip::~GuardedGzip() {
    ::deflateEnd(&stream_);
}

void GuardedGzip::Write(std::string_view bytes) {
    // zlib counts in uInt: hand it large inputs in parts.
    constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
    while (!bytes.empty()) {
        const std::string_view part = bytes.substr(0, kMostAtOnce);
        // zlib does not write to its input; its interface is not const-correct.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
        stream_.avail_in = static_cast<uInt>(part.size());
        // One GiB fits in uInt. For example, a 3 GiB input goes through in three parts, each
        // consumed in full before the next.
        Run(Z_NO_FLUSH);
        bytes.remove_prefix(part.size());
    }
}

void GuardedGzip::Finish() {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    Run(Z_FINISH);
}

void GuardedGzip::Run(int flush) {
    for (;;) {
        // Each pass starts the buffer over, since the callback has already taken the previous
        // pass's bytes.
        stream_.next_out = buffer_.Data();
        stream_.avail_out = static_cast<uInt>(buffer_.Size());
        const int result = ::deflate(&stream_, flush);
        if (result == Z_STREAM_ERROR) {
            throw std::logic_error("deflate on a broken stream");
        }
        const std::size_t produced = buffer_.Size() - stream_.avail_out;
        if (produced > 0) {
            output_(buffer_.Data(), produced);
        }
        // When finishing, it loops until the trailer is out. Otherwise output room left over means
        // deflate has taken all its input. A buffer filled exactly to 64 KiB takes one more pass.
        if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_out != 0) {
            return;
        }
    }
}

}  // namespace parvolo
