#pragma once

#include <optional>

#include "engine/base/geometry.h"

/// What the game draws on, in pixels with the origin bottom left. The window keeps it current; without one it is
/// 1280×720.
namespace engine::Screen {

int Width();
int Height();
Vector2 Size();
/// Sizes below one pixel count as one.
void SetSize(int width, int height);

/// Pixels to an inch.
float Dpi();
/// A density that is not positive is ignored.
void SetDpi(float dpi);

/// The part that no notch covers: the whole screen unless one was set.
Rect SafeArea();
void SetSafeArea(std::optional<Rect> area);

}  // namespace engine::Screen
