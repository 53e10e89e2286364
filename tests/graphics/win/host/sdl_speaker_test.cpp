// The speaker: through SDL's disk audio driver, whose samples are read back
// from its file, each tone is a square wave at the frequency asked; without
// a display or a driver named, a tone is silence and loads nothing.
#include "dos.h"
#include "host/speaker.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::int16_t> samples_from(const std::filesystem::path &file, size_t from) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    samples.erase(samples.begin(),
                  samples.begin() + static_cast<std::ptrdiff_t>(std::min(from, samples.size())));
    return samples;
}

// Where the wave goes from below zero to above it.
std::vector<size_t> rising_edges(const std::vector<std::int16_t> &samples) {
    std::vector<size_t> edges;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] > 0) edges.push_back(i);
    return edges;
}

bool eventually(const std::function<bool()> &condition) {
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (Clock::now() > limit) return false;
        delay(5);
    }
    return true;
}

TEST(Speaker, DiskDriverGetsASquareWaveAtTheFrequencyAsked) {
    ScratchDir dir("speaker");
    const auto file = dir / "samples.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    size_t start = 0;
    for (unsigned hz : {440u, 1000u, 3520u, 37u}) {
        sound(hz);
        // Half a second of the tone.
        std::vector<std::int16_t> tone;
        std::vector<size_t> edges;
        ASSERT_TRUE(eventually([&] {
            tone = samples_from(file, start);
            edges = rising_edges(tone);
            return edges.size() >= hz / 2 + 2;
        })) << hz
            << " Hz never came";
        nosound();
        const double measured = static_cast<double>(edges.size() - 1) * rir::win::speaker_rate /
                                static_cast<double>(edges.back() - edges.front());
        EXPECT_NEAR(measured, hz, hz * 0.01);
        const std::set<std::int16_t> levels(tone.begin() + static_cast<long>(edges.front()),
                                            tone.begin() + static_cast<long>(edges.back()));
        ASSERT_EQ(levels.size(), 2u) << hz;
        EXPECT_EQ(*levels.begin(), -*levels.rbegin()) << hz;
        // The next tone is measured from where this one has died away.
        ASSERT_TRUE(eventually([&] {
            tone = samples_from(file, start);
            const size_t last_edge = rising_edges(tone).back();
            return tone.size() > last_edge + 4096 &&
                   std::all_of(tone.end() - 1024, tone.end(), [](auto s) { return s == 0; });
        })) << hz
            << " Hz never stopped";
        start += tone.size();
    }
}

// A run without a display or a sound driver named never loads SDL for a
// tone; it runs in a process of its own, since the other test loads it.
TEST(Speaker, WithoutDisplayOrDriverIsSilentAndLoadsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (const char *name : {"SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
                unsetenv(name);
            sound(440);
            delay(10);
            nosound();
            std::ifstream maps("/proc/self/maps");
            const std::string mapped((std::istreambuf_iterator<char>(maps)),
                                     std::istreambuf_iterator<char>());
            std::exit(mapped.find("libSDL2") == std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
