#pragma once

#include <filesystem>
#include <string>

#include "art/kit/image.h"
#include "engine/base/json_reader.h"
#include "engine/base/ref.h"
#include "engine/platform/window.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace art::cities {

/// Where a camera stands, what it looks at, and its vertical field of view in degrees.
struct Shot {
    Vector3 eye{0.0f};
    Vector3 target{0.0f};
    float fieldOfView = 60.0f;
};

/// One of the built cities in the running engine, drawn offscreen. Only one may exist at a time, and none beside
/// another runtime. A city that was not built, or a machine without OpenGL ES, is an `engine::Error`.
class Location {
public:
    explicit Location(std::string city);
    ~Location();

    /// The city's file of places and graphs.
    const engine::JsonReader& Data() const { return _data; }

    /// "Day", "Sunset", "Night" or "Overcast".
    void Light(const std::string& time);

    void Aim(const Shot& shot);
    /// The view of a vantage by name, as a mission opens.
    Shot ViewFrom(std::string_view vantage) const;

    Image Photograph(int width, int height);

    /// The triangles of all that a frame at that quality level does not cull, those that face away included.
    int CountTriangles(int quality);

    /// Where a point appears in a picture of that size, from its top left; z is negative behind the camera.
    Vector3 Project(const Vector3& point, int width, int height) const;

private:
    /// The runtime insists on somewhere to write.
    struct Scratch {
        Scratch();
        ~Scratch();

        std::filesystem::path path;
    };

    std::string _city;
    Scratch _scratch;
    engine::Window _window;
    engine::SteppedClock _clock;
    engine::Runtime _runtime;
    engine::JsonReader _data;
    engine::Ref<engine::SceneObject> _lighting;
    engine::Ref<engine::SceneObject> _tripod;
    engine::Ref<engine::Camera> _camera;
    Shot _shot;
};

}  // namespace art::cities
