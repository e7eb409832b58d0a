#include "engine/clipboard.h"

#include <utility>

namespace engine {
namespace {
Clipboard::Writer& TheWriter() {
    static Clipboard::Writer writer;
    return writer;
}
}  // namespace

void Clipboard::SetWriter(Writer writer) { TheWriter() = std::move(writer); }

bool Clipboard::Available() { return static_cast<bool>(TheWriter()); }

bool Clipboard::Write(const std::string& text) {
    const Writer& writer = TheWriter();
    return writer && writer(text);
}

}  // namespace engine
