// Writing a password manager's file of 10,000 accounts: the KeePass database
// (KDBX 4) apart from its key, the key's Argon2id as tuned on this machine,
// and the clear KeePass XML and Bitwarden JSON with their imports. The peak
// memory of each write is that of a child process doing nothing but the
// write, less that of one doing nothing at all.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "store/bitwarden_json.h"
#include "store/database_exchange.h"
#include "store/kdbx_key.h"
#include "store/kdbx_writer.h"
#include "store/keepass_document.h"
#include "store/keepass_xml_import.h"

namespace {

using parvolo::ExportEntry;

constexpr int kEntries = 10000;

// Accounts as `generate --for` makes them: a 20-character password each, an
// address, and a short note.
const std::vector<ExportEntry>& Entries() {
    static const std::vector<ExportEntry> entries = [] {
        std::vector<ExportEntry> made;
        std::uint32_t state = 2024;
        for (int i = 0; i < kEntries; ++i) {
            const std::string n = std::to_string(i);
            std::string password;
            for (int c = 0; c < 20; ++c) {
                state = state * 1103515245u + 12345u;
                password += static_cast<char>('!' + (state >> 16) % 94);
            }
            made.push_back({"site" + n + ".example", "user" + n + "@mail.example", password,
                            "https://site" + n + ".example/login", "account " + n});
        }
        return made;
    }();
    return entries;
}

// The peak resident memory of a child that runs `work`, in MiB.
double ChildPeakMiB(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What `work` adds to the peak memory, in MiB.
double AddedPeakMiB(const std::function<void()>& work) {
    const double idle = ChildPeakMiB([] {});
    return ChildPeakMiB(work) - idle;
}

void WriteKdbxApartFromTheKey(benchmark::State& state) {
    const std::vector<ExportEntry>& entries = Entries();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const parvolo::ExportedFile file =
            parvolo::WriteKdbx(entries, "a password", parvolo::kCheapKdbxKey);
        bytes = file.bytes.size();
        benchmark::DoNotOptimize(file.bytes.data());
    }
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["peak_MiB"] = AddedPeakMiB([&entries] {
        benchmark::DoNotOptimize(
            parvolo::WriteKdbx(entries, "a password", parvolo::kCheapKdbxKey).bytes.data());
    });
    state.SetLabel("10,000 entries, the key at the cheapest (see CheapKey)");
}
BENCHMARK(WriteKdbxApartFromTheKey)->Unit(benchmark::kMillisecond);

// The key of WriteKdbxApartFromTheKey, to take off its time.
void CheapKey(benchmark::State& state) {
    const parvolo::KdbxSalt salt{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            parvolo::DeriveKdbxKey("a password", salt, parvolo::kCheapKdbxKey));
    }
}
BENCHMARK(CheapKey)->Unit(benchmark::kMillisecond);

// The key of a new database: tuned here to about a second, as every write
// without fixed parameters tunes it.
void TunedKey(benchmark::State& state) {
    const parvolo::KdbxKeyParameters tuned = parvolo::TuneKdbxKey();
    const parvolo::KdbxSalt salt{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::DeriveKdbxKey("a password", salt, tuned));
    }
    state.counters["iterations"] = static_cast<double>(tuned.iterations);
    state.counters["MiB"] = static_cast<double>(tuned.memoryBytes >> 20);
    state.counters["lanes"] = tuned.parallelism;
}
BENCHMARK(TunedKey)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void Tuning(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::TuneKdbxKey());
    }
}
BENCHMARK(Tuning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void WriteKeePassXml(benchmark::State& state) {
    const std::vector<ExportEntry>& entries = Entries();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::KeePassXml(entries).bytes.data());
    }
    state.counters["peak_MiB"] = AddedPeakMiB(
        [&entries] { benchmark::DoNotOptimize(parvolo::KeePassXml(entries).bytes.data()); });
}
BENCHMARK(WriteKeePassXml)->Unit(benchmark::kMillisecond);

void WriteBitwardenJson(benchmark::State& state) {
    const std::vector<ExportEntry>& entries = Entries();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::BitwardenJson(entries).bytes.data());
    }
    state.counters["peak_MiB"] = AddedPeakMiB(
        [&entries] { benchmark::DoNotOptimize(parvolo::BitwardenJson(entries).bytes.data()); });
}
BENCHMARK(WriteBitwardenJson)->Unit(benchmark::kMillisecond);

void ImportKeePassXml(benchmark::State& state) {
    const std::string xml = parvolo::KeePassXml(Entries()).bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::ImportKeePassXml(xml).records.data());
    }
}
BENCHMARK(ImportKeePassXml)->Unit(benchmark::kMillisecond);

void ImportBitwardenJson(benchmark::State& state) {
    const std::string json = parvolo::BitwardenJson(Entries()).bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::ImportBitwardenJson(json).records.data());
    }
}
BENCHMARK(ImportBitwardenJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
