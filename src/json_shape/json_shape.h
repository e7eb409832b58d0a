#pragma once
// The shape of a JSON text, read before the text is parsed: how deep its arrays and objects nest
// and how many values they hold. The game's JSON reading and the local gateway both refuse a text
// by it, before the parser has built anything: the parser copes with any depth, but what walks a
// value afterwards recurses, and a few megabytes of brackets parse into hundreds of megabytes.
#include <cstddef>
#include <string_view>

namespace json_shape {

class Scan {
public:
    // Counting stops once the nesting passes depthLimit: the text is refused whatever follows.
    explicit Scan(int depthLimit) : depthLimit(depthLimit) {}

    // Takes the next piece of the text; a text may be cut into pieces anywhere, also inside a
    // string or an escape. Counts only brackets, braces and commas outside strings.
    void Feed(std::string_view piece);

    // The deepest nesting so far (more than depthLimit once it was passed).
    int Deepest() const { return deepest; }
    // Arrays and objects opened, plus the commas between their members: a bound on the values a
    // parse of the text would make, less one.
    std::size_t Values() const { return values; }

private:
    int depthLimit;
    int depth = 0;
    int deepest = 0;
    std::size_t values = 0;
    bool inString = false;
    bool escaped = false;
};

}  // namespace json_shape
