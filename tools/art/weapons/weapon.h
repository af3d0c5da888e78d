#pragma once

#include "art/shapes/catalogue.h"

namespace art {

/// One weapon's recipe, and the models made from it. The bore runs along +z through the origin.
class Weapon {
public:
    /// `parts` holds every part that the recipe names, as `weapons/parts/<name>`, and must outlive the weapon.
    Weapon(const engine::JsonReader& recipe, const Workshop& workshop, const Catalogue& parts);

    /// As the player holds it: empty slots, arms, and the clips of its action among `actions`.
    Model InHand(const engine::JsonReader& actions) const;

    /// As the menus show it: centred and brought to one size, with places for a spare clip and rounds on the ground,
    /// and the camera's views of it.
    Model OnDisplay() const;

    /// The weapon with the parts of an upgrade level in its slots, or its best ones if it has fewer.
    Mesh Assembled(size_t level) const;

    /// Puts those parts into the slots below a node.
    void Fit(Node& gun, size_t level) const;

private:
    engine::JsonReader _recipe;
    Workshop _workshop;
    const Catalogue& _parts;

    Node Gun() const;
    const Node& Part(std::string_view kind, size_t level) const;
    void AddGroundDisplay(Node& gun, const Bounds& extent) const;
    void AddViews(Node& root, const Node& gun) const;
};

}  // namespace art
