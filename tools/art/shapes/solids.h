#pragma once

#include "art/kit/mesh_builder.h"
#include "engine/base/json_reader.h"

namespace art {

/// A list of three `[x, y]` points or more.
Outline ReadOutline(const engine::JsonReader& points);

/// The solid that a shape describes, before it is placed. Its first member names its kind.
Mesh BuildSolid(const engine::JsonReader& shape, const Color& color);

}  // namespace art
