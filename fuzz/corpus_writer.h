#pragma once

// What the corpus writers share: a reader's corpus directory.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace parvolo {

class CorpusWriter {
  public:
    CorpusWriter(const std::filesystem::path& root, std::string_view reader)
        : directory_(root / reader) {
        std::filesystem::create_directories(directory_);
    }

    void Add(std::string_view name, std::string_view bytes) {
        std::ofstream file(directory_ / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("cannot write " + (directory_ / name).string());
        }
    }

    // The file cut short at a few points, from none of its bytes to all but
    // the last, so that every reader meets its end in a different field.
    void AddTruncations(std::string_view name, std::string_view bytes,
                        std::vector<std::size_t> cuts) {
        const std::size_t size = bytes.size();
        cuts.insert(cuts.end(), {0, 1, size / 4, size / 2, 3 * size / 4, size - 1});
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (const std::size_t cut : cuts) {
            if (cut < size) {
                Add(std::string(name) + "-cut-at-" + std::to_string(cut), bytes.substr(0, cut));
            }
        }
    }

  private:
    std::filesystem::path directory_;
};

// The corpora of the password managers' formats (exchange_corpus.cpp).
void WriteKeePassXml(CorpusWriter corpus);
void WriteBitwardenJson(CorpusWriter corpus);

}  // namespace parvolo
