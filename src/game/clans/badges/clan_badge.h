#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Texture;
}
namespace widgets {
class Button;
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel {

/// Finds the picture of a clan's emblem among the game's own textures, "Clans/" followed by the emblem's name.
namespace ClanBadgeFactory {
/// None for a name that has no picture, the empty one and "None" among them.
engine::Ref<engine::Texture> GetClanTexture(const std::string& badgeName);
}  // namespace ClanBadgeFactory

}  // namespace quorrel

namespace quorrel::Menu {

/// A clan's emblem as every clan screen shows it. A name or a texture that has no picture leaves the one shown.
class ClanBadge : public engine::Component {
public:
    static void Describe(engine::Type<ClanBadge>& type);

    /// The widget of its own object.
    engine::Ref<widgets::Widget> Widget();
    void SetBadge(const std::string& badge);
    void SetTexture(const engine::Ref<engine::Texture>& texture);
    /// What it shows now; none before the first picture.
    engine::Ref<engine::Texture> Texture() const;

private:
    engine::Ref<widgets::Picture> _badgeTexture;
    engine::Ref<widgets::Widget> _thisWidget;
};

/// A badge that can be tapped.
class ClanBadgeButton : public ClanBadge {
public:
    static void Describe(engine::Type<ClanBadgeButton>& type);

    const engine::Ref<widgets::Button>& Button() const { return _button; }

private:
    engine::Ref<widgets::Button> _button;
};

/// A cell of a grid that frames one badge, its edges inset by the four offsets. It holds one badge at most: a second
/// is refused while the first lives.
class ClanBadgeHolder : public engine::Component {
public:
    static void Describe(engine::Type<ClanBadgeHolder>& type);

    /// Also once the badge held has been destroyed.
    bool Available() const;
    engine::Ref<widgets::Widget> ThisWidget();
    const engine::Ref<widgets::Widget>& Child() const { return _child; }

    void SetChild(ClanBadge& child);
    /// Makes the widget's object its child, at scale one, and anchors it.
    void SetChild(const engine::Ref<widgets::Widget>& child);
    void UpdateChild();
    /// Destroys the badge, or lets it go free of its parent and its anchors.
    void RemoveChild(bool destroy);

private:
    int _right = 0;
    int _left = 0;
    int _top = 0;
    int _bottom = 0;
    engine::Ref<widgets::Widget> _thisWidget;
    engine::Ref<widgets::Widget> _child;
};

}  // namespace quorrel::Menu
