// The commands that change what the phone around the game does: its adverts, its network and its name.

#include "desktop/phone/adverts.h"
#include "engine/base/error.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// "on" and "off" switch whether adverts of every kind are ready; "fail" makes the next one asked for fail.
const Command adverts("adverts", "on|off|fail", [](Session& session, const Arguments& arguments) {
    // A game that starts now reads its settings first, which would undo this.
    session.Game();
    const std::string& what = arguments[0];
    if (what == "on" || what == "off") {
        desktop::Adverts::SetReady(what == "on");
    } else if (what == "fail") {
        desktop::Adverts::FailNext();
    } else {
        throw engine::Error("say on, off or fail");
    }
    session.RunFrames(1);
});

// Whether the phone has a network; it has one, on a wireless network, until a script says otherwise.
const Command network("network", "on|off", [](Session& session, const Arguments& arguments) {
    const std::string& what = arguments[0];
    if (what != "on" && what != "off") {
        throw engine::Error("say on or off");
    }
    engine::OverrideReachability(what == "on" ? engine::Reachability::ViaLocalAreaNetwork
                                              : engine::Reachability::NotReachable);
    session.RunFrames(1);
});

// The phone's name, which a new player is first named after, as on a phone whose owner has named it.
const Command deviceName("device-name", "NAME",
                         [](Session&, const Arguments& arguments) { engine::Device().name = arguments.Rest(0); });

}  // namespace
}  // namespace playtest
