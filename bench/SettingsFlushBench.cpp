// The settings store's flush, what the frame of a credit pays (write a temporary file and rename it
// over the old one; the sync runs on the store's thread), and its sync, what going to the
// background pays, each beside the least the same work on the same bytes costs.
#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <engine/SettingsStore.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// About what a player's store holds after a few worlds: per-level digits, counters, flags.
constexpr int kKeys = 400;

void fillStore(engine::SettingsStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 4) {
            case 0:
                store.setInt(key, i * 37);
                break;
            case 1:
                store.setBool(key, i % 3 == 0);
                break;
            case 2:
                store.setFloat(key, static_cast<float>(i) * 0.25f);
                break;
            default:
                store.setString(key, std::string(40, static_cast<char>('0' + i % 10)));
                break;
        }
    }
}

void saveEach(benchmark::State& state, bool (engine::SettingsStore::*save)()) {
    bench_files::TempFolder folder("bench-flush");
    const std::string path = (folder.path() / "settings.store").string();
    engine::SettingsStore store;
    store.load(path);
    fillStore(store);
    store.sync();
    int tick = 0;
    for (auto _ : state) {
        store.setInt("tempGems", ++tick);  // one credit, as a purchase or reward gives
        if (!(store.*save)()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void settingsFlush(benchmark::State& state) { saveEach(state, &engine::SettingsStore::flush); }
BENCHMARK(settingsFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

void settingsSync(benchmark::State& state) { saveEach(state, &engine::SettingsStore::sync); }
BENCHMARK(settingsSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// `synced`: with the syncs of the file and its folder, else the write and the rename alone.
void bareSave(benchmark::State& state, bool synced) {
    bench_files::TempFolder folder("bench-flush-bare");
    const std::string sized = (folder.path() / "sized.store").string();
    {
        engine::SettingsStore store;
        store.load(sized);
        fillStore(store);
        store.flush();
    }
    const std::string bytes(std::filesystem::file_size(sized), 'x');
    const std::string path = (folder.path() / "settings.store").string();
    const std::string temp = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 &&
                        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        (!synced || ::fsync(fd) == 0);
        if (fd >= 0) ::close(fd);
        if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) state.SkipWithError("write failed");
        if (!synced) continue;
        const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void settingsFlush_bare(benchmark::State& state) { bareSave(state, false); }
BENCHMARK(settingsFlush_bare)->Unit(benchmark::kMicrosecond)->UseRealTime();

void settingsSync_bare(benchmark::State& state) { bareSave(state, true); }
BENCHMARK(settingsSync_bare)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
