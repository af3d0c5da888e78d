/*
 * Runs the engine offscreen with one city loaded, and takes pictures and measurements of it. Light
 * swaps the lighting and runs a frame, Aim places the camera and remembers the shot, and
 * Photograph and Project then work from that camera. Aim must therefore come before either of
 * them.
 */
#include "art/city_pictures/location.h"

#include <cmath>

#include <unistd.h>

#include "art/cities/place.h"
#include "art/driver/recipe_values.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_files.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/photograph.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"

namespace art::cities {

namespace {

engine::JsonReader ReadData(const std::string& city) {
    const std::string path = "cities/" + city + ".json";
    return engine::JsonReader::Parse(engine::ContentFiles::Read(path), path);
}

}  // namespace

Location::Scratch::Scratch()
    : path(std::filesystem::temp_directory_path() / fmt::format("quorrel-location-{}", getpid())) {}

Location::Scratch::~Scratch() {
    std::error_code ignored;
    // The overload with an error code does not throw over a failed removal, which a destructor
    // must not do.
    std::filesystem::remove_all(path, ignored);
}

// Members are built in the order the header declares them: the scratch folder and the clock come
// before the runtime that is given them. They are destroyed in reverse, so the folder is removed
// only after the runtime has gone.
Location::Location(std::string city)
    : _city(std::move(city)),
      _window({.offscreen = true}),
      _runtime({.folders = {engine::Folders::InstalledContent(), _scratch.path / "data", _scratch.path / "cache"},
                .clock = &_clock}),
      _data(ReadData(_city)),
      _tripod(engine::SceneObject::Create("Camera")),
      _camera(_tripod->Add<engine::Camera>()) {
    engine::Instantiate(engine::Assets::LoadTemplate("cities/" + _city));
    Light("Day");
}

Location::~Location() = default;

void Location::Light(const std::string& time) {
    if (_lighting) {
        // The old lighting goes at once, so that two never light the city together.
        engine::DestroyImmediate(_lighting.Pointer());
    }
    _lighting = engine::Instantiate(engine::Assets::LoadTemplate("cities/" + _city + time));
    _runtime.Frame(false);
}

void Location::Aim(const Shot& shot) {
    _shot = shot;
    _tripod->SetPosition(shot.eye);
    _tripod->LookAt(shot.target);
    _camera->SetFieldOfView(shot.fieldOfView);
}

Shot Location::ViewFrom(std::string_view vantage) const {
    const engine::JsonReader view = _data["vantages"][vantage];
    const Vector3 eye = ReadVector3(view["position"]) + engine::Axis::Up * EyeHeight;
    // The target lies one unit ahead of the eye, as only its direction matters.
    return {eye, eye + engine::FromEuler(view["pitch"].Float(), view["yaw"].Float(), 0.0f) * engine::Axis::Forward};
}

Image Location::Photograph(int width, int height) {
    engine::Rendering::Get().SetQualityLevel(engine::Rendering::QualityLevelCount - 1);
    const engine::Image film = engine::Photograph(*_camera, width, height);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The film's rows run from the bottom up and the image's from the top down, so row 0
            // takes row height - 1.
            image.At(x, y) = film.Pixel(x, height - 1 - y).WithAlpha(1.0f);
        }
    }
    return image;
}

int Location::CountTriangles(int quality) {
    engine::Rendering::Get().SetQualityLevel(quality);
    // A frame must run at the new level before visibility is asked for.
    _runtime.Frame(false);
    size_t indices = 0;
    for (const engine::Ref<engine::MeshRenderer>& renderer : engine::Scenes::FindAll<engine::MeshRenderer>()) {
        indices += renderer->IsVisible() ? renderer->SharedMesh()->Data().indices.size() : 0;
    }
    return static_cast<int>(indices / 3);
}

Vector3 Location::Project(const Vector3& point, int width, int height) const {
    const Vector3 local = engine::Inverse(_tripod->Rotation()) * (point - _shot.eye);
    // Pixels per unit at a depth of 1. A height of 1080 and a field of view of 60 degrees give 540
    // / 0.577, about 935.
    const float scale = static_cast<float>(height) / 2.0f / std::tan(_shot.fieldOfView * engine::DegToRad / 2.0f);
    // Dividing by depth shrinks what is far away, and y is negated because pictures count
    // downwards.
    return {Vector2(width, height) / 2.0f + Vector2(local.x, -local.y) * scale / local.z, local.z};
}

}  // namespace art::cities
