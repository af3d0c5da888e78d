/*
 * Loads clan emblem pictures by name, shows one in a badge and frames a badge in a grid cell. A
 * name travels from `SetBadge` through the factory to `SetTexture`, which hands the loaded picture
 * to the picture widget. A holder takes in the badge's widget with `SetChild`, ties its edges to
 * itself in `UpdateChild` and gives it up in `RemoveChild`; its `_child` reference alone decides
 * whether it is free.
 */
#include "game/clans/badges/clan_badge.h"

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "widgets/controls/button.h"
#include "widgets/picture.h"
#include "widgets/widget.h"

namespace quorrel {

engine::Ref<engine::Texture> ClanBadgeFactory::GetClanTexture(const std::string& badgeName) {
    return engine::Assets::TryLoad<engine::Texture>("Clans/" + badgeName);
}

}  // namespace quorrel

namespace quorrel::Menu {

const engine::Registered<ClanBadge, ClanBadgeButton, ClanBadgeHolder> registered;

void ClanBadge::Describe(engine::Type<ClanBadge>& type) {
    type.Field("badgeTexture", &ClanBadge::_badgeTexture).Required();
}

engine::Ref<widgets::Widget> ClanBadge::Widget() {
    // Looked up on the first call and kept, then looked up again if the reference has become
    // empty.
    if (!_thisWidget) {
        _thisWidget = Get<widgets::Widget>();
    }
    return _thisWidget;
}

void ClanBadge::SetBadge(const std::string& badge) {
    SetTexture(ClanBadgeFactory::GetClanTexture(badge));
}

void ClanBadge::SetTexture(const engine::Ref<engine::Texture>& texture) {
    if (texture) {
        _badgeTexture->SetTexture(texture);
    }
}

engine::Ref<engine::Texture> ClanBadge::Texture() const {
    return _badgeTexture->Texture();
}

void ClanBadgeButton::Describe(engine::Type<ClanBadgeButton>& type) {
    type.Base<ClanBadge>();
    type.Field("button", &ClanBadgeButton::_button).Required();
}

void ClanBadgeHolder::Describe(engine::Type<ClanBadgeHolder>& type) {
    type.Field("right", &ClanBadgeHolder::_right);
    type.Field("left", &ClanBadgeHolder::_left);
    type.Field("top", &ClanBadgeHolder::_top);
    type.Field("bottom", &ClanBadgeHolder::_bottom);
}

bool ClanBadgeHolder::Available() const {
    return !_child;
}

engine::Ref<widgets::Widget> ClanBadgeHolder::ThisWidget() {
    if (!_thisWidget) {
        _thisWidget = Get<widgets::Widget>();
    }
    return _thisWidget;
}

void ClanBadgeHolder::SetChild(ClanBadge& child) {
    SetChild(child.Widget());
}

void ClanBadgeHolder::SetChild(const engine::Ref<widgets::Widget>& child) {
    // The badge held must leave through `RemoveChild` first; a refused call changes neither
    // widget.
    if (!Available() || !child) {
        return;
    }
    child->Owner().SetParent(&Owner(), false);
    child->Owner().SetLocalScale(engine::Vector3(1.0f));
    _child = child;
    UpdateChild();
}

void ClanBadgeHolder::UpdateChild() {
    if (!_child) {
        return;
    }
    engine::SceneObject* holder = &Owner();
    // Left and bottom start at fraction 0 of the holder, right and top at fraction 1, so with all
    // four offsets at 0 the badge fills the cell.
    _child->SetAnchor(widgets::Edge::Left, widgets::Anchor{0.0f, static_cast<float>(_left), holder});
    _child->SetAnchor(widgets::Edge::Right, widgets::Anchor{1.0f, static_cast<float>(_right), holder});
    _child->SetAnchor(widgets::Edge::Bottom, widgets::Anchor{0.0f, static_cast<float>(_bottom), holder});
    _child->SetAnchor(widgets::Edge::Top, widgets::Anchor{1.0f, static_cast<float>(_top), holder});
    _child->UpdateAnchors();
}

void ClanBadgeHolder::RemoveChild(bool destroy) {
    if (Available()) {
        return;
    }
    // `_child` is not cleared on this path: `Available` relies on the reference reading as empty
    // once its object is destroyed.
    if (destroy) {
        engine::Destroy(&_child->Owner());
        return;
    }
    _child->Owner().SetParent(nullptr, true);
    // The anchors still name the holder as their target, so without this a freed badge would stay
    // tied to it.
    for (const widgets::Edge edge :
         {widgets::Edge::Left, widgets::Edge::Right, widgets::Edge::Bottom, widgets::Edge::Top}) {
        _child->SetAnchor(edge, std::nullopt);
    }
    _child = nullptr;
}

}  // namespace quorrel::Menu
