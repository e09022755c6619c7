// Opening the settings store: reading, parsing and comparing its keys, for stores of growing size. The time
// per key stays flat; a duplicate-key search per key once made it grow with the store.
#include <platform/defaults/UserDefaults.h>

#include <support/TestEnvironment.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void OpenStoreOfKeys(benchmark::State& state)
{
    const auto keys = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/settings.json";
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + (i + 1 < keys ? "," : "");
    testing_support::writeFile(path, text + "}");
    for (auto _ : state) {
        platform::UserDefaults store(path);
        benchmark::DoNotOptimize(store.objectForKey("key0"));
    }
    state.SetComplexityN(keys);
}
BENCHMARK(OpenStoreOfKeys)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
