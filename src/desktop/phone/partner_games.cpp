// The partner games' reward library. No partner game runs on a desktop: opening one says so, and counts as a visit
// whose reward the game can collect once, as the library would report after the player came back from it.

#include <string>

#include "desktop/host.h"
#include "desktop/phone/android.h"
#include "engine/platform/java_bridge.h"
#include "widgets/localization.h"

namespace desktop {
namespace {

using engine::JavaArguments;
using engine::JavaValue;

constexpr const char* AdvertiserClass = "com.ovix.libs.crossrewards.advertiser_ludra.RewardCollectorWrapper";

struct Visits {
    std::string pending;    // the partner visited, whose reward waits
    std::string collected;  // the partner whose reward was collected last
};

Visits& State() {
    static Visits visits;
    return visits;
}

void Install() {
    engine::Java::DefineClass(AdvertiserClass)
        .Answer("init", [](const JavaArguments&) { return JavaValue(); })
        .Answer("openAdvertisedApp",
                [](const JavaArguments& arguments) {
                    State().pending = arguments.at(1).AsText();
                    ShowToast(widgets::Localization::Get("DesktopPartnerGame"));
                    return JavaValue();
                })
        .Answer("checkHasReward", [](const JavaArguments&) { return JavaValue(!State().pending.empty()); })
        .Answer("tryCollect",
                [](const JavaArguments&) {
                    if (State().pending.empty()) {
                        return JavaValue(false);
                    }
                    State().collected = std::exchange(State().pending, {});
                    return JavaValue(true);
                })
        .Answer("getAdvertisedAppId", [](const JavaArguments&) { return JavaValue(State().collected); });
}

const HostService service(&Install);

}  // namespace
}  // namespace desktop
