/*
 * textrun8.cpp - runs of eight-pixel-wide text cells on the 8-bit packed
 * layout, drawn as drawbitmap would draw them cell by cell, for colours
 * that are written plainly or leave pixels alone (a see-through background).
 *
 * Sixteen cells at a time: their glyphs (one byte a row) are loaded as
 * sixteen vectors and transposed, so that one vector holds one row of all
 * sixteen, and each such row is spread into its 128 pixels and tested bit by
 * bit - with AVX-512 by a byte shuffle into a mask register and two 64-byte
 * stores, with AVX2 by a byte shuffle and four 32-byte stores, elsewhere by
 * interleaving and eight 16-byte stores (every x86-64 processor has those).
 * The cells after the last whole sixteen go cell by cell, eight pixels a
 * row through a table of byte masks. The widest version the processor can
 * run is chosen once, at the first string.
 */
#include "fdrv.h"
#include "fonts/fontutil.h"
#include "textrun.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace rir::fdrv {

namespace {

// Which of the two colours a run writes; a colour not written is idle.
enum class Blend { opaque, foreground, background };

struct Target {
    std::uint8_t *origin; // top left pixel of the first cell
    std::ptrdiff_t stride;
    int rows;
    const unsigned char *codes;
    const GrFont *font;
    std::uint64_t fg, bg; // the colour bytes, eight of each
    Blend blend;
};

Rule<std::uint8_t> pen8(GrColor c) {
    return rule_for<std::uint8_t>(op_number(c), static_cast<std::uint8_t>(c));
}

bool idle8(const Rule<std::uint8_t> &r) {
    return r.keep == 0xFF && r.set == 0 && r.flip == 0;
}

Target target_of(const TextRun &run) {
    constexpr std::uint64_t spread = 0x0101010101010101ull;
    const bool fon = !idle8(pen8(run.fg));
    const GrFrame &f = current_frame();
    return {plane_row(f, 0, run.y) + run.x,
            f.gf_lineoffset,
            static_cast<int>(run.font->h.height),
            run.codes,
            run.font,
            (run.fg & 0xFF) * spread,
            (run.bg & 0xFF) * spread,
            !fon                  ? Blend::background
            : idle8(pen8(run.bg)) ? Blend::foreground
                                  : Blend::opaque};
}

// The glyph rows of a code, or null for a code outside the font.
const std::uint8_t *glyph(const GrFont &font, unsigned char code) {
    if (!fonts::in_font(font, code)) return nullptr;
    return reinterpret_cast<const std::uint8_t *>(font.bitmap) +
           font.chrinfo[code - font.h.minchar].offset;
}

// Eight pixels p under the mask m of set glyph bits.
template <Blend B>
std::uint64_t mix(std::uint64_t p, std::uint64_t m, std::uint64_t fg, std::uint64_t bg) {
    if constexpr (B == Blend::opaque)
        return (fg & m) | (bg & ~m);
    else if constexpr (B == Blend::foreground)
        return (p & ~m) | (fg & m);
    else
        return (p & m) | (bg & ~m);
}

template <class F> void with_blend(Blend b, F &&f) {
    switch (b) {
    case Blend::opaque:
        f(std::integral_constant<Blend, Blend::opaque>{});
        break;
    case Blend::foreground:
        f(std::integral_constant<Blend, Blend::foreground>{});
        break;
    case Blend::background:
        f(std::integral_constant<Blend, Blend::background>{});
        break;
    }
}

// The frame's bytes may alias anything, so everything the loops read of the
// target is held in locals first.
template <Blend B> void cells_bytewise(const Target &t, int first, int end) {
    const std::ptrdiff_t stride = t.stride;
    const int rows = t.rows;
    const std::uint64_t fg = t.fg, bg = t.bg;
    const GrFont &font = *t.font;
    for (int i = first; i < end; ++i) {
        const std::uint8_t *g = glyph(font, t.codes[i]);
        std::uint8_t *line = t.origin + 8 * static_cast<std::ptrdiff_t>(i);
        auto put = [&](std::uint64_t m) {
            std::uint64_t p = 0;
            if constexpr (B != Blend::opaque) std::memcpy(&p, line, 8);
            p = mix<B>(p, m, fg, bg);
            std::memcpy(line, &p, 8);
            line += stride;
        };
        if (g)
            for (int r = 0; r < rows; ++r) put(kByteMasks[g[r]]);
        else
            for (int r = 0; r < rows; ++r) put(0);
    }
}

// Rows rb ... rb + n - 1 of a glyph (n <= 16), zero beyond them; a code
// outside the font is all zero.
inline __m128i glyph_rows(const std::uint8_t *g, int rb, int n) {
    if (!g) return _mm_setzero_si128();
    if (n == 16) return _mm_loadu_si128(reinterpret_cast<const __m128i *>(g + rb));
    alignas(16) std::uint8_t rows[16] = {};
    std::memcpy(rows, g + rb, static_cast<std::size_t>(n));
    return _mm_load_si128(reinterpret_cast<const __m128i *>(rows));
}

// Byte b of vector v goes to byte v of vector b: four rounds of
// interleaving, each rotating the bits of (v, b) by one place.
inline void transpose16(__m128i v[16]) {
    for (int round = 0; round < 4; ++round) {
        __m128i o[16];
        for (int i = 0; i < 8; ++i) {
            o[2 * i] = _mm_unpacklo_epi8(v[i], v[i + 8]);
            o[2 * i + 1] = _mm_unpackhi_epi8(v[i], v[i + 8]);
        }
        std::copy(o, o + 16, v);
    }
}

// Hands each row of the first `blocks` sixteen-cell blocks to put_row, as
// the row's first pixel and one vector holding that row of all sixteen
// glyphs.
template <class PutRow>
[[gnu::always_inline]] inline void for_each_block_row(const Target &t, int blocks,
                                                      const PutRow &put_row) {
    const std::ptrdiff_t stride = t.stride;
    for (int b = 0; b < blocks; ++b)
        for (int rb = 0; rb < t.rows; rb += 16) {
            const int n = std::min(16, t.rows - rb);
            __m128i v[16];
            for (int i = 0; i < 16; ++i)
                v[i] = glyph_rows(glyph(*t.font, t.codes[16 * b + i]), rb, n);
            transpose16(v);
            std::uint8_t *line = t.origin + 128 * static_cast<std::ptrdiff_t>(b) + rb * stride;
            for (int r = 0; r < n; ++r, line += stride) put_row(line, v[r]);
        }
}

// Pixel j of a cell tests bit 7 - j of its glyph byte.
constexpr long long kPixelBits = 0x0102040810204080ll;

// A row of sixteen cells as eight 16-byte stores of two cells each, their
// glyph bytes spread by interleaving; x ^ (m & (x ^ y)) picks y where the
// mask m is set and x elsewhere.
template <Blend B> struct Sse2Row {
    __m128i fg, bg, fg_bg, bits;

    explicit Sse2Row(const Target &t)
        : fg(_mm_set1_epi64x(static_cast<long long>(t.fg))),
          bg(_mm_set1_epi64x(static_cast<long long>(t.bg))), fg_bg(_mm_xor_si128(fg, bg)),
          bits(_mm_set1_epi64x(kPixelBits)) {}

    void put(std::uint8_t *at, __m128i spread) const {
        const __m128i m = _mm_cmpeq_epi8(_mm_and_si128(spread, bits), bits);
        auto *to = reinterpret_cast<__m128i *>(at);
        __m128i out;
        if constexpr (B == Blend::opaque) {
            out = _mm_xor_si128(bg, _mm_and_si128(m, fg_bg));
        } else {
            const __m128i p = _mm_loadu_si128(to);
            if constexpr (B == Blend::foreground)
                out = _mm_xor_si128(p, _mm_and_si128(m, _mm_xor_si128(p, fg)));
            else
                out = _mm_xor_si128(bg, _mm_and_si128(m, _mm_xor_si128(p, bg)));
        }
        _mm_storeu_si128(to, out);
    }

    static void blocks(const Target &t, int n) { for_each_block_row(t, n, Sse2Row(t)); }

    void operator()(std::uint8_t *line, __m128i row) const {
        const __m128i halves[2] = {_mm_unpacklo_epi8(row, row), _mm_unpackhi_epi8(row, row)};
        for (int h = 0; h < 2; ++h) {
            const __m128i quads[2] = {_mm_unpacklo_epi16(halves[h], halves[h]),
                                      _mm_unpackhi_epi16(halves[h], halves[h])};
            for (int q = 0; q < 2; ++q) {
                std::uint8_t *at = line + 64 * h + 32 * q;
                put(at, _mm_unpacklo_epi32(quads[q], quads[q]));
                put(at + 16, _mm_unpackhi_epi32(quads[q], quads[q]));
            }
        }
    }
};

// A row of sixteen cells as four 32-byte stores: quarter k holds cells 4k
// and 4k + 1 in its low half, 4k + 2 and 4k + 3 in its high half, each glyph
// byte repeated eight times by a shuffle.
template <Blend B> struct Avx2Row {
    __m256i fg, bg, bits, quarter[4];

    [[gnu::target("avx2")]] explicit Avx2Row(const Target &t)
        : fg(_mm256_set1_epi64x(static_cast<long long>(t.fg))),
          bg(_mm256_set1_epi64x(static_cast<long long>(t.bg))),
          bits(_mm256_set1_epi64x(kPixelBits)) {
        constexpr long long spread = 0x0101010101010101ll;
        for (int k = 0; k < 4; ++k)
            quarter[k] = _mm256_set_epi64x((4 * k + 3) * spread, (4 * k + 2) * spread,
                                           (4 * k + 1) * spread, 4 * k * spread);
    }

    [[gnu::target("avx2")]] static void blocks(const Target &t, int n) {
        for_each_block_row(t, n, Avx2Row(t));
    }

    [[gnu::target("avx2")]] void operator()(std::uint8_t *line, __m128i v) const {
        const __m256i row = _mm256_broadcastsi128_si256(v);
        for (int k = 0; k < 4; ++k) {
            auto *at = reinterpret_cast<__m256i *>(line + 32 * k);
            const __m256i set = _mm256_and_si256(_mm256_shuffle_epi8(row, quarter[k]), bits);
            const __m256i m = _mm256_cmpeq_epi8(set, bits);
            __m256i out;
            if constexpr (B == Blend::opaque)
                out = _mm256_blendv_epi8(bg, fg, m);
            else if constexpr (B == Blend::foreground)
                out = _mm256_blendv_epi8(_mm256_loadu_si256(at), fg, m);
            else
                out = _mm256_blendv_epi8(bg, _mm256_loadu_si256(at), m);
            _mm256_storeu_si256(at, out);
        }
    }
};

// A row of sixteen cells as two 64-byte stores: half k holds cells 8k to
// 8k + 7, each glyph byte repeated eight times by a shuffle, and the bit
// test gives a mask register that picks between the colours directly.
template <Blend B> struct Avx512Row {
    __m512i fg, bg, bits, half[2];

    [[gnu::target("avx512bw")]] explicit Avx512Row(const Target &t)
        : fg(_mm512_set1_epi64(static_cast<long long>(t.fg))),
          bg(_mm512_set1_epi64(static_cast<long long>(t.bg))), bits(_mm512_set1_epi64(kPixelBits)) {
        constexpr long long spread = 0x0101010101010101ll;
        // A shuffle stays within each 16-byte lane, and every lane holds the
        // whole row: lane j takes cells 8k + 2j and 8k + 2j + 1.
        for (int k = 0; k < 2; ++k)
            half[k] =
                _mm512_set_epi64((8 * k + 7) * spread, (8 * k + 6) * spread, (8 * k + 5) * spread,
                                 (8 * k + 4) * spread, (8 * k + 3) * spread, (8 * k + 2) * spread,
                                 (8 * k + 1) * spread, 8 * k * spread);
    }

    [[gnu::target("avx512bw")]] static void blocks(const Target &t, int n) {
        for_each_block_row(t, n, Avx512Row(t));
    }

    [[gnu::target("avx512bw")]] void operator()(std::uint8_t *line, __m128i v) const {
        const __m512i row = _mm512_maskz_broadcast_i32x4(0xFFFF, v);
        for (int k = 0; k < 2; ++k) {
            void *at = line + 64 * k;
            const __mmask64 m = _mm512_test_epi8_mask(_mm512_shuffle_epi8(row, half[k]), bits);
            __m512i out;
            if constexpr (B == Blend::opaque)
                out = _mm512_mask_blend_epi8(m, bg, fg);
            else if constexpr (B == Blend::foreground)
                out = _mm512_mask_blend_epi8(m, _mm512_loadu_si512(at), fg);
            else
                out = _mm512_mask_blend_epi8(m, bg, _mm512_loadu_si512(at));
            _mm512_storeu_si512(at, out);
        }
    }
};

// A run: its whole sixteens of cells by a version's rows, the rest cell by
// cell.
template <template <Blend> class Row> void draw_run(const TextRun &run) {
    const Target t = target_of(run);
    const int blocks = run.cells / 16;
    with_blend(t.blend, [&](auto b) {
        Row<decltype(b)::value>::blocks(t, blocks);
        cells_bytewise<decltype(b)::value>(t, 16 * blocks, run.cells);
    });
}

} // namespace

void draw_text_run8_sse2(const TextRun &run) {
    draw_run<Sse2Row>(run);
}

void draw_text_run8_avx2(const TextRun &run) {
    draw_run<Avx2Row>(run);
}

void draw_text_run8_avx512(const TextRun &run) {
    draw_run<Avx512Row>(run);
}

namespace {

// The widest version this processor can run, chosen at the first string.
TextRunFunction chosen_version() {
    if (__builtin_cpu_supports("avx512bw")) return draw_text_run8_avx512;
    if (__builtin_cpu_supports("avx2")) return draw_text_run8_avx2;
    return draw_text_run8_sse2;
}

} // namespace

TextRunFunction text_run_function(const GrFrameDriver &drv, GrColor fg, GrColor bg) {
    if (drv.drawbitmap != _GrFrameDriverRAM8.drawbitmap) return nullptr;
    const Rule<std::uint8_t> f = pen8(fg), b = pen8(bg);
    const bool fon = !idle8(f), bon = !idle8(b);
    if (!fon && !bon) return nullptr;
    if ((fon && !f.plain_store()) || (bon && !b.plain_store())) return nullptr;
    static const TextRunFunction version = chosen_version();
    return version;
}

} // namespace rir::fdrv
