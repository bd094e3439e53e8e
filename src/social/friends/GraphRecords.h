#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "services/config/JsonFields.h"

// The records read from the social graph's answers. Field names are the JSON keys; a missing
// key leaves its field empty.

struct User {
  std::string name;
  std::string id;
};

struct FacebookApplication {
  std::string id;
  std::string name;
  std::string category;
  std::string link;
};

/// One app request addressed to the player.
struct AppRequest {
  FacebookApplication application;
  std::string created_time;
  /// The mark: "ask", "give", or empty for none.
  std::string data;
  User from;
  User to;
  /// The request's graph id.
  std::string id;
  std::string message;
};

struct AppRequests {
  std::vector<AppRequest> data;
};

struct FacebookFriends {
  std::vector<User> data;
};

/// One sender's requests, sorted by mark.
struct AppRequestsAskGet {
  std::vector<AppRequest> asks;
  std::vector<AppRequest> gives;
  std::vector<AppRequest> empty;
};

constexpr auto JsonFieldsOf(const User*) { return std::tuple{engine::JsonField{"name", &User::name}, engine::JsonField{"id", &User::id}}; }

constexpr auto JsonFieldsOf(const FacebookApplication*) {
  return std::tuple{engine::JsonField{"id", &FacebookApplication::id}, engine::JsonField{"name", &FacebookApplication::name},
                    engine::JsonField{"category", &FacebookApplication::category},
                    engine::JsonField{"link", &FacebookApplication::link}};
}

constexpr auto JsonFieldsOf(const AppRequest*) {
  return std::tuple{engine::JsonField{"application", &AppRequest::application},
                    engine::JsonField{"created_time", &AppRequest::created_time},
                    engine::JsonField{"data", &AppRequest::data},
                    engine::JsonField{"from", &AppRequest::from},
                    engine::JsonField{"to", &AppRequest::to},
                    engine::JsonField{"id", &AppRequest::id},
                    engine::JsonField{"message", &AppRequest::message}};
}

constexpr auto JsonFieldsOf(const AppRequests*) { return std::tuple{engine::JsonField{"data", &AppRequests::data}}; }

constexpr auto JsonFieldsOf(const FacebookFriends*) { return std::tuple{engine::JsonField{"data", &FacebookFriends::data}}; }

/// A graph answer as a record; the empty record when the text is not a JSON object.
template <engine::JsonRecordType Record>
Record ReadGraphRecord(std::string_view rawResult, std::string_view name) {
  return engine::ReadJsonDocument<Record>(rawResult, name).value_or(Record{});
}
