/*
 * Points the camera at a temporary, enlarged texture for one render, then reads it back and
 * shrinks it.
 */
#include "engine/render/photograph.h"

#include "engine/render/camera.h"
#include "engine/render/gpu.h"

namespace engine {

Image Photograph(Camera& camera, int width, int height, int oversampling) {
    if (!Gpu::Available()) {
        throw Error("A photograph needs a graphics device");
    }
    RenderTexture film(width * oversampling, height * oversampling);
    // Declared after the film, so that the camera has its former target back before the film is
    // destroyed, also when rendering throws.
    const Finally restore([&, before = camera.TargetTexture()] { camera.SetTargetTexture(before); });
    camera.SetTargetTexture(&film);
    camera.Render();
    return film.ReadPixels().Shrunk(oversampling);
}

}  // namespace engine
