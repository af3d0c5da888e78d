#pragma once

namespace quorrel {

/// What the player profile asks of the gear that the player owns, which the gear feature keeps and saves beside the
/// profile. The gear's owner among the application root's children implements it; without one, no gear is owned.
class PlayerGear {
public:
    virtual ~PlayerGear() = default;

    /// Whether some gear that the player owns has been upgraded at least once.
    virtual bool AnyOwnedGearUpgraded() const = 0;
};

}  // namespace quorrel
