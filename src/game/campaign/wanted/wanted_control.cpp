/*
 * Runs one timed investigation at a time and keeps the news that the player has not seen.
 * Investigate records a start time and a target, OnUpdate checks whether the target's minutes have
 * passed, and FinishInvestigationNow raises the target's level, saves the game and tells the
 * listeners. Two kinds of news wait for the menu to show them: the target last investigated, and
 * the list of eliminated ones. Save writes targets as ids and Load looks them up among the cards,
 * so the cards must be in place before Load runs.
 */
#include "game/campaign/wanted/wanted_control.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/analytics/prompt_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Wanted {
namespace {

const engine::Registered<WantedControl> registered;

// False without a user. A first region with no special levels counts as won, since all_of holds
// for an empty list; the list of regions itself must not be empty.
bool SpecOpsOfFirstCityWon() {
    const engine::Ref<RegionData> first = App::User() ? App::User()->Regions()[0] : nullptr;
    return first && std::ranges::all_of(first->SpecialLevels(), [](const auto& level) { return level->IsCompleted(); });
}

}  // namespace

void WantedControl::Describe(engine::Type<WantedControl>& type) {
    type.Field("cards", &WantedControl::_cards);
    type.Field("prizeWeapon", &WantedControl::_prizeWeapon);
}

bool WantedControl::WantedEnabled() const {
    const bool firstEliminated =
        !_cards.empty() && !_cards.front()->Targets().empty() && _cards.front()->Targets().front()->Eliminated();
    // A finished tutorial is enough on its own, so a player who has done it keeps the mode even if
    // the app's switch is off.
    return (App::MostWantedEnabled() && (firstEliminated || SpecOpsOfFirstCityWon())) || _tutorialDone;
}

void WantedControl::OnStart() {
    // Compared first, so that the weapon is written to only on a change.
    if (_prizeWeapon && _prizeWeapon->ForceAvailable() != WantedEnabled()) {
        _prizeWeapon->SetForceAvailable(WantedEnabled());
    }
}

void WantedControl::OnUpdate() {
    if (_investigationRunning && InvestigationFinished()) {
        FinishInvestigationNow();
    }
}

void WantedControl::Investigate(WantedTargetData& target) {
    if (_investigationRunning) {
        return;
    }
    _investigationStartTime = App::DateTime().UtcNow();
    _targetBeingInvestigated = &target;
    _investigationRunning = true;
}

// The deadline is the start plus the target's minutes, and it must be passed, not just reached:
// begun at 10:00 with 90 minutes to go, the investigation is unfinished at 11:30 sharp. Without a
// validated clock, a target or a start time the answer is no, and OnUpdate asks again at the next
// update.
bool WantedControl::InvestigationFinished() const {
    if (!App::DateTime().Validated() || !_targetBeingInvestigated || !_investigationStartTime) {
        return false;
    }
    const double minutes = _targetBeingInvestigated->NextInvestigationTime();
    return App::DateTime().UtcNow() > _investigationStartTime->AddMinutes(minutes);
}

// The share of the time that has passed: 30 minutes of 120 give 0.25, and an overdue investigation
// stays at 1. No target, or one that needs no time, counts as complete. Without a validated clock
// or a start time the result is a fixed 0.1.
float WantedControl::InvestigationProgresss() const {
    if (!_targetBeingInvestigated) {
        return 1;
    }
    if (!App::DateTime().Validated() || !_investigationStartTime) {
        return 0.1f;
    }
    const double elapsed = (App::DateTime().UtcNow() - *_investigationStartTime).TotalMinutes();
    const double total = _targetBeingInvestigated->NextInvestigationTime();
    return total > 0 ? static_cast<float>(std::clamp(elapsed / total, 0.0, 1.0)) : 1.0f;
}

// Begun at 10:00 with 90 minutes to go, this gives 30 minutes at 11:00 and minus 15 at 11:45.
// Whether the clock is validated is not looked at here; WantedMenu tests that before it shows the
// time.
engine::TimeSpan WantedControl::InvestigationTimeLeft() const {
    if (!_targetBeingInvestigated || !_investigationStartTime) {
        return {};
    }
    return _investigationStartTime->AddMinutes(_targetBeingInvestigated->NextInvestigationTime()) -
           App::DateTime().UtcNow();
}

// Does not check the time, so the caller decides when the investigation ends. The target is taken
// out and the flag cleared first: a second call finds no target and returns, and listeners already
// see the control idle.
void WantedControl::FinishInvestigationNow() {
    const engine::Ref<WantedTargetData> target = std::exchange(_targetBeingInvestigated, nullptr);
    _investigationRunning = false;
    if (!target) {
        return;
    }
    target->IncreaseInvestigationLevel();
    // The news and the count are set before the game is saved so that the save holds both.
    // Listeners are told last, when the state is settled.
    _notifyInvestigation = target;
    Analytics::WantedResearchDone(++_totalInvestigationCount);
    App::SaveGame();
    OnInvestigationFinished();
}

void WantedControl::NotifyEliminated(WantedTargetData& target) {
    _notifyEliminated.push_back(&target);
    Analytics::WantedTargetKiled(target.Name());
}

bool WantedControl::CheckNotifyEleminated(const WantedTargetData* target) const {
    return std::ranges::find(_notifyEliminated, target) != _notifyEliminated.end();
}

// Removes every entry for the target, so one that was added twice is cleared in one go.
void WantedControl::ClearNofifyElimination(const WantedTargetData* target) {
    std::erase(_notifyEliminated, target);
}

int WantedControl::NotificationCount() const {
    return static_cast<int>(_notifyEliminated.size()) + (_notifyInvestigation ? 1 : 0);
}

std::string WantedControl::NotificationMessage() const {
    return widgets::Localization::Format("WantedNotification",
                                         _targetBeingInvestigated ? _targetBeingInvestigated->LocalizedName() : "");
}

std::optional<WantedControl::Notification> WantedControl::Notifications() const {
    if (!_investigationRunning) {
        return std::nullopt;
    }
    // Now plus the time left comes to the start plus the target's minutes, so the fire time is the
    // same whenever this is asked during an investigation.
    return Notification{NotificationMessage(), App::DateTime().UtcNow() + InvestigationTimeLeft(),
                        std::string(NotificationAnalyticsId)};
}

engine::Ref<WantedTargetData> WantedControl::FindTargetByID(std::string_view id) const {
    for (const engine::Ref<WantedCardData>& card : _cards) {
        if (engine::Ref<WantedTargetData> target = card->TargetById(id)) {
            return target;
        }
    }
    return nullptr;
}

SaveValue WantedControl::Save(const SaveDocument& document) const {
    SaveObject saved;
    // A value that is not set writes no key, and Load leaves a field as it is when its key is
    // absent.
    if (_investigationStartTime) {
        saved.Set(SaveTag::InvestigationStartTime, SaveUtils::SaveDateTime(*_investigationStartTime));
    }
    if (_targetBeingInvestigated) {
        saved.Set(SaveTag::TargetBeingInvestigated, _targetBeingInvestigated->UniqueId());
    }
    saved.Set(SaveTag::InvestigationRunning, _investigationRunning);
    if (_notifyInvestigation) {
        saved.Set(SaveTag::NotifyInvestigation, _notifyInvestigation->UniqueId());
    }
    saved.Set(SaveTag::TutorialDone, _tutorialDone);
    saved.Set(SaveTag::FollowUpDone, _followUpDone);
    saved.Set(SaveTag::TotalInvestigationCount, _totalInvestigationCount);
    SaveArray eliminated;
    for (const engine::Ref<WantedTargetData>& target : _notifyEliminated) {
        eliminated.Add(target->UniqueId());
    }
    saved.Set(SaveTag::NotifyEliminated, std::move(eliminated));
    SaveArray cards;
    for (const engine::Ref<WantedCardData>& card : _cards) {
        cards.Add(card->Save(document));
    }
    saved.Set(SaveTag::Cards, std::move(cards));
    return saved;
}

void WantedControl::Load(const SaveValue& value, const SaveDocument& document) {
    const SaveObject& saved = value.AsObject();
    if (saved.Has(SaveTag::InvestigationStartTime)) {
        _investigationStartTime = SaveUtils::LoadDateTime(saved[SaveTag::InvestigationStartTime], engine::DateTime());
    }
    if (saved.Has(SaveTag::TargetBeingInvestigated)) {
        _targetBeingInvestigated = FindTargetByID(saved[SaveTag::TargetBeingInvestigated].AsString());
    }
    if (saved.Has(SaveTag::InvestigationRunning)) {
        _investigationRunning = saved[SaveTag::InvestigationRunning].AsBool();
    }
    // A running investigation whose target is gone could never finish, and nothing could start another.
    if (!_targetBeingInvestigated) {
        _investigationRunning = false;
    }
    if (saved.Has(SaveTag::TutorialDone)) {
        _tutorialDone = saved[SaveTag::TutorialDone].AsBool();
    }
    if (saved.Has(SaveTag::FollowUpDone)) {
        _followUpDone = saved[SaveTag::FollowUpDone].AsBool();
    }
    if (saved.Has(SaveTag::TotalInvestigationCount)) {
        _totalInvestigationCount = saved[SaveTag::TotalInvestigationCount].AsInt();
    }
    if (saved.Has(SaveTag::NotifyInvestigation)) {
        _notifyInvestigation = FindTargetByID(saved[SaveTag::NotifyInvestigation].AsString());
    }
    if (saved.Has(SaveTag::NotifyEliminated)) {
        // Emptied first, so that the saved list replaces the current one instead of adding to it.
        // Ids that no card knows are dropped.
        _notifyEliminated.clear();
        for (const SaveValue& id : saved[SaveTag::NotifyEliminated].AsArray()) {
            if (engine::Ref<WantedTargetData> target = FindTargetByID(id.AsString())) {
                _notifyEliminated.push_back(std::move(target));
            }
        }
    }
    if (saved.Has(SaveTag::Cards)) {
        const SaveArray& cards = saved[SaveTag::Cards].AsArray();
        // Cards pair with saved entries by position, up to the end of the shorter list, while
        // targets within a card match by id. A new card therefore belongs at the end: one put in
        // front would shift the others onto entries that hold none of their ids, and their
        // progress would not load.
        for (int index = 0; index < static_cast<int>(_cards.size()) && index < cards.Count(); ++index) {
            _cards[index]->Load(cards[index], document);
        }
    }
}

}  // namespace quorrel::Wanted
