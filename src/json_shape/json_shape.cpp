#include "json_shape/json_shape.h"

namespace json_shape {

void Scan::Feed(std::string_view piece) {
    if (deepest > depthLimit) return;
    for (char c : piece) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                ++values;
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > depthLimit) return;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            case ',':
                ++values;
                break;
            default:
                break;
        }
    }
}

}  // namespace json_shape
