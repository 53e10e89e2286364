/*
 * Far pointers on a flat machine. The classic first megabyte (and the 64 KiB
 * above it that FFFF:FFFF reaches) is an array of this module, so MK_FP,
 * peek and poke of fixed addresses (the BIOS data area, screen memory) read
 * and write it and never fault; nothing outside the program sees it. The
 * BIOS data area is filled in when a program reaches for it.
 *
 * A pointer of the program's own is named by the 64 KiB window it lies in:
 * FP_SEG hands each window a segment from 0x1000 up, the first time it is
 * asked, and MK_FP of that segment gives the window back. Those segments
 * hide the array's own from then on; programs do not place anything at
 * fixed addresses there. Windows are never given back (there is room for
 * 36864 of them, 2.25 GiB); past that, FP_SEG gives 0xFFFF.
 */
#include "bios.h"
#include "dos.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr std::size_t low_size = 0x110000;
unsigned char low_memory[low_size];

constexpr unsigned first_window = 0x1000, last_window = 0xFFFE;

std::mutex windows_lock;
std::vector<std::uintptr_t> window_bases;

std::uintptr_t address(const volatile void *p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

bool in_low_memory(std::uintptr_t a) {
    return a >= address(low_memory) && a < address(low_memory) + low_size;
}

void put_word(std::size_t at, unsigned value) {
    low_memory[at] = static_cast<unsigned char>(value);
    low_memory[at + 1] = static_cast<unsigned char>(value >> 8);
}

void refresh_bios_data() {
    put_word(0x410, static_cast<unsigned>(biosequip()));
    put_word(0x413, static_cast<unsigned>(biosmemory()));
    low_memory[0x417] = static_cast<unsigned char>(bioskey(2));
    low_memory[0x449] = 3;
    put_word(0x44A, 80);
    const auto ticks = static_cast<unsigned long>(biostime(0, 0));
    put_word(0x46C, static_cast<unsigned>(ticks & 0xFFFF));
    put_word(0x46E, static_cast<unsigned>(ticks >> 16));
    low_memory[0x484] = 24;
}

unsigned char *resolve(unsigned segment, unsigned offset) {
    segment &= 0xFFFF;
    offset &= 0xFFFF;
    {
        std::lock_guard<std::mutex> hold(windows_lock);
        if (segment >= first_window && segment - first_window < window_bases.size())
            return reinterpret_cast<unsigned char *>(window_bases[segment - first_window] + offset);
    }
    const std::size_t linear = std::size_t{segment} * 16 + offset;
    if (linear >= 0x400 && linear < 0x500) refresh_bios_data();
    return low_memory + linear;
}

} // namespace

extern "C" {

void *__rir_mk_fp(unsigned segment, unsigned offset) {
    return resolve(segment, offset);
}

unsigned __rir_fp_seg(const volatile void *p) {
    const std::uintptr_t a = address(p);
    if (in_low_memory(a)) return static_cast<unsigned>((a - address(low_memory)) >> 4);
    const std::uintptr_t base = a & ~std::uintptr_t{0xFFFF};
    std::lock_guard<std::mutex> hold(windows_lock);
    for (std::size_t i = 0; i < window_bases.size(); ++i)
        if (window_bases[i] == base) return first_window + static_cast<unsigned>(i);
    if (first_window + window_bases.size() > last_window) return 0xFFFF;
    window_bases.push_back(base);
    return first_window + static_cast<unsigned>(window_bases.size() - 1);
}

unsigned __rir_fp_off(const volatile void *p) {
    const std::uintptr_t a = address(p);
    if (in_low_memory(a)) return static_cast<unsigned>((a - address(low_memory)) & 0xF);
    return static_cast<unsigned>(a & 0xFFFF);
}

int peek(unsigned segment, unsigned offset) {
    const unsigned char *at = resolve(segment, offset);
    return static_cast<short>(at[0] | at[1] << 8);
}

char peekb(unsigned segment, unsigned offset) {
    return static_cast<char>(*resolve(segment, offset));
}

void poke(unsigned segment, unsigned offset, int value) {
    unsigned char *at = resolve(segment, offset);
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void pokeb(unsigned segment, unsigned offset, char value) {
    *resolve(segment, offset) = static_cast<unsigned char>(value);
}

} // extern "C"
