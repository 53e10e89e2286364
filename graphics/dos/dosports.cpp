/*
 * The I/O ports of dosports.h: the VGA status port from the clock and the
 * display's refresh rate, the keyboard's data port from the last key, and
 * the palette registers onto the colour table. The palette's index and
 * component state is the program's alone, as the one DAC was; the ports
 * are meant for the program thread.
 */
#include "dosports.h"

#include "bgistate.h"
#include "dosservices.h"

#include <chrono>
#include <cstdint>

namespace {

constexpr unsigned status_port = 0x3DA, keyboard_port = 0x60, palette_read_index = 0x3C7,
                   palette_write_index = 0x3C8, palette_data = 0x3C9;
constexpr int absent = 0xFF;
constexpr int retrace_bit = 0x08, display_blanked_bit = 0x01;
constexpr int headless_refresh_rate = 70;
// The part of each frame spent in vertical retrace: short, as on the card,
// yet long enough for a polling loop to see it however it is scheduled.
constexpr std::int64_t retrace_share = 16;

int vga_status() {
    const int rate = _GrWindowRefreshRate();
    const std::int64_t frame_ns = 1'000'000'000 / (rate > 0 ? rate : headless_refresh_rate);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    const bool retrace = now % frame_ns >= frame_ns - frame_ns / retrace_share;
    return retrace ? retrace_bit | display_blanked_bit : 0;
}

int keyboard_data() {
    const GrKeyType key = _GrLastKeyPressed();
    // An extended key's code carries its scan code in the low byte.
    return key > 0xFF ? key & 0xFF : bgi::scan_code(key);
}

// The palette registers: an entry index each for reading and writing, and
// the components (0 ... 63) gathered or handed out so far.
struct Dac {
    int write_index = 0, write_step = 0;
    int written[3] = {};
    int read_index = 0, read_step = 0;
};

Dac dac;

bool has_colour_table(int index) {
    return __gr_INIT && !GrColorInfo->rgb_mode &&
           index < static_cast<int>(GrColorInfo->color_count);
}

// setrgbpalette decides which registers the mode has; a port has no error
// to report, so a register it refuses leaves graphresult as it was.
void set_register(int index, const int rgb[3]) {
    if (!__gr_INIT || GrColorInfo->rgb_mode) return;
    const int result = __gr_Result;
    setrgbpalette(index, rgb[0], rgb[1], rgb[2]);
    __gr_Result = result;
}

// Components of 6 bits stretch to the colour table's 8, 63 becoming 255.
int widen(int component) {
    component &= 0x3F;
    return component << 2 | component >> 4;
}

void write_component(int value) {
    dac.written[dac.write_step] = widen(value);
    if (++dac.write_step < 3) return;
    dac.write_step = 0;
    set_register(dac.write_index, dac.written);
    dac.write_index = (dac.write_index + 1) & 0xFF;
}

int read_component() {
    int rgb[3] = {};
    if (has_colour_table(dac.read_index))
        GrQueryColor(static_cast<GrColor>(dac.read_index), &rgb[0], &rgb[1], &rgb[2]);
    const int value = (rgb[dac.read_step] >> 2) & 0x3F;
    if (++dac.read_step == 3) {
        dac.read_step = 0;
        dac.read_index = (dac.read_index + 1) & 0xFF;
    }
    return value;
}

int read_port(unsigned port) {
    switch (port) {
    case status_port:
        return vga_status();
    case keyboard_port:
        return keyboard_data();
    case palette_data:
        return read_component();
    default:
        return absent;
    }
}

void write_port(unsigned port, int value) {
    value &= 0xFF;
    switch (port) {
    case palette_write_index:
        dac.write_index = value;
        dac.write_step = 0;
        break;
    case palette_read_index:
        dac.read_index = value;
        dac.read_step = 0;
        break;
    case palette_data:
        write_component(value);
        break;
    default:
        break;
    }
}

unsigned port_of(int portid) {
    return static_cast<unsigned>(portid) & 0xFFFF;
}

} // namespace

extern "C" {

int inp(unsigned portid) {
    return read_port(portid & 0xFFFF);
}

unsigned inpw(unsigned portid) {
    return static_cast<unsigned>(inp(portid) | inp(portid + 1) << 8);
}

int inport(int portid) {
    return static_cast<int>(inpw(port_of(portid)));
}

unsigned char inportb(int portid) {
    return static_cast<unsigned char>(inp(port_of(portid)));
}

int outp(unsigned portid, int value) {
    write_port(portid & 0xFFFF, value);
    return value;
}

unsigned outpw(unsigned portid, unsigned value) {
    outp(portid, static_cast<int>(value & 0xFF));
    outp(portid + 1, static_cast<int>(value >> 8 & 0xFF));
    return value;
}

void outport(int portid, int value) {
    outpw(port_of(portid), static_cast<unsigned>(value));
}

void outportb(int portid, unsigned char value) {
    outp(port_of(portid), value);
}

} // extern "C"
