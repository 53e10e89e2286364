/*
 * The date and time services of interrupt 0x21, from the system clock in
 * local time.
 */
#include "dosservices.h"

#include <chrono>
#include <ctime>

// Answers the get-date (0x2A) and get-time (0x2C) functions of interrupt 0x21 from one reading of
// the system clock in local time, returning false for any other AH. A date fills CX with the year,
// DH the month, DL the day and AL the weekday (0 is Sunday). A time fills CH, CL and DH with
// hours, minutes and seconds, and DL with hundredths from the same reading, so a clock at 1234 ms
// past the epoch's second gives 234 / 10 = 23.
bool bgi::clock_service(REGS &r) {
    if (r.h.ah != 0x2A && r.h.ah != 0x2C) return false;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    if (r.h.ah == 0x2A) {
        r.x.cx = static_cast<unsigned short>(local.tm_year + 1900);
        r.h.dh = static_cast<unsigned char>(local.tm_mon + 1);
        r.h.dl = static_cast<unsigned char>(local.tm_mday);
        r.h.al = static_cast<unsigned char>(local.tm_wday);
    } else {
        const auto hundredths =
            duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
        r.h.ch = static_cast<unsigned char>(local.tm_hour);
        r.h.cl = static_cast<unsigned char>(local.tm_min);
        r.h.dh = static_cast<unsigned char>(local.tm_sec);
        r.h.dl = static_cast<unsigned char>(hundredths);
    }
    return true;
}
