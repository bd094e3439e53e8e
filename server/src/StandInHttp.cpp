/*
 * Small helpers for JSON endpoints: they read tokens, ids and body members from a request and
 * write JSON answers. Bad input yields an empty or null result instead of an exception.
 */
#include "StandInHttp.h"

#include <algorithm>
#include <cctype>

#include <httplib.h>

#include "JsonBody.h"

namespace tambrel_server {

void AnswerJson(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

std::string BearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  // The match is case-sensitive and includes the space; other schemes give an empty token.
  constexpr std::string_view kBearer = "Bearer ";
  return header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
}

bool PlainId(std::string_view id, std::size_t maxLength) {
  return !id.empty() && id.size() <= maxLength && std::all_of(id.begin(), id.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
  });
}

std::optional<nlohmann::json> BodyObject(std::string_view body) {
  nlohmann::json object = ParseJsonBody(body);
  if (!object.is_object()) return std::nullopt;
  return object;
}

std::optional<nlohmann::json> BodyObject(const httplib::Request& request) { return BodyObject(request.body); }

// The result refers into body, so body must outlive it. The static null makes the missing case
// safe to return by reference.
const nlohmann::json& Member(const nlohmann::json& body, const char* key) {
  static const nlohmann::json kNone;
  if (!body.is_object()) return kNone;
  const auto it = body.find(key);
  return it == body.end() ? kNone : *it;
}

std::string TextMember(const nlohmann::json& body, const char* key) {
  const nlohmann::json& member = Member(body, key);
  return member.is_string() ? member.get<std::string>() : std::string();
}

}  // namespace tambrel_server
