/*
 * Fetches a profile picture in two steps: a graph query that answers with JSON naming the
 * picture's address, then a download of that address to a file. PictureLink does the reading
 * between the two.
 */
#include "social/login/PictureLink.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/social/SocialSdk.h"
#include "social/login/FacebookHandler_Korvane.h"

std::string PictureLink(std::string_view rawResult) {
  // Malformed text gives a discarded value instead of an exception, and so ends at the is_object
  // test.
  const nlohmann::json answer = nlohmann::json::parse(rawResult, nullptr, false);
  if (!answer.is_object()) return {};
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return {};
  const auto url = data->find("url");
  return url != data->end() && url->is_string() ? url->get<std::string>() : std::string();
}

void DownloadGraphPicture(const std::string& node, const std::string& file, const std::string& what,
                          std::function<void()> onSaved) {
  engine::SocialSdk* sdk = engine::SocialSdk::current();
  if (!sdk) return;
  const std::string size = std::to_string(FacebookHandler_Korvane::kPictureSize);
  // For node "me" this gives "/me/picture?g&width=128&height=128&redirect=false". Without
  // redirect=false the graph would answer with the image itself, not the JSON that PictureLink
  // reads.
  const std::string path = "/" + node + "/picture?g&width=" + size + "&height=" + size + "&redirect=false";
  sdk->GraphRequest(path, engine::GraphMethod::Get,
                    [file, what, onSaved = std::move(onSaved)](const engine::SocialResult& result) {
                      if (!result.error.empty()) {
                        engine::Debug::LogError(what + " query failed: " + result.error);
                        return;
                      }
                      // Looked up again because the sdk in use may have gone between the question
                      // and its answer.
                      engine::SocialSdk* current = engine::SocialSdk::current();
                      if (!current) return;
                      current->DownloadPicture(PictureLink(result.rawResult), file, [onSaved](const std::string& error) {
                        // An empty error text means success; onSaved may be left empty by the
                        // caller.
                        if (error.empty() && onSaved) onSaved();
                      });
                    });
}
