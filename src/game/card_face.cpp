#include "game/card_face.h"

#include <algorithm>
#include <cstdint>

namespace {

// FNV-1a over the name's bytes: the same on every platform and in every run.
uint32_t NameHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

int ShippedIndex(const std::string& group) {
    const std::vector<std::string>& shipped = GeneratedFaceGroups();
    const auto found = std::find(shipped.begin(), shipped.end(), group);
    return found == shipped.end() ? -1 : int(found - shipped.begin());
}

}  // namespace

const std::vector<std::string>& GeneratedFaceGroups() {
    static const std::vector<std::string> groups{
        "Politika", "Svět", "Sport", "Kultura", "Věda a technika", "Každodenní život", "Války a odboj", "Katastrofy",
    };
    return groups;
}

int GeneratedFaceIndex(const std::string& group, const std::vector<std::string>& deckGroups) {
    const int count = int(GeneratedFaceGroups().size());
    if (const int shipped = ShippedIndex(group); shipped >= 0) return shipped;
    std::vector<bool> taken(size_t(count), false);
    for (const std::string& other : deckGroups)
        if (const int shipped = ShippedIndex(other); shipped >= 0) taken[size_t(shipped)] = true;
    // The deck's other groups, in its order, each take the first free face from their hash on;
    // `group` itself among them (or after them, when the deck does not name it).
    std::vector<std::string> order;
    for (const std::string& other : deckGroups)
        if (ShippedIndex(other) < 0 && std::find(order.begin(), order.end(), other) == order.end())
            order.push_back(other);
    if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
    for (const std::string& other : order) {
        int face = int(NameHash(other) % uint32_t(count));
        if (std::find(taken.begin(), taken.end(), false) != taken.end())
            while (taken[size_t(face)]) face = (face + 1) % count;
        taken[size_t(face)] = true;
        if (other == group) return face;
    }
    return 0;
}

std::string GeneratedFaceAsset(int index) { return "art/faces/face_" + std::to_string(index); }
