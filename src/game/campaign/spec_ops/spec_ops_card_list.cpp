/*
 * Builds a row of city titles and cards from the player's regions, and scrolls it by moving the
 * object that holds them. OnEnable makes the row, LayOut places it anew each frame because card
 * widths change, and MoveTo sets a target that OnUpdate then eases towards. Cities are found by
 * their place in the list, so a region's number has to equal its position among the regions.
 */
#include "game/campaign/spec_ops/spec_ops_card_list.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/spec_ops/spec_ops_card.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "widgets/widget.h"

namespace quorrel {

using engine::Ref;

const engine::Registered<SpecOpsCardList> registered;

void SpecOpsCardList::Describe(engine::Type<SpecOpsCardList>& type) {
    type.Field("card", &SpecOpsCardList::_card).Required();
    type.Field("division", &SpecOpsCardList::_division).Required();
    type.Field("divisionWidth", &SpecOpsCardList::_divisionWidth);
    type.Field("spacing", &SpecOpsCardList::_spacing);
    type.Field("positionY", &SpecOpsCardList::_positionY);
    type.Field("moveSpeed", &SpecOpsCardList::_moveSpeed);
    type.Field("moveAccel", &SpecOpsCardList::_moveAccel);
    type.Field("startOffset", &SpecOpsCardList::_startOffset);
    type.Field("moveOffset", &SpecOpsCardList::_moveOffset);
    type.Field("movingThreshold", &SpecOpsCardList::_movingThreshold);
}

Ref<SpecOpsCard> SpecOpsCardList::GetCard(int city, int card) const {
    auto index = static_cast<size_t>(card);
    // With 5 cards in city 1, its card 7 is card 2 of city 2. A negative card turns into a huge
    // index and a negative city skips the loop, so both end in the Error.
    for (auto number = static_cast<size_t>(city); number < _cities.size(); ++number) {
        const std::vector<Ref<SpecOpsCard>>& cards = _cities[number].cards;
        if (index < cards.size()) {
            return cards[index];
        }
        index -= cards.size();
    }
    throw engine::Error("The strip has no card {} of city {}", card, city);
}

Ref<SpecOpsCard> SpecOpsCardList::MoveTo(int city, int card) {
    // Widths may have changed since the last frame, and the target is worked out just once, from
    // the card's place.
    LayOut();
    Ref<SpecOpsCard> target = GetCard(city, card);
    // A card at 600 with a _moveOffset of 100 needs the strip at -500.
    _targetPosition = _moveOffset - target->Owner().LocalPosition().x;
    return target;
}

Ref<SpecOpsCard> SpecOpsCardList::SetPosition(int city, int card) {
    Ref<SpecOpsCard> target = MoveTo(city, card);
    PlaceAt(*_targetPosition);
    return target;
}

bool SpecOpsCardList::IsMoving() const {
    // Easing only nears the target, so being within the threshold counts as arrival.
    return _targetPosition && std::abs(*_targetPosition - Owner().LocalPosition().x) > _movingThreshold;
}

void SpecOpsCardList::FilterCity(const std::vector<int>& cities) {
    for (size_t number = 0; number < _cities.size(); ++number) {
        if (std::ranges::count(cities, static_cast<int>(number)) == 0) {
            for (const Ref<SpecOpsCard>& card : _cities[number].cards) {
                // Nothing here shows a card again; that takes a new OnEnable. An empty list hides
                // the cards of every city.
                card->Owner().SetActive(false);
            }
        }
    }
}

void SpecOpsCardList::FadeOtherCards(int city, int card) {
    const Ref<SpecOpsCard> kept = GetCard(city, card);
    for (const City& each : _cities) {
        each.division->FadeOut();
        for (const Ref<SpecOpsCard>& other : each.cards) {
            if (other != kept) {
                other->FadeOut();
            }
        }
    }
}

void SpecOpsCardList::OnEnable() {
    for (const Ref<engine::SceneObject>& old : Owner().Children()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    _cities.clear();
    _targetPosition.reset();
    PlaceAt(0);
    for (const Ref<RegionData>& region : App::User()->Regions()) {
        City& city = _cities.emplace_back(City{.division = widgets::AddChild(Owner(), *_division)});
        city.division->SetTitle(engine::ToUpper(region->Title()));
        // City 0 goes without a title, and LayOut then leaves no room for one.
        city.division->Owner().SetActive(region->Number() > 0);
        for (const Ref<LevelData>& level : region->SpecialLevels()) {
            city.cards.emplace_back(widgets::AddChild(Owner(), *_card))->SetData(*level.As<SpecialLevelData>());
        }
    }
    LayOut();
}

void SpecOpsCardList::OnUpdate() {
    LayOut();
    if (_targetPosition) {
        // _moveSpeed times the multiplier caps the speed, 800 at 0.4 giving 320, while the
        // smoothing time stays 1 / _moveAccel.
        PlaceAt(engine::SmoothDamp(Owner().LocalPosition().x, *_targetPosition, _velocity, 1 / _moveAccel,
                                   engine::Time::Delta(), _moveSpeed * _moveSpeedMultiplier));
    }
}

void SpecOpsCardList::LayOut() {
    float x = _startOffset;
    for (const City& city : _cities) {
        if (city.division->Owner().ActiveSelf()) {
            city.division->Owner().SetLocalPosition({x, 0, 0});
            x += _divisionWidth;
        }
        for (const Ref<SpecOpsCard>& card : city.cards) {
            // Hidden cards are not skipped, which is how filtered ones keep their room.
            card->Owner().SetLocalPosition({x, _positionY, 0});
            x += card->Width() + _spacing;
        }
    }
}

void SpecOpsCardList::PlaceAt(float x) {
    Owner().SetLocalPosition({x, 0, 0});
}

}  // namespace quorrel
