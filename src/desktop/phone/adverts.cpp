#include "desktop/phone/adverts.h"

#include <cmath>
#include <limits>
#include <optional>

#include "desktop/host.h"
#include "desktop/phone/front_windows.h"
#include "desktop/phone/publisher.h"
#include "engine/assets/assets.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/system.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/liveops/ads/ads_module.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace desktop {
namespace {

namespace Protocol = quorrel::ZanthoProtocol;
using engine::JavaArguments;
using engine::JavaValue;

/// The section "adverts" of the settings file.
struct Section {
    static void Describe(engine::Type<Section>& type) { type.Field("ready", &Section::ready); }

    bool ready = true;
};

const engine::ConfigurationSection section("adverts",
                                           [](const engine::JsonReader& from) { engine::ReadAs<Section>(from); });

struct State {
    bool Ready() const { return chosen.value_or(fromSettings); }
    /// As a publisher's mediation paces them, by the rules of the game's own ads module: so many a session, so far
    /// apart, none for a paying player unless the rules say so.
    bool InterstitialReady() const {
        const double since =
            lastInterstitial ? engine::Time::Real() - *lastInterstitial : std::numeric_limits<double>::infinity();
        return Ready() && quorrel::Ovix::Modules::Ads::RulesAllowInterstitial(interstitialsInSession, since);
    }

    bool fromSettings = true;
    /// What a script chose; it outlasts a restart.
    std::optional<bool> chosen;
    bool failNext = false;
    /// Since the game last came to the front.
    int interstitialsInSession = 0;
    std::optional<double> lastInterstitial;  // real seconds since the start
};

State& Current() {
    static State state;
    return state;
}

void Post(Protocol::ResultType type, int64_t show, std::string_view event) {
    Publisher::Post(type, event == Protocol::AdFailed ? Protocol::FailureCode : Protocol::SuccessCode,
                    engine::Json::Object{{"show", show}, {"event", std::string(event)}});
}

}  // namespace

/// One advert on the whole window. It counts down, and then waits, as a publisher's does, for the player to close it:
/// an advert that went by itself at zero would go from under the finger of a player reaching for its close button.
/// The close button and the back key end it, as watched once the count is done and as closed before; like the phone's
/// own window in front of the game, it takes that key, and the game never hears it.
class Advert : public engine::Component {
public:
    static void Describe(engine::Type<Advert>& type) {
        type.Field("timer", &Advert::_timer).Required();
        type.Field("countdown", &Advert::_countdown).Required();
        type.Field("kind", &Advert::_kind).Required();
        type.Field("seconds", &Advert::_seconds);
        type.Method("Close", &Advert::Close);
    }

    void Close() { End(_left <= 0 ? Protocol::AdFinished : Protocol::AdClosed); }

    void Play(Protocol::ResultType type, int64_t show) {
        _type = type;
        _show = show;
        _kind->SetText(widgets::Localization::Get(type == Protocol::ResultType::Video ? "AdvertVideo" : "AdvertBreak"));
        _left = _seconds;
        _timer->SetActive(_left > 0);
        ShowLeft();
    }

private:
    void OnUpdate() override {
        if (_left <= 0) {
            return;
        }
        // Real time: an advert plays on while the game stands still.
        _left -= engine::Time::RealDelta();
        if (_left <= 0) {
            _timer->SetActive(false);
        } else {
            ShowLeft();
        }
    }

    void ShowLeft() const { _countdown->SetText(std::to_string(static_cast<int>(std::ceil(_left)))); }

    void End(std::string_view event) {
        if (std::exchange(_ended, true)) {
            return;
        }
        Post(_type, _show, event);
        engine::Destroy(&Owner());
    }

    engine::Ref<engine::SceneObject> _timer;
    engine::Ref<widgets::Label> _countdown;
    engine::Ref<widgets::Label> _kind;
    float _seconds = 5;  // of real time
    float _left = 0;
    Protocol::ResultType _type = Protocol::ResultType::Video;
    int64_t _show = 0;
    bool _ended = false;
};

namespace {

const engine::Registered<Advert> registered;

/// A session ends when the game goes to the background.
class Sessions final : public engine::System {
public:
    void OnPause(bool /*paused*/) override { Current().interstitialsInSession = 0; }
};

bool Ready(const JavaArguments&) {
    return Current().Ready();
}

bool InterstitialReady(const JavaArguments&) {
    return Current().InterstitialReady();
}

JavaValue Show(Protocol::ResultType type, const JavaArguments& arguments) {
    const int64_t show = arguments.at(0).AsInteger();
    const bool interstitial = type == Protocol::ResultType::Interstitial;
    const bool ready = interstitial ? Current().InterstitialReady() : Current().Ready();
    if (!ready || std::exchange(Current().failNext, false) || engine::Scenes::Find<Advert>()) {
        Post(type, show, Protocol::AdFailed);
        return {};
    }
    if (interstitial) {
        // From the first one on, it hears the game go to the background.
        engine::System::Get<Sessions>();
        ++Current().interstitialsInSession;
        Current().lastInterstitial = engine::Time::Real();
    }
    const auto advert = engine::Instantiate(engine::Assets::LoadTemplate("desktop/Advert"));
    engine::Scenes::Keep(*advert);
    advert->Get<Advert>()->Play(type, show);
    return {};
}

bool CloseAdvert() {
    const engine::Ref<Advert> advert = engine::Scenes::Find<Advert>();
    if (!advert) {
        return false;
    }
    advert->Close();
    return true;
}

void Install() {
    FrontWindows::TakeBackKey(&CloseAdvert);
    Current().fromSettings = engine::ReadAs<Section>(section.Read()).ready;
    Current().failNext = false;
    Current().interstitialsInSession = 0;
    Current().lastInterstitial.reset();
    Publisher::Class()
        .Answer("isVideoReady", &Ready)
        .Answer("isInterstitialReady", &InterstitialReady)
        .Answer("showVideo",
                [](const JavaArguments& arguments) { return Show(Protocol::ResultType::Video, arguments); })
        .Answer("showInterstitial",
                [](const JavaArguments& arguments) { return Show(Protocol::ResultType::Interstitial, arguments); });
}

const HostService service(&Install);

}  // namespace

void Adverts::SetReady(bool ready) {
    Current().chosen = ready;
}

void Adverts::FailNext() {
    Current().failNext = true;
}

bool Adverts::Playing() {
    return engine::Scenes::Find<Advert>() != nullptr;
}

}  // namespace desktop
