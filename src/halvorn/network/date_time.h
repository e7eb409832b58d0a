#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::Network {

// A moment as the device's clock shows it: the local calendar date and time of day, with the
// offset from UTC that the device's time zone (and its daylight-saving rule) gives at that moment.
struct DateTime {
    std::int32_t year = 1;
    std::int32_t month = 1;  // 1 to 12
    std::int32_t day = 1;    // 1 to 31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
    std::int32_t utcOffsetMinutes = 0;

    // The Unix epoch plus `milliseconds`, in local time; no value when the moment falls outside
    // the years 1 to 9999.
    static std::optional<DateTime> FromUnixMilliseconds(std::int64_t milliseconds);
    // "1970-01-01 01:00:00.000 +01:00"
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace Halvorn::Network
