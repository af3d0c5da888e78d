/*
 * Holds the drawing surface's size, density and safe area as plain values of this file, which the
 * getters read without asking a window.
 */
#include "engine/render/screen.h"

namespace engine::Screen {
namespace {

glm::ivec2 pixels{1280, 720};
float density = 160.0f;
std::optional<Rect> safeArea;

}  // namespace

int Width() {
    return pixels.x;
}

int Height() {
    return pixels.y;
}

Vector2 Size() {
    return pixels;
}

void SetSize(int width, int height) {
    pixels = glm::max(glm::ivec2(width, height), 1);
}

float Dpi() {
    return density;
}

void SetDpi(float dpi) {
    if (dpi > 0.0f) {
        density = dpi;
    }
}

Rect SafeArea() {
    // Worked out at each call, so while no area is set it follows every SetSize.
    return safeArea.value_or(Rect::FromMinMax(Vector2(0.0f), Size()));
}

void SetSafeArea(std::optional<Rect> area) {
    safeArea = area;
}

}  // namespace engine::Screen
