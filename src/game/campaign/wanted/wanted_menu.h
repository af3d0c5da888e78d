#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class Picture;
class Sprite;
class Tweener;
}  // namespace widgets

namespace quorrel {
class WantedDownloadStatus;
class WeaponData;
namespace Wanted {
class WantedCardData;
class WantedTargetData;
}  // namespace Wanted
}  // namespace quorrel

namespace quorrel::Menu {

class BuyWeaponThanks;
class WantedCard;
class WantedPhoto;

/// The most-wanted list: one card of photos, the selected criminal's leads and the investigation that may run. It
/// keeps only the selection; all else it reads from `App::WantedControl` at each redraw. Until the card's bundles are
/// there it waits, and the download widget says why.
class WantedMenu : public Window {
public:
    static void Describe(engine::Type<WantedMenu>& type);

    /// With the selected target, or none.
    engine::Event<Wanted::WantedTargetData*> OnPhotoSelected;
    engine::Event<Wanted::WantedTargetData&> OnInvestigationStarted;

    engine::Ref<WantedCard> CurrentCard();
    bool LockSelection() const { return _lockSelection; }
    void SetLockSelection(bool lock) { _lockSelection = lock; }
    const engine::Ref<WantedPhoto>& SelectedPhoto() const { return _selectedPhoto; }

    void UpdateUI();
    /// Picking the selected photo again clears the selection.
    void PhotoSelected(WantedPhoto& photo);
    void OnInvestigate();
    void Deselect();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    const std::vector<engine::Ref<WantedCard>>& Cards();
    engine::Routine GivePrize(engine::Ref<WeaponData> prize);
    std::string HintsText(const Wanted::WantedTargetData& target, const Wanted::WantedCardData& card) const;

    engine::Ref<widgets::Label> _cardName;
    engine::Ref<widgets::Label> _cardDescription;
    engine::Ref<widgets::Label> _targetName;
    engine::Ref<widgets::Label> _hints;
    engine::Ref<engine::SceneObject> _investigateButton;
    engine::Ref<widgets::Label> _investigationTime;
    engine::Ref<engine::SceneObject> _investigationTimerGroup;
    engine::Ref<widgets::Label> _investigationTimer;
    engine::Ref<widgets::Label> _investigatingLabel;
    engine::Ref<engine::SceneObject> _hintGroup;
    engine::Ref<engine::SceneObject> _prizeGroup;
    engine::Ref<widgets::Label> _prizeTitle;
    engine::Ref<BuyWeaponThanks> _weaponThanks;
    engine::Ref<WantedDownloadStatus> _downloadStatus;
    int _selectedCard = 0;

    engine::Ref<WantedPhoto> _selectedPhoto;
    std::vector<engine::Ref<WantedCard>> _cards;
    bool _cardsGathered = false;
    bool _lockSelection = false;
    engine::Ref<Wanted::WantedCardData> _pendingCard;
};

/// A card of the list: its data and its photos.
class WantedCard : public engine::Component {
public:
    static void Describe(engine::Type<WantedCard>& type);

    const engine::Ref<Wanted::WantedCardData>& Data() const { return _cardData; }
    const std::vector<engine::Ref<WantedPhoto>>& Photos();
    int GetIndex() const { return Owner().SiblingIndex(); }

private:
    engine::Ref<Wanted::WantedCardData> _cardData;
    std::vector<engine::Ref<WantedPhoto>> _photos;
};

/// One criminal's photo on a card: locked, revealed or crossed out, with the clock of an investigation on him.
class WantedPhoto : public engine::Component {
public:
    static void Describe(engine::Type<WantedPhoto>& type);

    const engine::Ref<Wanted::WantedTargetData>& Data() const { return _targetData; }
    const engine::Ref<WantedCard>& Card() const { return _parentCard; }
    bool Ready() const { return _ready; }
    void SetReady(bool ready);
    void SetSelected(bool selected);
    void UpdateUI();
    /// Bound to its button: tells the menu above.
    void OnPressed();

private:
    void OnCreate() override;
    void OnEnable() override { UpdateUI(); }
    void OnDisable() override { SetSelected(false); }
    void OnUpdate() override;

    engine::Ref<Wanted::WantedTargetData> _targetData;
    engine::Ref<widgets::Picture> _photo;
    engine::Ref<widgets::Picture> _photoEliminated;
    engine::Ref<engine::SceneObject> _eliminatedGroup;
    engine::Ref<widgets::Sprite> _border;
    engine::Color _borderSelectedColor{1, 0.69f, 0.125f, 1};
    engine::Ref<widgets::Sprite> _investigationClock;
    engine::Ref<engine::SceneObject> _bossLabel;
    engine::Ref<engine::SceneObject> _hasNewInfo;
    std::vector<engine::Ref<widgets::Tweener>> _eliminatedTweens;

    engine::Ref<WantedCard> _parentCard;
    bool _investigating = false;
    bool _ready = false;
};

}  // namespace quorrel::Menu
