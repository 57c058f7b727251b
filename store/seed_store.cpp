/*
 * Stores the seed list as an archive count followed by one text per seed; loading goes through
 * LoadStoreFile with the built-in seeds as its fallback, and saving is one atomic write of the
 * encoded bytes.
 */
#include "store/seed_store.h"

#include "store/store_file.h"

namespace parvolo {

void MakeDefaultSeeds(SeedList& seeds) {
    seeds = {"1055", "991", "2031272", "785856", "188"};
}

std::string EncodeSeeds(const SeedList& seeds) {
    ArchiveWriter out;
    out.Count(seeds.size());
    for (const std::string& seed : seeds) {
        out.Text(seed);
    }
    return out.Bytes();
}

SeedList DecodeSeeds(std::string_view bytes) {
    ArchiveReader in(bytes);
    // Each seed is a text of one byte at the least, and Count is given that least size for each
    // entry.
    SeedList seeds(in.Count(1));
    for (std::string& seed : seeds) {
        seed = in.Text();
    }
    return seeds;
}

LoadResult<SeedList> LoadSeeds(const std::filesystem::path& path, ReadErrorReporter& reporter) {
    return LoadStoreFile(path, kSeedsError, reporter, DecodeSeeds, [] {
        SeedList builtIn;
        MakeDefaultSeeds(builtIn);
        return builtIn;
    });
}

WriteResult SaveSeeds(const std::filesystem::path& path, const SeedList& seeds) {
    return WriteFileAtomicallyOrError(path, EncodeSeeds(seeds));
}

}  // namespace parvolo
