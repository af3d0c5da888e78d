#pragma once

#include "art/people/profile.h"
#include "art/shapes/workshop.h"

namespace art {

/// A hair style fitted to a head, in the head's space: a shell down to the style's "hairline", and its "shapes".
Mesh BuildHair(const engine::JsonReader& style, const Profile& head, const Workshop& workshop, Detail detail);

}  // namespace art
