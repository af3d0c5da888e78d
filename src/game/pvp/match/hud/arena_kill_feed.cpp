/*
 * Runs three small pieces of arena feedback: the list of deaths, the score messages and the hit or
 * kill icons. The feed keeps one slot per label, with filled slots packed at the front in order of
 * arrival; adding fills the first empty slot and removing shifts the rest up, after which
 * UpdateFeed writes the slots to the labels. The score messages wait in a queue, and a clock
 * advanced each frame takes the active one through flip in, stay and flip out. The icons simply
 * replay their tweeners.
 */
#include "game/pvp/match/hud/arena_kill_feed.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/label.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaKillFeed, ArenaScoreExplainer, ArenaKillFeedbackIcon> registered;

// The label turns from 90 degrees about x to 0 on its way in, and from 0 to -90 on its way out.
constexpr float FlipDegrees = 90;

}  // namespace

ArenaKillFeed::KillFeedInfo::KillFeedInfo(std::string killer, std::string killed, int32_t score, float time,
                                          std::string color1, std::string color2, KillType killType)
    : killer(std::move(killer)),
      killed(std::move(killed)),
      score(score),
      time(time),
      color1(std::move(color1)),
      color2(std::move(color2)),
      killType(killType) {}

void ArenaKillFeed::Describe(engine::Type<ArenaKillFeed>& type) {
    type.Field("killFeedFormatKey", &ArenaKillFeed::_killFeedFormatKey).Required();
    type.Field("labels", &ArenaKillFeed::_labels).Required();
    type.Field("displayTime", &ArenaKillFeed::_displayTime);
}

// Fixes the feed's capacity at the number of labels, since the other methods never resize _infos.
void ArenaKillFeed::OnCreate() {
    _infos.assign(_labels.size(), std::nullopt);
}

// AddFeed changes only the slots, so UpdateFeed has to follow for the line to appear. The line
// starts with the full display time.
void ArenaKillFeed::CreateNewFeed(const std::string& killer, const std::string& killed, int score,
                                  const std::string& killerColor, const std::string& killedColor, KillType killType) {
    AddFeed(KillFeedInfo(killer, killed, score, _displayTime, killerColor, killedColor, killType));
    UpdateFeed();
}

void ArenaKillFeed::AddFeed(KillFeedInfo info) {
    // With no slots, DeleteFirstFeed could free nothing and the call at the end would recurse
    // forever.
    if (_infos.empty()) {
        return;
    }
    for (std::optional<KillFeedInfo>& slot : _infos) {
        if (!slot) {
            slot = std::move(info);
            return;
        }
    }
    // Reached only when every slot is full. Dropping the oldest empties the last slot, so the
    // second call finds room at once: with three slots, A B C plus D becomes B C D.
    DeleteFirstFeed();
    AddFeed(std::move(info));
}

// Shifts each line one slot up, which keeps the filled slots packed at the front. Writing the
// bound as i + 1 avoids the wrap of size() - 1 on an empty list.
void ArenaKillFeed::DeleteFirstFeed() {
    for (size_t i = 0; i + 1 < _infos.size(); ++i) {
        _infos[i] = std::move(_infos[i + 1]);
    }
    // A moved-from optional still counts as filled, so the last slot must be reset or a hollow
    // line would stay in it.
    if (!_infos.empty()) {
        _infos.back().reset();
    }
}

void ArenaKillFeed::UpdateFeed() {
    for (size_t i = 0; i < _infos.size() && i < _labels.size(); ++i) {
        if (!_labels[i]) {
            continue;
        }
        const std::optional<KillFeedInfo>& info = _infos[i];
        // Empty slots are written too, which clears the text of a line that has left or moved up.
        if (!info) {
            _labels[i]->SetText("");
            continue;
        }
        // The points are the third argument of the localized format, after the two coloured names;
        // a kill type other than None wraps them in bold markup.
        std::string points = std::to_string(info->score);
        if (info->killType != KillType::None) {
            points = "[b]" + points + "[-]";
            engine::Log::Info("Special Kill!");
        }
        _labels[i]->SetText(widgets::Localization::Format(_killFeedFormatKey, info->Name1(), info->Name2(), points));
    }
}

// All lines age together, but only the front one can leave. A line added with a shorter time than
// those before it therefore waits until it reaches the front.
void ArenaKillFeed::OnUpdate() {
    const float delta = engine::Time::Delta();
    for (std::optional<KillFeedInfo>& slot : _infos) {
        if (slot) {
            slot->time -= delta;
        }
    }
    // One line leaves a frame, so that lines that expire together still leave in the order they came.
    if (!_infos.empty() && _infos.front() && _infos.front()->time <= 0) {
        DeleteFirstFeed();
        UpdateFeed();
    }
}

void ArenaScoreExplainer::Describe(engine::Type<ArenaScoreExplainer>& type) {
    type.Field("stayingTime", &ArenaScoreExplainer::_stayingTime);
    type.Field("tweener", &ArenaScoreExplainer::_tweener).Required();
    type.Field("label", &ArenaScoreExplainer::_label).Required();
    type.Field("messageFormat", &ArenaScoreExplainer::_messageFormat);
}

// Does not disturb the message on show; new parts wait behind those already queued.
void ArenaScoreExplainer::QueueMessages(const ArenaScore& score) {
    _queuedMessages.insert(_queuedMessages.end(), score.parts.begin(), score.parts.end());
}

float ArenaScoreExplainer::FlipSeconds() const {
    return _tweener ? _tweener->Duration() : 0.0f;
}

void ArenaScoreExplainer::OnUpdate() {
    if (!_activeMessage) {
        if (!_queuedMessages.empty()) {
            ShowNextMessage();
        }
        if (!_activeMessage) {
            return;
        }
    }
    _currentMessageTime += engine::Time::Delta();
    const float flip = FlipSeconds();
    // The tweener must have stopped and must not already be aimed at -90 degrees. Without the
    // second test, a finished flip out would start again while the clock runs to its end.
    if (_currentMessageTime > flip + _stayingTime && _tweener && !_tweener->Enabled() &&
        _tweener->To() != engine::Vector3(-FlipDegrees, 0, 0)) {
        Flip({0, 0, 0}, {-FlipDegrees, 0, 0});
    }
    // The clock alone ends a message, so the queue moves on even without a tweener; the flip then
    // counts as 0 seconds.
    if (_currentMessageTime > 2 * flip + _stayingTime) {
        _activeMessage.reset();
        _label->SetText("");
    }
}

// Needs a queue that is not empty, as OnUpdate checks. The front part is copied before the erase
// destroys it. With the default format, a part worth 50 reads "+50" followed by its localized
// reason.
void ArenaScoreExplainer::ShowNextMessage() {
    _activeMessage = _queuedMessages.front();
    _queuedMessages.erase(_queuedMessages.begin());
    _currentMessageTime = 0;
    Flip({FlipDegrees, 0, 0}, {0, 0, 0});
    _label->SetText(
        engine::Format(_messageFormat, _activeMessage->score, widgets::Localization::Get(_activeMessage->reason)));
}

void ArenaScoreExplainer::Flip(const engine::Vector3& from, const engine::Vector3& to) {
    if (!_tweener) {
        return;
    }
    // Both ends are set before the rewind, so the tweener restarts between the new angles rather
    // than the previous ones.
    _tweener->SetFrom(from);
    _tweener->SetTo(to);
    _tweener->ResetToBeginning();
    _tweener->PlayForward();
}

void ArenaKillFeedbackIcon::Describe(engine::Type<ArenaKillFeedbackIcon>& type) {
    type.Field("tweenColor", &ArenaKillFeedbackIcon::_tweenColor);
    type.Field("tweenScale", &ArenaKillFeedbackIcon::_tweenScale);
    type.Method("Play", &ArenaKillFeedbackIcon::Play);
}

// The container leaves these icons inactive, so the object is switched on first. Rewinding both
// tweeners lets a second hit restart an animation that is still running.
void ArenaKillFeedbackIcon::Play() {
    Owner().SetActive(true);
    for (widgets::Tweener* tweener : {static_cast<widgets::Tweener*>(_tweenColor.Pointer()),
                                      static_cast<widgets::Tweener*>(_tweenScale.Pointer())}) {
        if (tweener != nullptr) {
            tweener->ResetToBeginning();
            tweener->PlayForward();
        }
    }
}

}  // namespace quorrel
