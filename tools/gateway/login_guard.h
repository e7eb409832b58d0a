#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Gateway {

// How hard guessing passwords is made. Failures fill a bucket per login name and one per client
// address, which drain with time; once a bucket holds more than its free failures, logins for that
// name (or from that address) are refused for a while, the wait doubling with each further failure.
struct LoginGuardSettings {
    // The first wait once the free failures are used up; 0 turns the guard off.
    std::int64_t baseDelayMs = 1000;
    // No wait is longer: a child who forgot the password must not be shut out for long.
    std::int64_t maxDelayMs = 60 * 1000;
    int freeFailuresPerName = 5;
    // A class signs in from one school address, thirty children with a typo or three each.
    int freeFailuresPerAddress = 100;
    // The time in which a bucket drains by one failure: the lasting guess rate it lets through.
    std::int64_t drainPerNameMs = 60 * 1000;
    std::int64_t drainPerAddressMs = 10 * 1000;
    // Per bucket table; past it the emptiest entries go first, so memory stays bounded.
    std::size_t maxEntries = 10000;
};

// Not thread-safe: the service calls it under its own lock.
class LoginGuard {
public:
    explicit LoginGuard(const LoginGuardSettings& settings);

    // Whether a login for this name from this address may be checked now. A refused one costs no
    // password check and is not counted: its answer is the plain failure.
    bool Allows(const std::string& name, const std::string& address, std::int64_t now);
    void Failed(const std::string& name, const std::string& address, std::int64_t now);
    // The name's slate is wiped; the address keeps its count, which only time drains.
    void Succeeded(const std::string& name);

    std::size_t Entries() const { return names_.Size() + addresses_.Size(); }

private:
    struct Bucket {
        double level = 0;
        std::int64_t updated = 0;
        std::int64_t blockedUntil = 0;
    };

    class Table {
    public:
        Table(int freeFailures, std::int64_t drainMs, std::size_t maxEntries)
            : freeFailures_(freeFailures), drainMs_(drainMs), maxEntries_(maxEntries) {}
        bool Blocked(const std::string& key, std::int64_t now);
        void Fail(const std::string& key, std::int64_t now, std::int64_t baseDelayMs, std::int64_t maxDelayMs);
        void Forget(const std::string& key) { buckets_.erase(key); }
        std::size_t Size() const { return buckets_.size(); }

    private:
        void Drain(Bucket& bucket, std::int64_t now) const;
        void MakeRoom(std::int64_t now);

        int freeFailures_;
        std::int64_t drainMs_;
        std::size_t maxEntries_;
        std::unordered_map<std::string, Bucket> buckets_;
    };

    LoginGuardSettings settings_;
    Table names_;
    Table addresses_;
};

}  // namespace Gateway
