#pragma once

#include <string>

#include "services/config/BaseData.h"
#include "services/config/CommonData.h"

/// The common record the maker's server starts from.
CommonData DefaultCommonData();
/// The base record the maker's server starts from.
BaseData DefaultBaseData();

/// The JSON texts of the two default records, as served and as packaged.
struct ServerDocuments {
  std::string common;
  std::string base;
};
ServerDocuments DefaultServerDocuments();

/// Writes the default common document, then the default base document, to the log and returns
/// them. A tool for producing the server's and the packaged documents: the running game does
/// not call it, and nothing it builds becomes the current configuration.
ServerDocuments CreateDefaultServerJSON();

