#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class InterfaceCamera;
class Label;
}  // namespace widgets

namespace quorrel {

/// The developer menu, cloned from the template of that name while it is open. Four fingers open and close it.
class Cheats : public engine::Component {
public:
    static void Describe(engine::Type<Cheats>& type);

    /// Whether the bundle service logs what it does.
    static inline bool LogBundles = false;

    /// "http://host:port" from the stored settings; empty if they name no proxy or no valid one.
    static std::string CurrentProxy();

    static bool IsOpened();
    /// No other interface takes touches while the menu is open.
    static void OpenMenu();
    static void CloseMenu();

private:
    void OnStart() override;
    void OnDestroy() override;
    void ShowFacts();

    void Close();
    void ToggleBundleLog();
    void ToggleWeaponTiers();
    void ToggleAllPricingIaps();
    void TestHaptics();
    void ResetUserId();
    void ResetAllData();
    void CleanCacheAndQuit();
    void NextTest();
    void NextGroup();
    void LoadCompleteConfig();
    void ToggleDateValidation();
    void DisableNewTests();
    /// A mod of a random kind at level 1, which an open mod store shows at once.
    void GiveMod();

    engine::Ref<widgets::Label> _facts;
    std::vector<engine::Ref<widgets::InterfaceCamera>> _switchedOff;
    int _test = 0;  // an `ABTest`
};

}  // namespace quorrel
