#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite/picture.h"

namespace wk {

/// True if the sprite manifest has a recipe for the address.
bool HasPicture(std::string_view address);
/// Reads the address's recipe; throws if there is none or it is faulty.
Picture LoadPicture(std::string_view address);
/// Reads a recipe given as JSON text, as it would stand in the manifest.
Picture ParsePicture(std::string_view recipeJson);
/// An address for everything that the manifest lists.
std::vector<std::string> ListedPictures();

}  // namespace wk
