/*
 * Keeps a map pin in step with the current time-limited event. The interactor is fetched on
 * creation; on start the pin subscribes to its changes, draws itself once and begins a repeating
 * timer for the time left. Title, picture and hint text are redrawn when the event changes, while
 * the hint's visibility is also checked each time the pin is enabled. Without an interactor the
 * pin does none of this.
 */
#include "game/liveops/events/map_time_limited_event_pin.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/scene_objects.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<MapTimeLimitedEventPin> registered;

constexpr float TimerPeriod = 0.333f;  // seconds
/// Within the first city, the hint waits for a player past this position in its story.
constexpr int HintAfterStoryPosition = 5;

}  // namespace

void MapTimeLimitedEventPin::Describe(engine::Type<MapTimeLimitedEventPin>& type) {
    type.Field("labelTimeLeft", &MapTimeLimitedEventPin::_labelTimeLeft).Required();
    type.Field("labelTitle", &MapTimeLimitedEventPin::_labelTitle).Required();
    type.Field("labelHint", &MapTimeLimitedEventPin::_labelHint).Required();
    type.Field("hint", &MapTimeLimitedEventPin::_hint).Required();
    type.Field("texturePin", &MapTimeLimitedEventPin::_texturePin).Required();
}

engine::Ref<engine::Texture> MapTimeLimitedEventPin::TexturePin() const {
    return _texturePin->Texture();
}

void MapTimeLimitedEventPin::SetTexturePin(engine::Ref<engine::Texture> texture) {
    _texturePin->SetTexture(std::move(texture));
}

void MapTimeLimitedEventPin::OnCreate() {
    _interactor = App::TimeLimitedEventInteractor();
}

void MapTimeLimitedEventPin::OnEnable() {
    // The player may have entered the event since the pin was last enabled, which should hide the
    // hint.
    UpdateHint();
}

void MapTimeLimitedEventPin::OnStart() {
    if (!_interactor) {
        return;
    }
    _interactor->OnEventChanged.Add(this, &MapTimeLimitedEventPin::UpdateUI);
    // The subscription reports later changes, so the event already running has to be drawn here.
    UpdateUI();
    CallEvery(0, TimerPeriod, [this] { UpdateTimer(); });
}

void MapTimeLimitedEventPin::OnDestroy() {
    if (_interactor) {
        // Undoes the subscription made in OnStart, so that the interactor does not call a
        // destroyed pin.
        _interactor->OnEventChanged.RemoveAll(this);
    }
}

// With no current event, the last title and picture stay in place.
void MapTimeLimitedEventPin::UpdateUI() {
    const engine::Ref<TimeLimitedEventData> event = _interactor ? _interactor->CurrentEvent() : nullptr;
    if (!event) {
        return;
    }
    const std::string title = Localization::Get(event->PinTitle());
    _labelTitle->SetText(title);
    _labelTitle->SetColor(event->PinTitleColor());
    _texturePin->SetTexture(event->PinTexture());
    _labelHint->SetText(Localization::Format("TimeLimitedEventPinHint", title));
    UpdateHint();
}

void MapTimeLimitedEventPin::UpdateHint() {
    const engine::Ref<User::Profile> user = App::User();
    if (!_interactor || !user) {
        return;
    }
    const User::RegionList& regions = user->Regions();
    const engine::Ref<LevelData> top = regions[0]->NormalLevels().Top();
    // A top region numbered 1 or more is enough by itself. Otherwise the first region's top normal
    // level decides: 6 shows the hint, 5 does not, and neither does having no top level.
    const bool farEnough = regions.Top()->Number() >= 1 || (top && top->Number() > HintAfterStoryPosition);
    VantorUtils::SetActiveFast(*_hint, !_interactor->HasEverEntered() && farEnough);
}

void MapTimeLimitedEventPin::UpdateTimer() {
    if (_interactor) {
        // Asks for the time left at each tick instead of counting down, so a new sub-event or a
        // corrected clock shows at the next one.
        _labelTimeLeft->SetText(VantorUtils::FormatTimeSpanShorter(_interactor->TimeLeftForCurrentSubEvent()));
    }
}

}  // namespace quorrel
