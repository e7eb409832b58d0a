#pragma once
// The request and response envelopes every service call travels in, written once for all
// seventeen operations. An operation's record class derives from the envelope of its two data
// records and so has all eight records under their nested names, and the reader `Response`:
//
//   struct Token_GetStatus : Envelope<Records::Token_GetStatusRequest, Records::Token_GetStatusResponse> {
//       static std::string Request(const std::optional<std::string>& token);
//   };
//   Token_GetStatus::ServerResponse answer = Token_GetStatus::Response(text);
#include "halvorn/network/json_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Halvorn::Network {

namespace detail {

// What an answer envelope holds besides its data records, which are the same for every operation.
struct EnvelopeShape {
    std::int32_t version = 0;
    size_t headers = 0;
    size_t bodies = 0;
};

// The operation's reader of one data record, borrowed for one ReadEnvelope call. A plain function
// and a pointer rather than std::function: no allocation, and no table or type name per operation.
class EnvelopeDataReader {
public:
    template <class Read>
    explicit EnvelopeDataReader(Read& read)
        : read_(&read), call_([](void* f, size_t body, const OrderedJson& data, const std::string& where) {
              (*static_cast<Read*>(f))(body, data, where);
          }) {}
    void operator()(size_t body, const OrderedJson& data, const std::string& where) const {
        call_(read_, body, data, where);
    }

private:
    void* read_;
    void (*call_)(void*, size_t, const OrderedJson&, const std::string&);
};

// Reads an answer's text as the envelope, field by field as a record of version, headers and
// bodies is read, and hands each data record, in order, to `readData` with its body's index and
// its place for an error text ("bodies[0].data[1]"). Written once rather than per operation: only
// the data records differ. Throws JsonReadError where the text is not the envelope.
EnvelopeShape ReadEnvelope(const std::string& text, const EnvelopeDataReader& readData);

}  // namespace detail

template <JsonRecord RequestDataT, JsonRecord ResponseDataT>
struct Envelope {
    using RequestData = RequestDataT;
    using ResponseData = ResponseDataT;

    struct RequestHeaders {
        static constexpr auto Fields() { return std::tuple<>(); }
    };
    struct RequestBodies {
        std::optional<std::string> targetURI;
        std::optional<std::string> responseURI;
        std::vector<RequestDataT> data;
        static constexpr auto Fields() {
            return std::make_tuple(JsonField{"targetURI", &RequestBodies::targetURI},
                                   JsonField{"responseURI", &RequestBodies::responseURI},
                                   JsonField{"data", &RequestBodies::data});
        }
    };
    struct ServerRequest {
        std::int32_t version = 3;
        std::vector<RequestHeaders> headers;
        std::vector<RequestBodies> bodies;
        static constexpr auto Fields() {
            return std::make_tuple(JsonField{"version", &ServerRequest::version},
                                   JsonField{"headers", &ServerRequest::headers},
                                   JsonField{"bodies", &ServerRequest::bodies});
        }
    };

    // Read and kept, never looked into: what a gateway puts in its headers is its own.
    struct ResponseHeaders {
        static constexpr auto Fields() { return std::tuple<>(); }
    };
    struct ResponseBodies {
        std::vector<ResponseDataT> data;
        static constexpr auto Fields() { return std::make_tuple(JsonField{"data", &ResponseBodies::data}); }
    };
    struct ServerResponse {
        std::int32_t version = 0;
        std::vector<ResponseHeaders> headers;
        std::vector<ResponseBodies> bodies;
        static constexpr auto Fields() {
            return std::make_tuple(JsonField{"version", &ServerResponse::version},
                                   JsonField{"headers", &ServerResponse::headers},
                                   JsonField{"bodies", &ServerResponse::bodies});
        }
    };

    // Version 3, no headers, one body for `targetURI` answering to "/1", holding the one record.
    static std::string Wrap(const char* targetURI, RequestDataT data) {
        ServerRequest request;
        RequestBodies body;
        body.targetURI = targetURI;
        body.responseURI = "/1";
        body.data.push_back(std::move(data));
        request.bodies.push_back(std::move(body));
        return ToJsonText(request);
    }

    // Throws JsonReadError for text that is not the envelope.
    static ServerResponse Response(const std::string& serverResponse) {
        ServerResponse response;
        auto readData = [&](size_t body, const OrderedJson& json, const std::string& where) {
            if (response.bodies.size() <= body) response.bodies.resize(body + 1);
            ResponseDataT data{};
            detail::Read(json, data, where);
            response.bodies[body].data.push_back(std::move(data));
        };
        const detail::EnvelopeShape shape = detail::ReadEnvelope(serverResponse, detail::EnvelopeDataReader(readData));
        response.version = shape.version;
        response.headers.resize(shape.headers);
        response.bodies.resize(shape.bodies);
        return response;
    }

    // The first data record of the first body; JsonReadError when there is none.
    static const ResponseDataT& FirstData(const ServerResponse& response) {
        if (response.bodies.empty()) throw JsonReadError("the answer has no body");
        if (response.bodies.front().data.empty()) throw JsonReadError("the answer's first body has no data record");
        return response.bodies.front().data.front();
    }
};

}  // namespace Halvorn::Network
