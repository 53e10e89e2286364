/*
 * framememory.cpp - frames from anonymous mappings. A mapping of at least
 * kHugeWorthy bytes is placed on a huge-page boundary and rounded up to whole
 * huge pages, and the kernel is asked to back it with them: zeroing one huge
 * page in the kernel costs about as much as a dozen small-page faults, and a
 * 1280 x 1024 frame would take 320 of those. Smaller frames and systems
 * without huge pages get ordinary pages, still zero without a clearing pass.
 */
#include "framememory.h"

#include <cstdint>

#include <sys/mman.h>

namespace rir {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeWorthy = kHugePage / 32;
constexpr std::size_t kPage = 4096;

std::size_t round_up(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

std::size_t mapped_length(std::size_t bytes) {
    return bytes >= kHugeWorthy ? round_up(bytes, kHugePage) : round_up(bytes, kPage);
}

char *map(std::size_t length) {
    void *p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char *>(p);
}

// Maps one huge page more than needed and gives back the ends outside the
// aligned part.
char *map_huge_aligned(std::size_t length) {
    if (length > SIZE_MAX - kHugePage) return nullptr;
    char *raw = map(length + kHugePage);
    if (!raw) return nullptr;
    auto address = reinterpret_cast<std::uintptr_t>(raw);
    char *aligned = raw + (round_up(address, kHugePage) - address);
    if (aligned > raw) munmap(raw, static_cast<std::size_t>(aligned - raw));
    char *end = aligned + length, *raw_end = raw + length + kHugePage;
    if (raw_end > end) munmap(end, static_cast<std::size_t>(raw_end - end));
    // A refusal (no huge pages here) leaves ordinary pages, which serve.
    madvise(aligned, length, MADV_HUGEPAGE);
    return aligned;
}

} // namespace

char *map_zeroed_frame(std::size_t bytes) {
    if (bytes == 0 || bytes > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t length = mapped_length(bytes);
    return bytes >= kHugeWorthy ? map_huge_aligned(length) : map(length);
}

void unmap_frame(char *frame, std::size_t bytes) {
    if (frame) munmap(frame, mapped_length(bytes));
}

} // namespace rir
