#pragma once

#include <optional>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "game/persistence/profile/patent.h"
#include "widgets/localization.h"

namespace engine {
class Texture;
}

namespace widgets {
class Arranger;
class Label;
class Picture;
class ProgressBar;
class ScrollView;
class Sprite;
}  // namespace widgets

namespace quorrel {

namespace View {
class SimpleScrollSnap;
}

/// The insignia's pictures, which ship with the game.
namespace PatentUtil {
/// None when the game has no picture for it.
engine::Ref<engine::Texture> GetPatentTexture(Patent patent);
}  // namespace PatentUtil

namespace Player::Info::UI {

/// One insignia of the list: its picture and title, raised and lit while it is the player's. Its authored place is
/// the selected one.
class PlayerInfoPatentViewItem : public engine::Component {
public:
    static void Describe(engine::Type<PlayerInfoPatentViewItem>& type);

    Patent ItemPatent() const { return _itemPatent; }
    void SetItemPatent(Patent patent) { _itemPatent = patent; }
    bool IsSelected() const { return _isSelected; }
    /// Does nothing in the state it has, unless forced.
    void SetSelected(bool selected, bool force = false);
    void SetPatentName(const std::string& name);
    void SetPatentTexture(engine::Ref<engine::Texture> texture);

private:
    void OnCreate() override { SetSelected(false, true); }
    void OnDestroy() override;

    int _selectedSize = 24;
    int _notSelectedSize = 18;
    engine::Ref<widgets::Picture> _patentTexture;
    engine::Ref<widgets::Label> _patentLabel;
    engine::Vector3 _selectedOffSet{0.0f};
    engine::Color _selectedColor = engine::Colors::White;
    engine::Color _notSelectedColor = engine::Colors::White;
    bool _isSelected = false;
    Patent _itemPatent = Patent::CopperRaven;
};

/// Every insignia in order, with the player's marked and the rank points against the next bound. The list is built
/// once, when the view starts; a tier asked for before that is selected after the build.
class PatentInfoView : public engine::Component {
public:
    static void Describe(engine::Type<PatentInfoView>& type);

    void SetPlayerCurrentPatent(Patent patent, float currentRankXp, float nextRankXp);

private:
    void OnCreate() override;
    void OnStart() override { Start(Build()); }
    engine::Routine Build();
    void Select(Patent patent);

    engine::Ref<widgets::Arranger> _uigrid;
    engine::Ref<engine::SceneObject> _patentItem;
    engine::Ref<engine::SceneObject> _selectObjParent;
    engine::Ref<widgets::ProgressBar> _progressBarCurrentRank;
    engine::Ref<widgets::Label> _labelCurrentRank;
    widgets::TextKey _rankFormat;
    engine::Ref<View::SimpleScrollSnap> _snap;
    std::optional<Patent> _currentPatent;
    float _currentRankXp = 0.0f;
    float _nextRankXp = 0.0f;
};

}  // namespace Player::Info::UI

/// The player's insignia in its metal's colour, with the progress within it and perhaps the next insignia. It
/// follows the rank points.
class ShowPlayerPatent : public engine::Component {
public:
    static void Describe(engine::Type<ShowPlayerPatent>& type);

    /// Red, green and blue of the three metals.
    static engine::Color MetalColor(Patent patent);
    /// "progress / span" of a rank within its insignia, as 32-bit floats print in the general format.
    static std::string RankBarText(float progress, float span);

    engine::Callbacks onPatentChange;
    engine::Color myColor = engine::Colors::White;

    void UpdatePatent();
    void UpdateRankBar();
    /// Fits a badge to `_badgeMaxSize` along its picture's longer side.
    void ResizeBadge(widgets::Sprite& badge);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh();

    engine::Ref<widgets::Picture> currentPatentUISprite;
    engine::Ref<widgets::Picture> nextPatentUISprite;
    engine::Ref<widgets::Sprite> uiProgressBar;
    engine::Ref<widgets::Label> progressLabel;
    int _badgeMaxSize = 64;
};

/// Scrolls a list of insignia rows to the player's and shows that row's mark alone.
class SnapScrollOnCurrentPatent : public engine::Component {
public:
    static void Describe(engine::Type<SnapScrollOnCurrentPatent>& type);

private:
    void OnEnable() override;

    float amount = 150.0f;  // the height of one row
    std::vector<engine::Ref<engine::SceneObject>> selected;
};

namespace View {

/// While the arena is off, the insignia list says that more is coming and does not scroll.
class PatentsComingSoon : public engine::Component {
public:
    static void Describe(engine::Type<PatentsComingSoon>& type);

private:
    void OnEnable() override;

    engine::Ref<widgets::ScrollView> _scroll;
    engine::Ref<engine::SceneObject> _comingSoon;
};

}  // namespace View
}  // namespace quorrel
