// The I/O ports that classic programs poll, without a window: the VGA
// status port's retrace bit, the keyboard's data port fed from standard
// input, the palette registers over the colour table, and the ports of the
// devices that are not there.
#include "dos.h"
#include "graphics/bgi/bgi_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class Ports : public BgiState {};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

Rgb entry(int index) {
    Rgb c{};
    GrQueryColor(static_cast<GrColor>(index), &c.r, &c.g, &c.b);
    return c;
}

// Without a window the retrace comes 70 times a second: every start of
// retrace that a polling loop sees is a whole number of frames after the
// first, whatever frames a busy machine made it miss. A start counts only
// when the read was not held up, so that its time is the time it was seen.
TEST(StatusPort, RetraceBitComesSeventyTimesASecond) {
    using namespace std::chrono;
    std::vector<Clock::time_point> starts;
    const auto limit = Clock::now() + seconds(20);
    bool was_in_retrace = true, seen_out_of_retrace = false;
    while ((starts.size() < 8 || starts.back() - starts.front() < milliseconds(500)) &&
           Clock::now() < limit) {
        const auto before = Clock::now();
        const int status = inp(0x3DA);
        const auto after = Clock::now();
        const bool in_retrace = (status & 8) != 0;
        EXPECT_EQ(status & ~9, 0);
        if (!in_retrace) seen_out_of_retrace = true;
        if (in_retrace && !was_in_retrace && after - before < microseconds(100))
            starts.push_back(after);
        was_in_retrace = in_retrace;
    }
    ASSERT_TRUE(seen_out_of_retrace);
    ASSERT_GE(starts.size(), 8u);
    const double frame_ns = 1e9 / 70;
    for (const auto &start : starts) {
        const double frames = static_cast<double>((start - starts.front()).count()) / frame_ns;
        EXPECT_NEAR(frames, std::round(frames), 0.1);
    }
}

// Keys come from standard input here; the port holds the scan code of the
// last one, as often as it is read.
TEST_F(Ports, KeyboardPortGivesTheScanCodeOfTheLastKey) {
    open(64, 48);
    ScratchDir dir("dosports");
    std::ofstream(dir / "keys") << "q\x1b[AZ1";
    ASSERT_TRUE(std::freopen((dir / "keys").c_str(), "r", stdin));
    const struct {
        std::vector<int> keys;
        int scan_code;
    } steps[] = {{{'q'}, 0x10}, {{0, 0x48}, 0x48}, {{'Z'}, 0x2C}, {{'1'}, 0x02}};
    for (const auto &step : steps) {
        for (int key : step.keys) EXPECT_EQ(getch(), key);
        EXPECT_EQ(inp(0x60), step.scan_code);
        EXPECT_EQ(inportb(0x60), step.scan_code);
    }
}

// Three components of 6 bits a colour, the index moving on by itself; a
// word written to the index port puts its high byte in the data port.
TEST_F(Ports, PaletteRegistersSetAndReadTheColourTable) {
    open(64, 48, 256);
    outp(0x3C8, 20);
    for (int component : {63, 0, 32, 1, 2, 3}) outp(0x3C9, component);
    EXPECT_EQ(entry(20), (Rgb{255, 0, 130}));
    EXPECT_EQ(entry(21), (Rgb{4, 8, 12}));

    outpw(0x3C8, 7 | 63 << 8);
    outp(0x3C9, 63);
    outp(0x3C9, 0);
    EXPECT_EQ(entry(7), (Rgb{255, 255, 0}));

    outp(0x3C7, 20);
    std::vector<int> read;
    for (int i = 0; i < 6; ++i) read.push_back(inp(0x3C9));
    EXPECT_EQ(read, (std::vector<int>{63, 0, 32, 1, 2, 3}));
    EXPECT_EQ(graphresult(), grOk);
}

// Writes to other ports, the palette's neighbours among them, neither
// change a colour nor upset a palette write under way; reads give 0xFF.
TEST_F(Ports, OtherPortsAreAbsent) {
    open(64, 48, 256);
    std::array<Rgb, 256> before;
    for (int i = 0; i < 256; ++i) before[static_cast<size_t>(i)] = entry(i);
    outp(0x3C8, 9);
    outp(0x3C9, 10);
    for (unsigned port : {0x40u, 0x43u, 0x61u, 0x201u, 0x378u, 0x3C4u, 0x3C5u, 0x3C6u, 0x3D4u}) {
        EXPECT_EQ(inp(port), 0xFF) << port;
        EXPECT_EQ(inpw(port), 0xFFFFu) << port;
        EXPECT_EQ(inport(static_cast<int>(port)), 0xFFFF) << port;
        EXPECT_EQ(outp(port, 0x5A), 0x5A) << port;
        EXPECT_EQ(outpw(port, 0x1234), 0x1234u) << port;
        outport(static_cast<int>(port), 0x0101);
        outportb(static_cast<int>(port), 0x22);
    }
    outp(0x3C9, 20);
    outp(0x3C9, 30);
    before[9] = {40, 81, 121};
    for (int i = 0; i < 256; ++i) EXPECT_EQ(entry(i), before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(graphresult(), grOk);
}

// Before a graphics mode there is no colour table to change, and the
// graphics error state stays as it was.
TEST_F(Ports, PaletteWritesWithoutAModeChangeNothing) {
    __gr_Result = grOk;
    outp(0x3C8, 1);
    for (int i = 0; i < 3; ++i) outp(0x3C9, 63);
    outp(0x3C7, 1);
    EXPECT_EQ(inp(0x3C9), 0);
    EXPECT_EQ(__gr_Result, grOk);
}

// Nor does a register that the mode's setrgbpalette may refuse: a port has
// no error to report.
TEST_F(Ports, PaletteWritesLeaveGraphresultAlone) {
    open(64, 48, 16);
    __gr_Result = grOk;
    outp(0x3C8, 200);
    for (int i = 0; i < 3; ++i) outp(0x3C9, 63);
    EXPECT_EQ(__gr_Result, grOk);
}

} // namespace
