// An offer's popup with its weapon turning above it, after a won mission, beside the hub that the menus open on.

#include "benchmark/bench.h"
#include "desktop/host.h"
#include "engine/base/error.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/event_manager.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/level/screen_manager.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/world/quality/quality.h"

namespace benchmark {
namespace {

using quorrel::App;
using quorrel::LevelController;

constexpr std::string_view OfferLevel = "HarbourStory09";
constexpr int Frames = 200;
// The player is put at this level before the mission is asked for, so the win and what follows it
// happen at this level.
constexpr int OfferPlayerLevel = 4;

const Case offers(
    "offers",
    [](Bench& bench) {
        desktop::StartGame();
        bench.FramesUntil([] { return engine::Scenes::Named("MenusUI") != nullptr; });
        App::SkipTutorial();
        bench.WaitInTheMenus();
        // The same screen is timed drawn and then undrawn, so the gap between the two figures is
        // roughly what drawing costs.
        Bench::Report("hub_frame_ms", bench.TimeFrames(Frames, true).meanMilliseconds);
        Bench::Report("hub_update_ms", bench.TimeFrames(Frames, false).meanMilliseconds);

        App::User()->SetXPLevel(OfferPlayerLevel);
        App::PlayLevel(App::User()->Regions().FindUniqueIdLevel(std::string(OfferLevel)));
        // No mission has run before in this case, so there is no older controller to wait out. The
        // instance is tested before it is asked whether it has loaded.
        bench.FramesUntil([] { return LevelController::Instance() && LevelController::Instance()->IsLoaded(); });
        engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
        // The win is announced directly, so no target has to be shot.
        quorrel::EventManager::ThrowEvent(quorrel::EventManager::EventType::WinMission);
        // Lets 400 frames go by unmeasured, so that whatever the win sets off at first stays out
        // of the mean below.
        for (int frame = 0; frame < Frames * 2; ++frame) {
            bench.Frame();
        }
        Bench::Report("won_frame_ms", bench.TimeFrames(Frames, true).meanMilliseconds);
        // Moves on from the won screen only after that screen has been timed; the offer is awaited
        // from here.
        LevelController::Instance()->OnNext();
        const auto popup = LevelController::Instance()->Screens()->GetPopup<quorrel::Menu::OneTimeOfferPopup>();
        // An active popup is not enough: until the weapon view has its instance, the timing would
        // cover a popup without the weapon.
        bench.FramesUntil([&] { return popup->Owner().IsActive() && popup->WeaponView()->Instance(); });
        Bench::Report("offer_popup_frame_ms", bench.TimeFrames(Frames, true).meanMilliseconds);
        Bench::Report("offer_popup_update_ms", bench.TimeFrames(Frames, false).meanMilliseconds);

        // The quality changes while the popup is open, with no reload, so this figure can be set
        // against the drawn one above.
        App::Quality()->SetPersistentQuality(engine::Rendering::QualityLevelCount - 1);
        Bench::Report("offer_popup_frame_high_ms", bench.TimeFrames(Frames, true).meanMilliseconds);
        // Both counts describe the last frame drawn by the timing just before, and so have to
        // follow it.
        Bench::Report("offer_popup_draws_high", engine::Rendering::Get().LastDrawCount().draws);
        Bench::Report("offer_popup_triangles_high", engine::Rendering::Get().LastDrawCount().triangles);
    },
    Case::When::Named);

}  // namespace
}  // namespace benchmark
