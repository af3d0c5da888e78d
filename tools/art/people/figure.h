#pragma once

#include "art/people/profile.h"
#include "art/people/skeleton.h"
#include "art/shapes/workshop.h"

namespace art {

/// One person of the cast, as a body from the anatomy recipe dressed from the wardrobe.
class Figure {
public:
    Figure(const engine::JsonReader& recipe, const engine::JsonReader& anatomy, const Workshop& wardrobe);

    /// The skinned model at three detail levels, with its hit colliders and the places where things are held.
    Model Build() const;

    /// One of the anatomy's hair styles in this person's colour, to hang below the head joint.
    Model BuildHairpiece(const engine::JsonReader& styleName) const;

private:
    engine::JsonReader _recipe;
    engine::JsonReader _anatomy;
    engine::JsonReader _body;
    Workshop _workshop;
    Skeleton _skeleton;
    float _scale;
    Profile _trunk;
    Profile _head;
    Profile _arm;
    Profile _leg;

    Mesh Trunk(Detail detail) const;
    Mesh Skirt(Detail detail) const;
    Mesh Arm(Detail detail) const;
    Mesh Leg(Detail detail) const;
    Mesh HeadAndNeck(Detail detail) const;

    /// The shapes of a list in the recipe, if it has that list.
    Mesh Trim(std::string_view list, const Mesh& ground) const;
    Mesh BothSides(const Mesh& limb, Joint left, Joint right) const;
    void AddLevel(Node& levels, const char* name, Detail detail) const;
};

}  // namespace art
