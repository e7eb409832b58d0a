/*
 * Reads the frame that all answers share and leaves each data record to the callback. Checks go
 * from the outside in, and the first part of the wrong kind ends the reading with JsonReadError.
 */
#include "halvorn/network/envelope.h"

#include <string>
#include <tuple>
#include <vector>

namespace Halvorn::Network::detail {
namespace {

// A header of an answer: kept, never looked into.
struct AnswerHeader {
    static constexpr auto Fields() { return std::tuple<>(); }
};

}  // namespace

EnvelopeShape ReadEnvelope(const std::string& text, const EnvelopeDataReader& readData) {
    // Without the parser's words, which quote the text; too deep a text is refused before parsing.
    const auto json = engine::ParseJson(text);
    if (!json) throw JsonReadError("the text is not JSON");
    if (!json->is_object()) throw JsonReadError("the record is not an object");

    EnvelopeShape shape;
    if (const auto version = json->find("version"); version != json->end()) Read(*version, shape.version, "version");
    if (const auto headers = json->find("headers"); headers != json->end()) {
        std::vector<AnswerHeader> read;
        Read(*headers, read, "headers");
        shape.headers = read.size();
    }
    const auto bodies = json->find("bodies");
    // Missing or null bodies are accepted with a count of 0; it is FirstData that turns the lack
    // of a body into an error.
    if (bodies == json->end() || bodies->is_null()) return shape;
    if (!bodies->is_array()) throw JsonReadError("bodies is not a list");
    shape.bodies = bodies->size();
    for (size_t i = 0; i < bodies->size(); ++i) {
        const OrderedJson& body = (*bodies)[i];
        const std::string where = "bodies[" + std::to_string(i) + "]";
        // A null body is passed over but still counted, so later ones keep their index. For [null,
        // {"data": [x]}] the count is 2 and x is handed over with index 1 as "bodies[1].data[0]".
        if (body.is_null()) continue;
        if (!body.is_object()) throw JsonReadError(where + " is not an object");
        const auto data = body.find("data");
        if (data == body.end() || data->is_null()) continue;
        if (!data->is_array()) throw JsonReadError(where + ".data is not a list");
        for (size_t j = 0; j < data->size(); ++j) readData(i, (*data)[j], where + ".data[" + std::to_string(j) + "]");
    }
    return shape;
}

}  // namespace Halvorn::Network::detail
