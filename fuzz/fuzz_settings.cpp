// The program settings' reader on arbitrary bytes, with the writer that keeps
// the lines it does not know: every choice written over them reads back, and
// writing it once more changes nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/round_trip.h"
#include "store/program_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::string_view bytes = AsBytes(data, size);
    const ProgramSettings read = ParseProgramSettings(bytes);
    Require(ParseProgramSettings(FormatProgramSettings(read, bytes)) == read,
            "the settings read and written back differ");
    for (const std::chrono::seconds delay : kClipboardClearDelays) {
        for (const std::optional<WindowSize> windowSize :
             {std::optional<WindowSize>(), std::optional(WindowSize{1, kLargestWindowSide})}) {
            const ProgramSettings chosen{delay, windowSize};
            const std::string written = FormatProgramSettings(chosen, bytes);
            Require(ParseProgramSettings(written) == chosen,
                    "a written choice reads back otherwise");
            Require(FormatProgramSettings(chosen, written) == written,
                    "writing the same choice again changes the file");
        }
    }
    return 0;
}
