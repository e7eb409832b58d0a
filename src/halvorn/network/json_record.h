#pragma once
// Records mapped to JSON by field name, in field order.
//
// A record lists its fields once, in order, and both directions follow that list:
//
//   struct RequestData {
//       std::optional<std::string> token;
//       std::int32_t secret = 0;
//       static constexpr auto Fields() {
//           return std::make_tuple(JsonField{"token", &RequestData::token}, JsonField{"secret", &RequestData::secret});
//       }
//   };
//
// Writing gives an ordered object, so the compact text has its keys in field order. A text with no
// value is written as JSON null: the gateway is told "no value" apart from "". Reading matches keys
// by name in any order and ignores keys the record lacks; an absent key, or null, leaves the field
// without value (texts none, numbers 0, booleans false, lists empty, records with every field
// without value). A value of the wrong JSON type, or a number that does not fit its field, is an
// answer the client cannot read: JsonReadError, naming the field but never its value (values carry
// tokens).
#include "engine/json_guard.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Halvorn::Network {

using OrderedJson = nlohmann::ordered_json;

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

// Spelled out for compilers without deduction for aggregates.
template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

template <class T>
concept JsonRecord = requires {
    T::Fields();
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
OrderedJson Write(const T& value);

template <JsonRecord R>
OrderedJson WriteRecord(const R& record) {
    OrderedJson object = OrderedJson::object();
    std::apply([&](const auto&... field) { ((object[field.name] = Write(record.*(field.member))), ...); }, R::Fields());
    return object;
}

template <class T>
OrderedJson Write(const T& value) {
    if constexpr (JsonRecord<T>) {
        return WriteRecord(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : OrderedJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else {
        return OrderedJson(value);
    }
}

// `where` names the field being read, for the error text ("bodies[0].data[0].token").
template <class T>
void Read(const OrderedJson& json, T& out, const std::string& where);

template <JsonRecord R>
void ReadRecord(const OrderedJson& json, R& record, const std::string& where) {
    if (!json.is_object())
        throw JsonReadError((where.empty() ? std::string("the record") : where) + " is not an object");
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const auto found = json.find(field.name);
                    const std::string inner = where.empty() ? std::string(field.name) : where + "." + field.name;
                    if (found != json.end()) Read(*found, record.*(field.member), inner);
                }(),
                ...);
        },
        R::Fields());
}

template <class T>
void Read(const OrderedJson& json, T& out, const std::string& where) {
    if (json.is_null()) {
        out = T{};
        return;
    }
    if constexpr (JsonRecord<T>) {
        ReadRecord(json, out, where);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        Read(json, value, where);
        out = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) throw JsonReadError(where + " is not a list");
        out.clear();
        out.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            Read(json[i], element, where + "[" + std::to_string(i) + "]");
            out.push_back(std::move(element));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw JsonReadError(where + " is not a text");
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw JsonReadError(where + " is not a boolean");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw JsonReadError(where + " does not fit its field");
            out = static_cast<T>(value);
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                throw JsonReadError(where + " does not fit its field");
            out = static_cast<T>(value);
        } else {
            throw JsonReadError(where + " is not a whole number");
        }
    } else {
        static_assert(std::is_void_v<T>, "a field type the JSON mapping does not know");
    }
}

}  // namespace detail

// The record as compact JSON text, keys in field order.
template <JsonRecord R>
std::string ToJsonText(const R& record) {
    return detail::WriteRecord(record).dump();
}

template <JsonRecord R>
OrderedJson ToJson(const R& record) {
    return detail::WriteRecord(record);
}

// Reads a parsed JSON value into a fresh record.
template <JsonRecord R>
R FromJson(const OrderedJson& json) {
    R record{};
    detail::ReadRecord(json, record, "");
    return record;
}

// Parses the text and reads it into a fresh record. Text that is not JSON is a JsonReadError
// that says where the text stops making sense, without quoting it.
template <JsonRecord R>
R FromJsonText(const std::string& text) {
    // Without the parser's words, which quote the text; too deep a text is refused before parsing.
    auto json = engine::ParseJson(text);
    if (!json) throw JsonReadError("the text is not JSON");
    return FromJson<R>(*json);
}

}  // namespace Halvorn::Network
