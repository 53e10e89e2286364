/*
 * Stroked font driver (extension ".chr", scalable). Stroke words hold X in
 * bits 0 to 6 and Y in bits 8 to 14, both 7-bit two's complement with Y
 * pointing up; bits 7 and 15 give the operation: end (neither), move (7),
 * draw (both), nothing (15 alone).
 */
#include "fdv_bgi.h"

#include "driverops.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace rir::fontfile {

namespace {

constexpr std::size_t kShortestFile = 30;
constexpr std::size_t kMarkWithin = 116;
constexpr std::uint8_t kSignature[4] = {'P', 'K', 0x08, 0x08};
constexpr unsigned kTableStart = 17;
constexpr std::size_t kMostStrokeWords = 1 << 20;

int seven_bits(unsigned v) {
    return (v & 0x40) ? static_cast<int>(v & 0x7F) - 128 : static_cast<int>(v & 0x7F);
}

struct Point {
    int x, y; // font units, Y up
};
struct Stroke {
    Point from, to;
};

/* Appends the drawn strokes of one character; false when its words run
 * past the end of the file before the end word, or when the font has made
 * more words than a font file can sensibly hold (characters may share
 * stroke data, and a hostile file could make each walk all of it). */
bool read_strokes(ByteView file, std::uint64_t at, std::vector<Stroke> &out, std::size_t &words) {
    Point pen{0, 0};
    for (;; at += 2) {
        if (!file.has(at, 2) || ++words > kMostStrokeWords) return false;
        const unsigned word = file.u16(at);
        const Point p{seven_bits(word), seven_bits(word >> 8)};
        switch (word & 0x8080) {
        case 0x0000:
            return true;
        case 0x0080:
            pen = p;
            break;
        case 0x8080:
            out.push_back({pen, p});
            pen = p;
            break;
        default:
            break;
        }
    }
}

/* Rounds v * num / den for v, num >= 0 and den > 0. */
int scaled(int v, int num, int den) {
    return static_cast<int>((2LL * v * num / den + 1) / 2);
}

/* Sets the pixels of a one-pixel line between two points inside the cell. */
void draw_line(int x0, int y0, int x1, int y1, std::uint8_t *out, std::size_t pitch) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        out[y0 * pitch + x0 / 8] |= static_cast<std::uint8_t>(0x80 >> (x0 % 8));
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x0 += sx;
        if (twice <= dx) error += dx, y0 += sy;
    }
}

} // namespace

bool StrokeFont::open_file(const char *path) {
    cleanup();
    Bytes bytes;
    return read_file(path, bytes, kMaxStrokeFontBytes) && open(std::move(bytes));
}

bool StrokeFont::open(Bytes bytes) {
    cleanup();
    if (!decode(ByteView(bytes.data(), bytes.size()))) {
        cleanup();
        return false;
    }
    open_ = true;
    return true;
}

bool StrokeFont::decode(ByteView file) {
    if (file.size() < kShortestFile || std::memcmp(file.data(), kSignature, 4) != 0) return false;
    std::size_t mark = 0;
    const std::size_t scan = std::min(file.size(), kMarkWithin);
    while (mark < scan && file.u8(mark) != 0x1A && file.u8(mark) != 0) ++mark;
    if (mark == scan || file.u8(mark) != 0x1A || !file.has(mark + 3, 4)) return false;
    const std::uint64_t h = file.u16(mark + 1);
    for (std::size_t k = 0; k < 4 && file.u8(mark + 3 + k) != 0; ++k)
        name_ += static_cast<char>(file.u8(mark + 3 + k));
    if (!file.has(h, kTableStart) || file.u8(h) != '+') return false;

    const unsigned count = file.u16(h + 2);
    first_ = file.u8(h + 5);
    const std::uint64_t strokes = h + file.u16(h + 6);
    const int top = static_cast<int>(file.u8(h + 9));
    const int bottom = static_cast<int>(static_cast<std::int8_t>(file.u8(h + 11)));
    const std::uint64_t widths = h + kTableStart + 2ull * count;
    if (count == 0 || !file.has(h + kTableStart, 3ull * count)) return false;

    // Decode every character in font units first: the cell's rows depend on
    // the highest and lowest strokes of the whole font.
    std::vector<Stroke> all;
    std::vector<int> lefts(count);
    std::size_t words = 0;
    int highest = top, lowest = bottom;
    chars_.resize(count);
    for (unsigned k = 0; k < count; ++k) {
        Character &ch = chars_[k];
        ch.first_segment = all.size();
        if (!read_strokes(file, strokes + file.u16(h + kTableStart + 2 * k), all, words))
            return false;
        ch.segments = all.size() - ch.first_segment;
        int right = -1;
        for (std::size_t s = ch.first_segment; s < all.size(); ++s) {
            for (const Point &p : {all[s].from, all[s].to}) {
                lefts[k] = std::min(lefts[k], p.x);
                right = std::max(right, p.x);
                highest = std::max(highest, p.y);
                lowest = std::min(lowest, p.y);
            }
        }
        const int advance = std::max(static_cast<int>(file.u8(widths + k)), right + 1);
        ch.width = static_cast<unsigned>(std::max(1, advance - lefts[k]));
    }

    // Columns count from the leftmost stroke, rows down from the highest.
    height_ = static_cast<unsigned>(std::max(1, highest - lowest + 1));
    baseline_ = static_cast<unsigned>(highest);
    segments_.reserve(all.size());
    unsigned long long width_sum = 0;
    for (unsigned k = 0; k < count; ++k) {
        const Character &ch = chars_[k];
        for (std::size_t s = ch.first_segment; s < ch.first_segment + ch.segments; ++s)
            segments_.push_back({all[s].from.x - lefts[k], highest - all[s].from.y,
                                 all[s].to.x - lefts[k], highest - all[s].to.y});
        width_sum += ch.width;
    }
    average_width_ = static_cast<unsigned>((width_sum + count / 2) / count);
    return true;
}

bool StrokeFont::header(FontFacts &facts) const {
    if (!open_) return false;
    facts = FontFacts();
    facts.name = name_;
    facts.family = "BGI";
    facts.proportional = true;
    facts.scalable = true;
    facts.width = average_width_;
    facts.height = height_;
    facts.baseline = baseline_;
    facts.underline_at_bottom();
    facts.minchar = first_;
    facts.numchars = static_cast<unsigned>(chars_.size());
    return true;
}

int StrokeFont::charwdt(unsigned c) const {
    if (!open_ || c < first_ || c - first_ >= chars_.size()) return -1;
    return static_cast<int>(chars_[c - first_].width);
}

bool StrokeFont::bitmap(unsigned c, int w, int h, std::uint8_t *out) const {
    if (charwdt(c) < 0 || w < 1 || h < 1) return false;
    const Character &ch = chars_[c - first_];
    const std::size_t pitch = (static_cast<std::size_t>(w) + 7) / 8;
    std::memset(out, 0, pitch * static_cast<std::size_t>(h));
    // A one-pixel-wide or one-row design cell maps its only column or row
    // onto the first of the bitmap's.
    const int design_w = std::max(1, static_cast<int>(ch.width) - 1);
    const int design_h = std::max(1, static_cast<int>(height_) - 1);
    for (std::size_t s = ch.first_segment; s < ch.first_segment + ch.segments; ++s) {
        const Segment &g = segments_[s];
        draw_line(scaled(g.x0, w - 1, design_w), scaled(g.y0, h - 1, design_h),
                  scaled(g.x1, w - 1, design_w), scaled(g.y1, h - 1, design_h), out, pitch);
    }
    return true;
}

} // namespace rir::fontfile

GrFontDriver _GrFontDriverBGI =
    rir::fontfile::DriverOps<rir::fontfile::StrokeFont>::record("BGI", ".chr", 1);
