#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace quorrel {

namespace Person {
class Person;
}

namespace RandomMission {

/// Dresses the people that the spot managers place with one accessory in one colour, both drawn from the mission's
/// seed when the chooser is created, so that the briefing can tell the target by them. It sits on the random level
/// controller's object, and is created after it. Every accessory needs at least one colour.
class RandomAttachment : public engine::Component {
public:
    struct TargetAttachment {
        enum class Location { Head = 0, Body = 1, LeftHand = 2, RightHand = 3 };

        struct RandomColor {
            static void Describe(engine::Type<RandomColor>& type);

            engine::Color Color = engine::Colors::White;
        };

        static void Describe(engine::Type<TargetAttachment>& type);

        engine::Ref<engine::SceneObject> AttachmentTemplate;
        engine::Ref<engine::SceneObject> WomanAttachment;
        Location AttachmentLocation = Location::Head;
        std::vector<RandomColor> Colors;
        RandomColor SelectedColor;
    };

    static void Describe(engine::Type<RandomAttachment>& type);

    /// None when there is nothing to choose from.
    const TargetAttachment* SelectedAttachment() const;
    const std::vector<TargetAttachment>& AllAttachments() const { return _targetAttachments; }

    virtual void ApplyAttachment(Person::Person& person);

protected:
    void OnCreate() override;

    /// Clones `original`, paints all of it in the chosen colour and puts it where the chosen accessory goes.
    void Attach(Person::Person& person, const engine::SceneObject& original) const;

    std::vector<TargetAttachment> _targetAttachments;
    int _selected = -1;
};

/// The variant in which only the target wears the chosen accessory, and everybody else another one, in the same
/// colour and place; men and women wear their own cut. It shows a prepared picture of the chosen accessory as the
/// target's photo. It needs two accessories or more, and a picture for each, in the same order.
class RandomAttachmentOnEveryoneButTarget : public RandomAttachment {
public:
    static void Describe(engine::Type<RandomAttachmentOnEveryoneButTarget>& type);

    const engine::Ref<engine::Material>& PhotoMaterial() const { return _photoMaterial; }

    void ApplyAttachment(Person::Person& person) override;

private:
    void OnStart() override;

    std::vector<engine::Ref<engine::Texture>> _photoTextures;
    engine::Ref<engine::SceneObject> _output;
    engine::Ref<engine::Material> _photoMaterial;
};

}  // namespace RandomMission
}  // namespace quorrel
