/*
 * Key codes of the keys that type no character: the cursor block and the
 * function keys as 256 + their PC scan code, one table per modifier (Alt
 * before Ctrl before Shift), and the Alt+letter and Alt+digit codes. A key
 * that is in no table, or whose entry is 0, gives no key press of its own.
 */
#include "w32.h"

#include <cstddef>

using namespace rir::win;

namespace {

// Pairs a Windows virtual-key code with the key code reported for it.
struct KeyEntry {
    std::uint32_t vk;
    std::uint16_t key;
};

using KeyTable = KeyEntry[22];

// The table used when no modifier bit is set. All four tables list the same 22 keys in the same
// order, so only the key column differs between them; `VK_F1 + n` relies on the function-key
// virtual codes being consecutive.
constexpr KeyTable stdkeys = {
    {VK_PRIOR, 0x149},   {VK_NEXT, 0x151},    {VK_END, 0x14F},    {VK_HOME, 0x147},
    {VK_LEFT, 0x14B},    {VK_UP, 0x148},      {VK_RIGHT, 0x14D},  {VK_DOWN, 0x150},
    {VK_INSERT, 0x152},  {VK_DELETE, 0x153},  {VK_F1, 0x13B},     {VK_F1 + 1, 0x13C},
    {VK_F1 + 2, 0x13D},  {VK_F1 + 3, 0x13E},  {VK_F1 + 4, 0x13F}, {VK_F1 + 5, 0x140},
    {VK_F1 + 6, 0x141},  {VK_F1 + 7, 0x142},  {VK_F1 + 8, 0x143}, {VK_F1 + 9, 0x144},
    {VK_F1 + 10, 0x185}, {VK_F1 + 11, 0x186},
};

constexpr KeyTable shiftstdkeys = {
    {VK_PRIOR, 0x1BA},   {VK_NEXT, 0x1BB},    {VK_END, 0x1B9},    {VK_HOME, 0x1B8},
    {VK_LEFT, 0x1CB},    {VK_UP, 0x1C8},      {VK_RIGHT, 0x1CA},  {VK_DOWN, 0x1C9},
    {VK_INSERT, 0x1B7},  {VK_DELETE, 0},      {VK_F1, 0x154},     {VK_F1 + 1, 0x155},
    {VK_F1 + 2, 0x156},  {VK_F1 + 3, 0x157},  {VK_F1 + 4, 0x158}, {VK_F1 + 5, 0x159},
    {VK_F1 + 6, 0x15A},  {VK_F1 + 7, 0x15B},  {VK_F1 + 8, 0x15C}, {VK_F1 + 9, 0x15D},
    {VK_F1 + 10, 0x187}, {VK_F1 + 11, 0x188},
};

constexpr KeyTable controlstdkeys = {
    {VK_PRIOR, 0x184},   {VK_NEXT, 0x176},    {VK_END, 0x175},    {VK_HOME, 0x177},
    {VK_LEFT, 0x173},    {VK_UP, 0x18D},      {VK_RIGHT, 0x174},  {VK_DOWN, 0x191},
    {VK_INSERT, 0x192},  {VK_DELETE, 0x193},  {VK_F1, 0x15E},     {VK_F1 + 1, 0x15F},
    {VK_F1 + 2, 0x160},  {VK_F1 + 3, 0x161},  {VK_F1 + 4, 0x162}, {VK_F1 + 5, 0x163},
    {VK_F1 + 6, 0x164},  {VK_F1 + 7, 0x165},  {VK_F1 + 8, 0x166}, {VK_F1 + 9, 0x167},
    {VK_F1 + 10, 0x189}, {VK_F1 + 11, 0x18A},
};

constexpr KeyTable altstdkeys = {
    {VK_PRIOR, 0x1C6},   {VK_NEXT, 0x1C7},    {VK_END, 0x1C5},    {VK_HOME, 0x1C4},
    {VK_LEFT, 0x1BD},    {VK_UP, 0x1BC},      {VK_RIGHT, 0x1C0},  {VK_DOWN, 0x1C1},
    {VK_INSERT, 0x1C2},  {VK_DELETE, 0x1C3},  {VK_F1, 0x168},     {VK_F1 + 1, 0x169},
    {VK_F1 + 2, 0x16A},  {VK_F1 + 3, 0x16B},  {VK_F1 + 4, 0x16C}, {VK_F1 + 5, 0x16D},
    {VK_F1 + 6, 0x16E},  {VK_F1 + 7, 0x16F},  {VK_F1 + 8, 0x170}, {VK_F1 + 9, 0x171},
    {VK_F1 + 10, 0x18B}, {VK_F1 + 11, 0x18C},
};

// Indexed by the letter's place in the alphabet, 'a' at 0; alt_char_code folds upper case onto the
// same entries.
constexpr std::uint16_t altletters[26] = {
    0x11E, 0x130, 0x12E, 0x120, 0x112, 0x121, 0x122, 0x123, 0x117, 0x124, 0x125, 0x126, 0x132,
    0x131, 0x118, 0x119, 0x110, 0x113, 0x11F, 0x114, 0x116, 0x12F, 0x111, 0x12D, 0x115, 0x12C,
};

// Indexed by the digit's value, '0' first.
constexpr std::uint16_t altnumbers[10] = {
    0x181, 0x178, 0x179, 0x17A, 0x17B, 0x17C, 0x17D, 0x17E, 0x17F, 0x180,
};

// Only the highest-ranked modifier picks the table: Ctrl with Shift gives controlstdkeys, and Alt
// with Ctrl gives altstdkeys.
const KeyTable &table_for(int kbstat) {
    if (kbstat & KB_ALT) return altstdkeys;
    if (kbstat & KB_CTRL) return controlstdkeys;
    if (kbstat & KB_SHIFT) return shiftstdkeys;
    return stdkeys;
}

} // namespace

namespace rir::win {

// A linear scan of the 22 entries of the chosen table. A key missing from the table and the
// Shift+Delete entry both give 0, so a caller cannot tell the two apart.
std::uint16_t extended_key_code(std::uint32_t vk, int kbstat) {
    for (const KeyEntry &e : table_for(kbstat))
        if (e.vk == vk) return e.key;
    return 0;
}

// `ch` is the character code carried by the window record. For example, 'q' or 'Q' gives
// altletters[16] and '7' gives altnumbers[7]; any other value, including one above 255, gives 0.
std::uint16_t alt_char_code(std::uint64_t ch) {
    if (ch >= 'a' && ch <= 'z') return altletters[ch - 'a'];
    if (ch >= 'A' && ch <= 'Z') return altletters[ch - 'A'];
    if (ch >= '0' && ch <= '9') return altnumbers[ch - '0'];
    return 0;
}

} // namespace rir::win
