#include "halvorn/network/date_time.h"

#include <cstdio>
#include <ctime>

namespace Halvorn::Network {
namespace {
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z as milliseconds since the epoch.
constexpr std::int64_t kFirstMillisecond = -62135596800000LL;
constexpr std::int64_t kLastMillisecond = 253402300799999LL;
// A zone is never more than a day away from UTC, so the local date of a moment within these
// bounds, shifted by its offset, may still leave the years 1 to 9999; that is checked after.
}  // namespace

std::optional<DateTime> DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    if (milliseconds < kFirstMillisecond || milliseconds > kLastMillisecond) return std::nullopt;
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return std::nullopt;
    DateTime out;
    out.year = local.tm_year + 1900;
    if (out.year < 1 || out.year > 9999) return std::nullopt;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.millisecond = static_cast<std::int32_t>(rest);
    out.utcOffsetMinutes = static_cast<std::int32_t>(local.tm_gmtoff / 60);
    return out;
}

std::string DateTime::ToString() const {
    const std::int32_t offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d %c%02d:%02d", year, month, day, hour, minute,
                  second, millisecond, utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

}  // namespace Halvorn::Network
