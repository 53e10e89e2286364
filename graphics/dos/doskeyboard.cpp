/*
 * The keyboard services of interrupt 0x16 and bioskey, on getch, kbhit and
 * the shift state, so that they share one stream of keys with conio.h. A
 * key with a character comes with the scan code of the key that types it
 * on a US keyboard (0 for a character no key types alone); a key without
 * one with getch's code. Peeking (function 1) cannot give the waiting key
 * without taking it from getch, so it only tells that one waits.
 */
#include "bios.h"
#include "conio.h"
#include "dosservices.h"
#include "rir.h"

#include <cctype>
#include <cstring>

unsigned char bgi::scan_code(int c) {
    static const char *const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                       "\\zxcvbnm,./"};
    static const unsigned char first[] = {0x02, 0x10, 0x1E, 0x2B};
    switch (c) {
    case 27:
        return 0x01;
    case '\b':
        return 0x0E;
    case '\t':
        return 0x0F;
    case '\r':
    case '\n':
        return 0x1C;
    case ' ':
        return 0x39;
    }
    static const char shifted[] = "!@#$%^&*()_+";
    if (const char *s = c > 0 ? std::strchr(shifted, c) : nullptr) c = "1234567890-="[s - shifted];
    c = std::tolower(static_cast<unsigned char>(c));
    for (int i = 0; i < 4; ++i)
        if (const char *at = c > 0 ? std::strchr(rows[i], c) : nullptr)
            return static_cast<unsigned char>(first[i] + (at - rows[i]));
    return 0;
}

namespace {

// Scan code in the high byte, character in the low one.
unsigned short read_key() {
    const int c = getch();
    if (c == 0) return static_cast<unsigned short>((getch() & 0xFF) << 8);
    return static_cast<unsigned short>(bgi::scan_code(c) << 8 | (c & 0xFF));
}

} // namespace

bool bgi::keyboard_service(REGS &r) {
    switch (r.h.ah) {
    case 0x00:
        r.x.ax = read_key();
        return true;
    case 0x01:
        if (kbhit()) {
            r.x.flags &= static_cast<unsigned short>(~zero_flag);
            r.x.ax = 0;
        } else {
            r.x.flags |= zero_flag;
        }
        return true;
    case 0x02:
        r.h.al = static_cast<unsigned char>(GrKeyStat());
        return true;
    default:
        return false;
    }
}

extern "C" int bioskey(int cmd) {
    if (cmd == 1) return kbhit();
    REGS r{};
    r.h.ah = static_cast<unsigned char>(cmd);
    return bgi::keyboard_service(r) ? (cmd == 2 ? r.h.al : r.x.ax) : 0;
}
