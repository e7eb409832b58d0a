// The server's clock as the device shows it: known moments, written out as their calendar dates
// in zones east, west and on UTC, across a change to summer time and at the ends of the years
// 1 to 9999.
#include "halvorn/network/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using Halvorn::Network::DateTime;

namespace {

// The device's time zone for one test, given as a POSIX rule so that no zone files are needed.
class Zone {
public:
    explicit Zone(const char* rule) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~Zone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

private:
    std::optional<std::string> old_;
};

constexpr const char* kUtc = "UTC0";
constexpr const char* kPrague = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

TEST(DateTime, KnownMomentsReadAsTheirLocalDatesAndOffsets) {
    struct Case {
        const char* zone;
        std::int64_t milliseconds;
        const char* shown;  // none: outside the years 1 to 9999 there
    } cases[] = {
        {kUtc, 0, "1970-01-01 00:00:00.000 +00:00"},
        {kUtc, -1, "1969-12-31 23:59:59.999 +00:00"},
        {kUtc, -1500, "1969-12-31 23:59:58.500 +00:00"},
        {kUtc, 951782400000, "2000-02-29 00:00:00.000 +00:00"},
        {kUtc, 1767225600123, "2026-01-01 00:00:00.123 +00:00"},
        {kPrague, 0, "1970-01-01 01:00:00.000 +01:00"},
        {kPrague, 1751371200000, "2025-07-01 14:00:00.000 +02:00"},
        // The last second of winter time and the first of summer time.
        {kPrague, 1743296399000, "2025-03-30 01:59:59.000 +01:00"},
        {kPrague, 1743296400000, "2025-03-30 03:00:00.000 +02:00"},
        {"XXX+5", 0, "1969-12-31 19:00:00.000 -05:00"},
        {"XXX-5:30", 0, "1970-01-01 05:30:00.000 +05:30"},
        // The ends of the years 1 to 9999, and a moment either side of them.
        {kUtc, -62135596800000, "0001-01-01 00:00:00.000 +00:00"},
        {kUtc, -62135596800001, nullptr},
        {kUtc, 253402300799999, "9999-12-31 23:59:59.999 +00:00"},
        {kUtc, 253402300800000, nullptr},
        // Within the bounds in UTC, but the local date is not.
        {"XXX+5", -62135596800000, nullptr},
        {kPrague, 253402300799999, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.milliseconds));
        const Zone zone(c.zone);
        const std::optional<DateTime> d = DateTime::FromUnixMilliseconds(c.milliseconds);
        if (!c.shown) {
            EXPECT_EQ(d, std::nullopt);
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->ToString(), c.shown);
    }
}

TEST(DateTime, EachFieldHoldsItsOwnPartOfTheDate) {
    const Zone zone(kPrague);
    const std::optional<DateTime> d = DateTime::FromUnixMilliseconds(1751371199876);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, (DateTime{.year = 2025,
                            .month = 7,
                            .day = 1,
                            .hour = 13,
                            .minute = 59,
                            .second = 59,
                            .millisecond = 876,
                            .utcOffsetMinutes = 120}));
}
