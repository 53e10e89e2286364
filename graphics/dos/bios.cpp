/*
 * The BIOS calls other than the keyboard's: the timer's tick count, and the
 * equipment of a machine that has no serial port, printer or diskette, so
 * that those calls answer as for an absent device and touch nothing.
 */
#include "bios.h"

#include <chrono>
#include <ctime>

namespace {

constexpr int equipment =
    0x02 /* coprocessor */ | 0x04 /* pointing device */ | 0x20 /* 80 x 25 colour */;
constexpr int com_time_out = 0x8000;
constexpr int printer_time_out_and_error = 0x01 | 0x08;
constexpr int disk_not_ready = 0x80;

} // namespace

extern "C" {

long biostime(int cmd, long) {
    if (cmd != 0) return 0;
    using namespace std::chrono;
    const auto since_epoch = system_clock::now().time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(since_epoch).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    const double into_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                            duration_cast<microseconds>(since_epoch).count() % 1000000 / 1e6;
    // The timer ran at 1193180 / 65536 ticks a second.
    return static_cast<long>(into_day * 1193180.0 / 65536.0);
}

int biosequip(void) {
    return equipment;
}

int biosmemory(void) {
    return 640;
}

int bioscom(int, char, int) {
    return com_time_out;
}

int biosprint(int, int, int) {
    return printer_time_out_and_error;
}

int biosdisk(int, int, int, int, int, int, void *) {
    return disk_not_ready;
}

} // extern "C"
