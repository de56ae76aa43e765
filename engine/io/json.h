#pragma once
// JSON into generic maps and arrays (nlohmann::json), with errors that name
// the file, the line and the column.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;
// Objects keep their members in file order (where that order means something).
using OrderedJson = nlohmann::ordered_json;

// Parses text; on failure returns nullopt and sets `error` to
// "<source>:<line>:<column>: <what>".
std::optional<Json> parse_json(std::string_view text, const std::string& source, std::string* error);
std::optional<OrderedJson> parse_json_ordered(std::string_view text, const std::string& source, std::string* error);
// Reads and parses a file of the content root.
std::optional<Json> load_json(const std::string& content_rel, std::string* error);
// Reads and parses a file anywhere.
std::optional<Json> load_json_file(const std::string& path, std::string* error);

// Readers that never throw: a missing key or a wrong type gives the default.
double json_number(const Json& j, std::string_view key, double def = 0.0);
int json_int(const Json& j, std::string_view key, int def = 0);  // truncated toward zero
std::string json_string(const Json& j, std::string_view key, const std::string& def = {});
bool json_bool(const Json& j, std::string_view key, bool def = false);
const Json& json_member(const Json& j, std::string_view key);  // null when absent
double json_at(const Json& arr, std::size_t i, double def = 0.0);

}  // namespace eng
