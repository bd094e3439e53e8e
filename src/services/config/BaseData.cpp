/*
 * Instantiates the JSON templates for the base record here, keeping the JSON library out of its
 * header.
 */
#include "services/config/BaseData.h"

#include "services/config/JsonFields.h"

std::optional<BaseData> ReadBaseData(std::string_view text) {
  return engine::ReadJsonDocument<BaseData>(text, "BaseData");
}

std::string WriteBaseData(const BaseData& record) { return engine::WriteJsonDocument(record); }

