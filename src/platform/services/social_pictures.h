// Profile pictures the desktop social network hands out: a coloured disc with the person's
// initials in white, painted on the CPU (a small built-in letter set, supersampled), with a
// colour picked from the id so everyone keeps theirs.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/texture_library.h"

namespace eng {

// Up to two initials from a name ("Alex Morgan" -> "AM"); "?" when there are none.
std::string initialsOf(std::string_view name);
// A stable colour for an id, from a small set of bright ones.
glm::vec3 pictureColour(std::string_view id);
// A `size` x `size` picture: the disc, the initials, transparent corners.
TextureImage paintPicture(std::string_view initials, glm::vec3 colour, int size);

}  // namespace eng
