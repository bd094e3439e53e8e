/*
 * Converts the common record to and from JSON text.
 */
#include "services/config/CommonData.h"

#include "services/config/JsonFields.h"

std::optional<CommonData> ReadCommonData(std::string_view text) {
  // The name starts logged paths, as in "CommonData.MiniMoreGames.version".
  return engine::ReadJsonDocument<CommonData>(text, "CommonData");
}

std::string WriteCommonData(const CommonData& record) { return engine::WriteJsonDocument(record); }

