/*
 * Frames of every RAM layout for the frame-driver tests, over memory the
 * test owns: each plane sits between two guard regions, and PixelMemory
 * reads and writes stored pixels straight from the bytes, as the layouts
 * are described, independently of the drivers. A test copies the memory,
 * applies the write rule to the copy where it expects pixels to change, runs
 * the driver and compares every byte, guards and row padding included.
 */
#ifndef FDRIVERS_FIXTURE_H
#define FDRIVERS_FIXTURE_H

#include "rirdriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct Layout {
    const char *name;
    GrFrameMode mode;
    int planes;
    int bytes; // bytes per pixel; 0 for the bit-plane layouts
};

inline const Layout kLayouts[] = {
    {"RAM1", GR_frameRAM1, 1, 0},     {"RAM4", GR_frameRAM4, 4, 0},
    {"RAM8", GR_frameRAM8, 1, 1},     {"RAM16", GR_frameRAM16, 1, 2},
    {"RAM24", GR_frameRAM24, 1, 3},   {"RAM32L", GR_frameRAM32L, 1, 4},
    {"RAM32H", GR_frameRAM32H, 1, 4},
};

inline void PrintTo(const Layout &l, std::ostream *os) {
    *os << l.name;
}

inline std::string layout_name(const testing::TestParamInfo<Layout> &info) {
    return info.param.name;
}

// The stored bits of a colour's value, and the colour read back from them.
inline uint32_t encode(const Layout &l, GrColor c) {
    switch (l.mode) {
    case GR_frameRAM1:
        return c & 1;
    case GR_frameRAM4:
        return c & 15;
    case GR_frameRAM8:
        return c & 0xFF;
    case GR_frameRAM16:
        return c & 0xFFFF;
    case GR_frameRAM32H:
        return c << 8;
    default:
        return c & 0xFFFFFF;
    }
}

inline GrColor decode(const Layout &l, uint32_t stored) {
    if (l.mode == GR_frameRAM32H) return stored >> 8;
    return stored & 0xFFFFFF;
}

// The write operation of a drawing colour: 1 XOR, 2 OR, 3 AND, else write;
// the 4-plane layout looks at two bits only.
inline unsigned draw_op(const Layout &l, GrColor c) {
    const unsigned n = (c >> 24) & 15;
    if (l.mode == GR_frameRAM4) return n & 3;
    return n <= 3 ? n : 0;
}

inline uint32_t apply_op(unsigned op, uint32_t p, uint32_t v) {
    switch (op) {
    case 1:
        return p ^ v;
    case 2:
        return p | v;
    case 3:
        return p & v;
    default:
        return v;
    }
}

class PixelMemory {
  public:
    static constexpr int kGuard = 24;

    PixelMemory(const Layout &l, int w, int h)
        : layout(l), width(w), height(h),
          lineoffset(static_cast<int>(GrFrameLineOffset(l.mode, w))),
          planes(l.planes, std::vector<uint8_t>(2 * kGuard + lineoffset * h, 0xA5)) {}

    char *plane(int k) { return reinterpret_cast<char *>(planes[k].data() + kGuard); }

    uint32_t get(int x, int y) const {
        if (layout.bytes == 0) {
            uint32_t v = 0;
            for (int k = 0; k < layout.planes; ++k)
                if (byte(k, y, x >> 3) & (0x80 >> (x & 7))) v |= 1u << k;
            return v;
        }
        uint32_t v = 0;
        for (int i = 0; i < layout.bytes; ++i)
            v |= uint32_t{byte(0, y, x * layout.bytes + i)} << 8 * i;
        return v;
    }

    void set(int x, int y, uint32_t v) {
        if (layout.bytes == 0) {
            for (int k = 0; k < layout.planes; ++k) {
                uint8_t &b = byte(k, y, x >> 3);
                const uint8_t mask = 0x80 >> (x & 7);
                b = (v >> k & 1) ? (b | mask) : (b & ~mask);
            }
            return;
        }
        for (int i = 0; i < layout.bytes; ++i) byte(0, y, x * layout.bytes + i) = v >> 8 * i;
    }

    GrColor value(int x, int y) const { return decode(layout, get(x, y)); }

    // What drawing colour c on (x, y) must leave there.
    void draw(int x, int y, GrColor c) {
        set(x, y, apply_op(draw_op(layout, c), get(x, y), encode(layout, c)));
    }

    // Random bytes inside the planes (row padding too), guards left alone.
    void scramble(unsigned seed) {
        std::mt19937 rng(seed);
        for (auto &p : planes)
            for (size_t i = kGuard; i + kGuard < p.size(); ++i) p[i] = rng() & 0xFF;
    }
    void clear() {
        for (auto &p : planes)
            for (size_t i = kGuard; i + kGuard < p.size(); ++i) p[i] = 0;
    }

    // "" when equal; otherwise where the first byte differs.
    std::string difference(const PixelMemory &want) const {
        for (int k = 0; k < layout.planes; ++k)
            for (size_t i = 0; i < planes[k].size(); ++i) {
                if (planes[k][i] == want.planes[k][i]) continue;
                const long at = static_cast<long>(i) - kGuard;
                char text[160];
                std::snprintf(text, sizeof text,
                              "plane %d byte %ld (row %ld, byte %ld%s): %#x, want %#x", k, at,
                              at / lineoffset, at % lineoffset,
                              at < 0 || at >= long{lineoffset} * height ? ", guard" : "",
                              planes[k][i], want.planes[k][i]);
                return text;
            }
        return "";
    }

    Layout layout;
    int width, height, lineoffset;
    std::vector<std::vector<uint8_t>> planes;

  private:
    uint8_t &byte(int k, int y, int i) { return planes[k][kGuard + y * lineoffset + i]; }
    uint8_t byte(int k, int y, int i) const { return planes[k][kGuard + y * lineoffset + i]; }
};

// A context over a PixelMemory, made current; the previous current context
// comes back when the frame goes.
class TestFrame {
  public:
    TestFrame(const Layout &l, int w, int h)
        : mem(l, w, h), saved_(_GrContextInfo.current),
          saved_driver_(_GrDriverInfo.context_frame_driver) {
        char *memory[4] = {};
        for (int k = 0; k < l.planes; ++k) memory[k] = mem.plane(k);
        ctx_ = GrCreateFrameContext(l.mode, w, h, memory, nullptr);
        if (ctx_) GrSetContext(ctx_);
    }
    ~TestFrame() {
        _GrContextInfo.current = saved_;
        _GrDriverInfo.context_frame_driver = saved_driver_;
        GrDestroyContext(ctx_);
    }
    TestFrame(const TestFrame &) = delete;
    TestFrame &operator=(const TestFrame &) = delete;

    bool ok() const { return ctx_ && ctx_->gc_lineoffset == mem.lineoffset; }
    void make_current() { GrSetContext(ctx_); }
    GrFrame *frame() { return &ctx_->gc_frame; }
    const GrFrameDriver &driver() const { return *ctx_->gc_driver; }

    PixelMemory mem;

  private:
    GrContext *ctx_ = nullptr;
    GrContext saved_;
    GrFrameDriver saved_driver_;
};

#endif
