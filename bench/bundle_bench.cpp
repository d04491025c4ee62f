// Cost of listing a bundle (opening it and reading its manifest, as `norra-bundle
// list` does) by the number of assets it holds; it grows linearly with the count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/bundles/bundle.h"

namespace {

std::vector<unsigned char> BundleOf(int assets) {
    engine::BundleWriter writer;
    char name[32];
    for (int i = 0; i < assets; ++i) {
        std::snprintf(name, sizeof name, "Texts/Asset%06d", i);
        writer.AddText(name, "text of " + std::string(name));
    }
    return writer.Write();
}

void BM_ListBundle(benchmark::State& state) {
    const auto bytes = BundleOf(static_cast<int>(state.range(0)));
    size_t listed = 0;
    for (auto _ : state) {
        auto bundle = engine::Bundle::Open(bytes);  // a copy of the bytes, as a file read gives
        if (!bundle) {
            state.SkipWithError("the bundle did not open");
            break;
        }
        for (const auto& entry : bundle->entries()) listed += entry.name.size();
        benchmark::DoNotOptimize(listed);
    }
    state.SetComplexityN(state.range(0));
    state.counters["assets"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListBundle)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
