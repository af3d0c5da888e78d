/*
 * Runs the testers' menu, a scene object made from a template, whose buttons change test groups,
 * run options, clock checking and stored data. One menu is open at a time, tracked by openMenu.
 * The facts text is a snapshot, so handlers that change something it shows call ShowFacts
 * afterwards. The menu holds the cameras it switched off and enables them again when it is
 * destroyed.
 */
#include "game/qa/cheats.h"

#include "engine/assets/assets.h"
#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/device_utilities.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_debug_menu.h"
#include "game/gear/mods/mod_manager.h"
#include "game/services/ab_tests/ab_test_module.h"
#include "game/services/config/remote_config.h"
#include "game/services/device/haptics.h"
#include "game/services/device/region.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/pricing/pricing_test.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<Cheats> registered;

engine::Ref<Cheats> openMenu;

}  // namespace

void Cheats::Describe(engine::Type<Cheats>& type) {
    type.Field("facts", &Cheats::_facts).Required();
    type.Method("Close", &Cheats::Close);
    type.Method("ToggleBundleLog", &Cheats::ToggleBundleLog);
    type.Method("ToggleWeaponTiers", &Cheats::ToggleWeaponTiers);
    type.Method("ToggleAllPricingIaps", &Cheats::ToggleAllPricingIaps);
    type.Method("TestHaptics", &Cheats::TestHaptics);
    type.Method("ResetUserId", &Cheats::ResetUserId);
    type.Method("ResetAllData", &Cheats::ResetAllData);
    type.Method("CleanCacheAndQuit", &Cheats::CleanCacheAndQuit);
    type.Method("NextTest", &Cheats::NextTest);
    type.Method("NextGroup", &Cheats::NextGroup);
    type.Method("LoadCompleteConfig", &Cheats::LoadCompleteConfig);
    type.Method("ToggleDateValidation", &Cheats::ToggleDateValidation);
    type.Method("DisableNewTests", &Cheats::DisableNewTests);
    type.Method("GiveMod", &Cheats::GiveMod);
}

std::string Cheats::CurrentProxy() {
    static const engine::Regex valid(R"(^http://([A-Za-z0-9._-]+|\[[0-9A-Fa-f:.]+\]):[0-9]{1,5}\z)");
    const std::string address = fmt::format("http://{}:{}", engine::Settings().GetString("RestClient_ProxyHost"),
                                            engine::Settings().GetString("RestClient_ProxyPort", "8888"));
    return valid.IsMatch(address) ? address : "";
}

bool Cheats::IsOpened() {
    // Close doesn't reset openMenu, so this relies on the reference comparing equal to null once
    // its object is destroyed.
    return openMenu != nullptr;
}

void Cheats::OpenMenu() {
    if (IsOpened()) {
        return;
    }
    // The cameras are listed before the menu is created, so any camera in the template is not
    // among them. Those already off are left out, so closing won't switch them on: with three
    // cameras and one off, two are disabled and the same two return.
    std::vector<engine::Ref<widgets::InterfaceCamera>> cameras = widgets::InterfaceCamera::All();
    std::erase_if(cameras, [](const widgets::InterfaceCamera* camera) { return !camera->Enabled(); });
    openMenu = engine::Instantiate(engine::Assets::LoadTemplate("qa/Cheats"))->Get<Cheats>();
    for (widgets::InterfaceCamera* camera : cameras) {
        camera->SetEnabled(false);
    }
    openMenu->_switchedOff = std::move(cameras);
}

void Cheats::CloseMenu() {
    if (IsOpened()) {
        openMenu->Close();
    }
}

void Cheats::OnStart() {
    ShowFacts();
}

// Restoring here rather than in Close covers every way the menu can be destroyed. A camera may
// have gone in the meantime, hence the null check.
void Cheats::OnDestroy() {
    for (widgets::InterfaceCamera* camera : _switchedOff) {
        if (camera != nullptr) {
            camera->SetEnabled(true);
        }
    }
}

void Cheats::ShowFacts() {
    const auto test = static_cast<ABTest>(_test);
    _facts->SetText(widgets::Localization::Format("CheatsFacts", App::UserIdShort(), BootTimePlugin::GetUtcBootTime(),
                                                  AndroidVersionGetter::GetSdkVersion(), LogBundles,
                                                  App::BlockUseWeaponTiers(), test, App::GetABTestGroup(test),
                                                  App::DateTime().IsEnabled(), Ovix::Region::Id()));
}

void Cheats::Close() {
    // Destruction is immediate, so the menu no longer counts as open when this returns. Nothing in
    // this object may be used after the call.
    engine::DestroyImmediate(&Owner());
}

void Cheats::ToggleBundleLog() {
    LogBundles = !LogBundles;
    ShowFacts();
}

void Cheats::ToggleAllPricingIaps() {
    App::PricingTest().SetIsAllOnDebug(!App::PricingTest().IsAllOnDebug());
}

void Cheats::ToggleWeaponTiers() {
    App::RunOptions().blockUseWeaponTiers = !App::BlockUseWeaponTiers();
    ShowFacts();
}

void Cheats::TestHaptics() {
    App::HapticShooter()->Shoot(ModulesVantor::HapticPlugin::HapticPlugin::HapticFeedbackKind::Regular);
}

void Cheats::ResetUserId() {
    App::ResetUserId();
    ShowFacts();
}

void Cheats::ResetAllData() {
    App::ResetAllDataAndRestart();
}

void Cheats::CleanCacheAndQuit() {
    App::CleanCacheAndQuit();
}

void Cheats::LoadCompleteConfig() {
    Ovix::Modules::RemoteConfig::SetUsedDebugConfig("config");
}

void Cheats::ToggleDateValidation() {
    App::DateTime().SetIsEnabled(!App::DateTime().IsEnabled());
    ShowFacts();
}

void Cheats::DisableNewTests() {
    Ovix::Modules::ABTest::DisableNewTests();
}

void Cheats::NextTest() {
    // Wraps from the last test to the first: with five tests, 4 goes to 0. The cast in ShowFacts
    // needs the enum's values to run from zero without gaps.
    _test = (_test + 1) % static_cast<int>(engine::EnumValues<ABTest>().size());
    ShowFacts();
}

void Cheats::NextGroup() {
    // The count comes from the last group of the seven-way enum and is used for whichever test is
    // chosen. Counting from zero, group 6 is followed by group 0.
    constexpr int GroupCount = static_cast<int>(ABTestHepta::G) + 1;
    const auto test = static_cast<ABTest>(_test);
    App::SetABTestGroup(test, (App::GetABTestGroup(test) + 1) % GroupCount);
    ShowFacts();
}

void Cheats::GiveMod() {
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    // Null covers both a missing manager and a pick that found nothing, so one test is enough for
    // both.
    const engine::Ref<Player::Mods::ModData> kind = mods ? mods->PickRandomModData(mods->AllModInfos()) : nullptr;
    if (kind) {
        // The flag is raised before the mod is added, so code that reacts to the addition already
        // finds it set.
        Game::Mods::ModDebugMenu::MustUpdateModStore = true;
        mods->AddOwnedMod(*kind, 1);
    }
}

}  // namespace quorrel
