// Draws models, templates and scenes into a PNG, and says what a frame of them costs.

#include <array>
#include <chrono>
#include <ctime>

#include <CLI/CLI.hpp>

#include "engine/assets/assets.h"
#include "engine/base/temporary_folder.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"

namespace {

using namespace engine;
using Triple = std::array<float, 3>;

// Defaults here hold for each option left off the command line. Show takes the whole request as
// const, so nothing below changes it.
struct Request {
    std::vector<std::string> subjects;
    std::vector<std::filesystem::path> content;
    std::filesystem::path out = "view.png";
    std::array<int, 2> size{1280, 720};
    // Empty means derived in AddCamera: the eye from the orbit and the bounds, the target from the
    // centre of the bounds.
    std::optional<Triple> eye;
    std::optional<Triple> at;
    std::array<float, 2> orbit{150.0f, 15.0f};
    float fieldOfView = 60.0f;
    float zoom = 1.0f;
    int quality = 2;
    int timedFrames = 0;
};

Vector3 ToVector(const Triple& numbers) {
    return {numbers[0], numbers[1], numbers[2]};
}

// The lookup order decides clashes: a template hides a model of the same name, and a model hides a
// scene. An unknown name throws, which ends the run in main before a picture is written.
void Place(const std::string& name) {
    if (const Ref<SceneObject> root = Assets::TryLoadTemplate(name)) {
        Instantiate(root);
    } else if (const Ref<Model> model = Assets::TryLoad<Model>(name)) {
        Instantiate(model->Root());
    } else if (Scenes::Exists(name)) {
        // Additive, so that subjects placed earlier stay.
        Scenes::Load(name, LoadMode::Additive);
    } else {
        throw Error("There is no template, model or scene called {}", name);
    }
}

// Show calls this only when no Sun turned up, so a scene that brings its own also keeps its own
// skybox.
void AddDaylight() {
    const Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->SetEulerAngles({45.0f, 200.0f, 0.0f});
    sun->Add<Sun>();
    RenderSettings::Current().skybox = Assets::Load<Material>("sky/clear");
}

Bounds BoundsOfEverything() {
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : Scenes::FindAll<Renderer>()) {
        // The first renderer seeds the box. Starting from a box at the origin instead would
        // stretch the framing towards a point where there may be nothing.
        all = all.value_or(renderer->WorldBounds());
        all->Encapsulate(renderer->WorldBounds());
    }
    // With no renderers, a box with some size keeps the framing distance above zero.
    return all.value_or(Bounds{Vector3(0.0f), Vector3(1.0f)});
}

void AddCamera(const Request& request) {
    // Runs before the new camera exists, so only cameras brought in by the subjects are switched
    // off.
    for (const Ref<Camera>& other : Camera::All()) {
        other->SetEnabled(false);
    }
    const Bounds all = BoundsOfEverything();
    const float halfTangent = std::tan(request.fieldOfView * DegToRad / 2.0f);
    const Vector3 at = request.at ? ToVector(*request.at) : all.center;
    // The orbit is stored as heading, then tilt, but the tilt goes first here. It has no effect
    // when an eye is given.
    const Vector3 away = FromEuler(request.orbit[1], request.orbit[0], 0.0f) * Axis::Back;
    const Ref<SceneObject> object = SceneObject::Create("Camera");
    // At this distance the half diagonal of the bounds spans half the picture's height. With 60
    // degrees the half tangent is 0.577, so a half diagonal of 1 puts the camera 1.73 from the
    // target.
    object->SetPosition(request.eye ? ToVector(*request.eye) : at + away * Magnitude(all.extents) / halfTangent);
    object->LookAt(at);
    // Zoom narrows the angle and leaves the distance alone, so perspective stays the same: 60
    // degrees at zoom 2 becomes about 32.2.
    object->Add<Camera>()->SetFieldOfView(2.0f * std::atan(halfTangent / request.zoom) * RadToDeg);
}

// Needs at least one frame, since both figures are divided by the count. The first is elapsed
// time; the second is processor time, which on POSIX systems adds up all threads and can exceed
// the first.
void TimeFrames(Runtime& runtime, const Window& window, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int frame = 0; frame < frames; ++frame) {
        runtime.Frame();
        window.PresentLater();
    }
    // Comes before the clocks are read, so its cost is shared among the frames.
    window.PresentPending();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    fmt::print("frame_ms {:.2f}\nframe_cpu_ms {:.2f}\n", elapsed.count() / frames,
               1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / frames);
}

void Show(const Request& request) {
    // Declared first and so destroyed last, after the runtime whose data and cache folders lie
    // inside it. The clock likewise outlives the runtime that points to it.
    const TemporaryFolder scratch;
    std::vector<std::filesystem::path> content = Folders::InstalledContent();
    content.insert(content.begin(), request.content.begin(), request.content.end());

    const Window window({.width = request.size[0], .height = request.size[1], .offscreen = true});
    SteppedClock clock;
    Runtime runtime({.folders = {content, scratch / "data", scratch / "cache"}, .clock = &clock});
    Rendering::Get().SetQualityLevel(request.quality);
    for (const std::string& subject : request.subjects) {
        Place(subject);
    }
    // The search for a sun and the measuring of bounds come after this frame, so they see the
    // subjects as it leaves them.
    runtime.Frame(false);
    if (!Scenes::Find<Sun>()) {
        AddDaylight();
    }
    AddCamera(request);
    // The new camera, and any daylight, need a frame of their own before the screenshot.
    runtime.Frame(false);

    Rendering::Get().Screenshot().SavePng(request.out);
    runtime.Frame();
    const DrawCount count = Rendering::Get().LastDrawCount();
    fmt::print("draws {}\ntriangles {}\n", count.draws, count.triangles);
    // Zero or a negative count skips timing.
    if (request.timedFrames > 0) {
        TimeFrames(runtime, window, request.timedFrames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    CLI::App options("Draws models, templates and scenes into a PNG.");
    options.add_option("subjects", request.subjects, "What to place at the origin")->required();
    options.add_option("--out", request.out, "The picture to write");
    // One folder per flag. Otherwise this vector option would also swallow the subjects after it,
    // as in "--content mods crate".
    options.add_option("--content", request.content, "A folder to look in before the game's own content")
        ->allow_extra_args(false);
    options.add_option("--size", request.size, "Width and height")->check(CLI::Range(1, Image::MaxSize));
    options.add_option("--eye", request.eye, "Where the camera stands; without it, everything is framed");
    options.add_option("--at", request.at, "What it looks at");
    options.add_option("--orbit", request.orbit, "The heading and the downward tilt of a framing camera, in degrees");
    options.add_option("--fov", request.fieldOfView, "The vertical field of view, in degrees");
    options.add_option("--zoom", request.zoom, "Magnification")->check(CLI::PositiveNumber);
    options.add_option("--quality", request.quality, "The quality level")->check(CLI::Range(0, 2));
    options.add_option("--time", request.timedFrames, "Measures this many frames");
    // Returns from main by itself on bad arguments or a help request, so Show never runs then.
    CLI11_PARSE(options, argc, argv);
    try {
        Show(request);
    } catch (const std::exception& error) {
        // Errors go to stderr, apart from the figures on stdout.
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
