// The date and time calls of dos.h against the C library's clock and
// calendar, and the setting calls that must leave the clock alone.
#include "dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

TEST(DosDate, TodayAndNowAreTheSystemClocks) {
    struct date d {};
    struct time t {};
    std::time_t before, after;
    // A second boundary between the reads would pair one second's date
    // with the next one's time: read again until both fall in one second.
    do {
        before = std::time(nullptr);
        getdate(&d);
        gettime(&t);
        after = std::time(nullptr);
    } while (before != after);
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(d.da_year, local.tm_year + 1900);
    EXPECT_EQ(d.da_mon, local.tm_mon + 1);
    EXPECT_EQ(d.da_day, local.tm_mday);
    EXPECT_EQ(t.ti_hour, local.tm_hour);
    EXPECT_EQ(t.ti_min, local.tm_min);
    EXPECT_EQ(t.ti_sec, local.tm_sec);
    EXPECT_LT(t.ti_hund, 100);
    EXPECT_EQ(dostounix(&d, &t), static_cast<long>(before));

    dosdate_t dd{};
    _dos_getdate(&dd);
    EXPECT_EQ(dd.year, static_cast<unsigned>(d.da_year));
    EXPECT_EQ(dd.dayofweek, local.tm_wday);
}

TEST(DosDate, UnixTimesConvertBothWaysInLocalTime) {
    for (const long when : {0L, 951782400L /* a leap day */, 1700000000L, 2147483647L}) {
        struct date d {};
        struct time t {};
        unixtodos(when, &d, &t);
        const std::time_t seconds = when;
        std::tm local{};
        localtime_r(&seconds, &local);
        EXPECT_EQ(d.da_year, local.tm_year + 1900) << when;
        EXPECT_EQ(d.da_mon, local.tm_mon + 1) << when;
        EXPECT_EQ(d.da_day, local.tm_mday) << when;
        EXPECT_EQ(t.ti_hour, local.tm_hour) << when;
        EXPECT_EQ(t.ti_min, local.tm_min) << when;
        EXPECT_EQ(t.ti_sec, local.tm_sec) << when;
        EXPECT_EQ(t.ti_hund, 0) << when;
        EXPECT_EQ(dostounix(&d, &t), when);
    }
}

TEST(DosDate, SettingTheClockChangesNothingAndTheDosFormsSaySo) {
    struct date d = {1990, 1, 1};
    struct time t = {0, 0, 0, 0};
    setdate(&d);
    settime(&t);
    struct date now {};
    getdate(&now);
    EXPECT_GT(now.da_year, 2000);

    dosdate_t dd{1, 1, 1990, 1};
    dostime_t dt{};
    errno = 0;
    EXPECT_NE(_dos_setdate(&dd), 0u);
    EXPECT_EQ(errno, EPERM);
    EXPECT_NE(_dos_settime(&dt), 0u);
}

} // namespace
