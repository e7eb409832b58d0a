#include "gateway/login_guard.h"

#include "gateway/secrets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Gateway {

namespace {

// Names come from the request and may be long; their digest keeps every entry the same small size.
std::string NameKey(const std::string& name) {
    TokenDigest digest = DigestOf(name);
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace

LoginGuard::LoginGuard(const LoginGuardSettings& settings)
    : settings_(settings),
      names_(settings.freeFailuresPerName, settings.drainPerNameMs, settings.maxEntries),
      addresses_(settings.freeFailuresPerAddress, settings.drainPerAddressMs, settings.maxEntries) {}

bool LoginGuard::Allows(const std::string& name, const std::string& address, std::int64_t now) {
    if (settings_.baseDelayMs <= 0) return true;
    return !names_.Blocked(NameKey(name), now) && !addresses_.Blocked(address, now);
}

void LoginGuard::Failed(const std::string& name, const std::string& address, std::int64_t now) {
    if (settings_.baseDelayMs <= 0) return;
    names_.Fail(NameKey(name), now, settings_.baseDelayMs, settings_.maxDelayMs);
    addresses_.Fail(address, now, settings_.baseDelayMs, settings_.maxDelayMs);
}

void LoginGuard::Succeeded(const std::string& name) { names_.Forget(NameKey(name)); }

void LoginGuard::Table::Drain(Bucket& bucket, std::int64_t now) const {
    if (now > bucket.updated) {
        double drained =
            static_cast<double>(now - bucket.updated) / static_cast<double>(std::max<std::int64_t>(drainMs_, 1));
        bucket.level = std::max(0.0, bucket.level - drained);
        bucket.updated = now;
    }
}

bool LoginGuard::Table::Blocked(const std::string& key, std::int64_t now) {
    auto found = buckets_.find(key);
    return found != buckets_.end() && now < found->second.blockedUntil;
}

void LoginGuard::Table::Fail(const std::string& key, std::int64_t now, std::int64_t baseDelayMs,
                             std::int64_t maxDelayMs) {
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        MakeRoom(now);
        found = buckets_.emplace(key, Bucket{0, now, 0}).first;
    }
    Bucket& bucket = found->second;
    Drain(bucket, now);
    bucket.level += 1;
    double excess = bucket.level - freeFailures_;
    if (excess <= 0) return;
    // The first failure past the free ones waits the base delay, each further one twice as long.
    int doublings = std::min(static_cast<int>(std::ceil(excess)) - 1, 40);
    double delay =
        std::min(static_cast<double>(baseDelayMs) * std::ldexp(1.0, doublings), static_cast<double>(maxDelayMs));
    bucket.blockedUntil = std::max(bucket.blockedUntil, now + static_cast<std::int64_t>(delay));
}

void LoginGuard::Table::MakeRoom(std::int64_t now) {
    if (buckets_.size() < maxEntries_) return;
    // Drained, unblocked entries hold nothing worth keeping.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Drain(it->second, now);
        it = it->second.level <= 0 && now >= it->second.blockedUntil ? buckets_.erase(it) : std::next(it);
    }
    if (buckets_.size() < maxEntries_) return;
    // Still full: the entry that would unblock soonest and holds the fewest failures goes.
    auto weakest = std::min_element(buckets_.begin(), buckets_.end(), [](const auto& a, const auto& b) {
        if (a.second.blockedUntil != b.second.blockedUntil) return a.second.blockedUntil < b.second.blockedUntil;
        return a.second.level < b.second.level;
    });
    buckets_.erase(weakest);
}

}  // namespace Gateway
