#include "social/login/PictureLink.h"

#include <nlohmann/json.hpp>

std::string PictureLink(std::string_view rawResult) {
  const nlohmann::json answer = nlohmann::json::parse(rawResult, nullptr, false);
  if (!answer.is_object()) return {};
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return {};
  const auto url = data->find("url");
  return url != data->end() && url->is_string() ? url->get<std::string>() : std::string();
}
