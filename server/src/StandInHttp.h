#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

/// What the stand-ins of outside services share in their answers and requests.
namespace tambrel_server {

/// Answers with status and body as JSON.
void AnswerJson(httplib::Response& response, int status, const nlohmann::json& body);
/// The token of an "Authorization: Bearer <token>" header; empty without one.
std::string BearerToken(const httplib::Request& request);
/// Whether id is a plain word (letters, digits, "_", ".", "-") of 1 to maxLength characters:
/// ids become keys of the stored records and parts of addresses.
bool PlainId(std::string_view id, std::size_t maxLength);
/// The body when it is a JSON object (nested no deeper than kMaxJsonDepth).
std::optional<nlohmann::json> BodyObject(std::string_view body);
std::optional<nlohmann::json> BodyObject(const httplib::Request& request);
/// A member of a body object, or null when it has none. A body is outside input: its members
/// are read through these two, so that one of another type refuses the request rather than
/// throwing out of the handler.
const nlohmann::json& Member(const nlohmann::json& body, const char* key);
/// The member when it is a string; empty otherwise.
std::string TextMember(const nlohmann::json& body, const char* key);

}  // namespace tambrel_server
