// The cost of a master password: Argon2id at the limits new protected
// databases use (kNewKeyCost), and around them, to tune those limits to about
// half a second on the machine at hand. Also the sealing and opening of a
// database of a thousand records, which comes on top.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "store/protected_database.h"

namespace {

using parvolo::KeyCost;
using parvolo::KeyParameters;
using parvolo::MasterKey;

void DeriveKey(benchmark::State& state) {
    const KeyCost cost{static_cast<std::uint64_t>(state.range(0)),
                       static_cast<std::uint64_t>(state.range(1)) << 20};
    const KeyParameters parameters = parvolo::NewKeyParameters(cost);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MasterKey::Derive("correct horse battery staple", parameters));
    }
    state.SetLabel(cost == parvolo::kNewKeyCost ? "new databases" : "");
}
BENCHMARK(DeriveKey)
    ->ArgNames({"ops", "MiB"})
    ->Args({static_cast<std::int64_t>(parvolo::kNewKeyCost.opsLimit),
            static_cast<std::int64_t>(parvolo::kNewKeyCost.memLimit >> 20)})
    ->Args({2, 64})
    ->Args({3, 64})
    ->Args({4, 64})
    ->Args({2, 128})
    ->Args({3, 128})
    ->Args({4, 128})
    ->Args({2, 256})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void SealAndOpen(benchmark::State& state) {
    parvolo::Database records;
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        records.push_back({"https://site" + n + ".example/", "login" + n, "password" + n, ""});
    }
    const MasterKey key =
        *MasterKey::Derive("x", parvolo::NewKeyParameters(parvolo::kCheapestKeyCost));
    for (auto _ : state) {
        benchmark::DoNotOptimize(parvolo::UnsealDatabase(parvolo::SealDatabase(records, key), key));
    }
}
BENCHMARK(SealAndOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
