// What the widgets cost: a still screen, and a list of 200 rows under a finger.

#include "benchmark/bench.h"
#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "widgets/controls/toggle.h"
#include "widgets/widget.h"

namespace benchmark {
namespace {

constexpr int RowCount = 200;
constexpr int Frames = 300;
constexpr float PixelsPerFrame = 16;

const Case interface("interface", [](Bench& bench) {
    engine::Scenes::Load("Gallery");
    // The result is dropped: these frames only let the scene settle before the still screen is
    // measured.
    bench.TimeFrames(Frames, false);
    Bench::Report("interface_still_update_ms", bench.TimeFrames(Frames, false).meanMilliseconds);
    Bench::Report("interface_still_frame_ms", bench.TimeFrames(Frames, true).meanMilliseconds);

    engine::Scenes::Find("ListTab")->Get<widgets::Toggle>()->SetValue(true);
    engine::SceneObject& items = *engine::Scenes::Find("ListPage/View/Items");
    // Rows that the scene already has count towards the 200.
    while (items.ChildCount() < RowCount) {
        widgets::AddChild(items, *engine::Assets::LoadTemplate("GalleryRow"));
    }
    bench.Frame();

    auto& input = engine::System::Get<engine::InputQueue>();
    engine::Vector2 finger(640, 300);
    input.FingerDown(0, finger);
    // `finger` is held by reference, so the second run goes on from where the first ended. With 10
    // frames of warm-up in each, the finger travels 2 × 310 × 16 = 9,920 pixels in all.
    const auto scroll = [&] { input.FingerMove(0, finger += engine::Vector2(0, PixelsPerFrame)); };
    Bench::Report("list_200_update_ms", bench.TimeFrames(Frames, false, scroll).meanMilliseconds);
    Bench::Report("list_200_frame_ms", bench.TimeFrames(Frames, true, scroll).meanMilliseconds);
    // A list that stood still would give figures that look good and mean nothing. It must have
    // moved by at least 300 × 16 = 4,800, about half of the finger's way.
    if (items.Parent()->LocalPosition().y < Frames * PixelsPerFrame) {
        throw engine::Error("the list did not scroll");
    }
});

}  // namespace
}  // namespace benchmark
