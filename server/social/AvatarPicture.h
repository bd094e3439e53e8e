#pragma once

#include <string>

namespace tambrel_server {

/// A square PNG of side pixels for the user of this id: a head and shoulders on a background
/// whose colour follows the id, so every friend keeps the same picture.
std::string AvatarPicture(const std::string& userId, int side);

}  // namespace tambrel_server
