/*
 * The date and time calls of dos.h, read from the system clock in local
 * time. The setting calls change nothing: a program does not get to set the
 * machine's clock, so they fail as the classic calls failed, silently for
 * setdate and settime (which return nothing) and with a nonzero result for
 * the _dos_ forms.
 */
#include "dos.h"

#include <cerrno>
#include <ctime>
#include <sys/time.h>

namespace {

struct Now {
    std::tm local;
    int hundredths;
};

Now now() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    Now n{};
    const std::time_t seconds = tv.tv_sec;
    localtime_r(&seconds, &n.local);
    n.hundredths = static_cast<int>(tv.tv_usec / 10000);
    return n;
}

void put_date(const std::tm &t, struct date *d) {
    d->da_year = t.tm_year + 1900;
    d->da_mon = static_cast<char>(t.tm_mon + 1);
    d->da_day = static_cast<char>(t.tm_mday);
}

void put_time(const std::tm &t, int hundredths, struct time *tt) {
    tt->ti_hour = static_cast<unsigned char>(t.tm_hour);
    tt->ti_min = static_cast<unsigned char>(t.tm_min);
    tt->ti_sec = static_cast<unsigned char>(t.tm_sec);
    tt->ti_hund = static_cast<unsigned char>(hundredths);
}

} // namespace

extern "C" {

void __rir_getdate(struct date *datep) {
    put_date(now().local, datep);
}

void gettime(struct time *timep) {
    const Now n = now();
    put_time(n.local, n.hundredths, timep);
}

void setdate(struct date *) {}

void settime(struct time *) {}

long dostounix(struct date *d, struct time *t) {
    std::tm tm{};
    tm.tm_year = d->da_year - 1900;
    tm.tm_mon = d->da_mon - 1;
    tm.tm_mday = d->da_day;
    tm.tm_hour = t->ti_hour;
    tm.tm_min = t->ti_min;
    tm.tm_sec = t->ti_sec;
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

void unixtodos(long time, struct date *d, struct time *t) {
    const std::time_t seconds = time;
    std::tm tm{};
    localtime_r(&seconds, &tm);
    put_date(tm, d);
    put_time(tm, 0, t);
}

void _dos_getdate(struct dosdate_t *datep) {
    const std::tm t = now().local;
    datep->year = static_cast<unsigned>(t.tm_year + 1900);
    datep->month = static_cast<unsigned char>(t.tm_mon + 1);
    datep->day = static_cast<unsigned char>(t.tm_mday);
    datep->dayofweek = static_cast<unsigned char>(t.tm_wday);
}

void _dos_gettime(struct dostime_t *timep) {
    const Now n = now();
    timep->hour = static_cast<unsigned char>(n.local.tm_hour);
    timep->minute = static_cast<unsigned char>(n.local.tm_min);
    timep->second = static_cast<unsigned char>(n.local.tm_sec);
    timep->hsecond = static_cast<unsigned char>(n.hundredths);
}

unsigned _dos_setdate(struct dosdate_t *) {
    errno = EPERM;
    return EPERM;
}

unsigned _dos_settime(struct dostime_t *) {
    errno = EPERM;
    return EPERM;
}

} // extern "C"
