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

}  // namespace tambrel_server
