/*
 * Draws one accessory and one colour from lists set in the scene and hangs painted clones of it on
 * people. OnCreate makes both draws and keeps them as _selected and the entry's SelectedColor,
 * which Attach reads for each person, so people must be dressed after that. The derived variant
 * swaps only the object that is cloned; colour and place still come from the chosen entry. Its
 * OnStart uses the same index to pick the photo.
 */
#include "game/mission/random/random_attachment.h"

#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/world/level_facts.h"
#include "game/world/people/person.h"
#include "game/world/targets/person_target.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<RandomAttachment, RandomAttachmentOnEveryoneButTarget> registered;

}  // namespace

void RandomAttachment::TargetAttachment::RandomColor::Describe(engine::Type<RandomColor>& type) {
    type.Field("Color", &RandomColor::Color);
}

void RandomAttachment::TargetAttachment::Describe(engine::Type<TargetAttachment>& type) {
    type.Field("AttachmentTemplate", &TargetAttachment::AttachmentTemplate).Required();
    type.Field("WomanAttachment", &TargetAttachment::WomanAttachment);
    type.Field("AttachmentLocation", &TargetAttachment::AttachmentLocation);
    type.Field("Colors", &TargetAttachment::Colors);
}

void RandomAttachment::Describe(engine::Type<RandomAttachment>& type) {
    type.Field("targetAttachments", &RandomAttachment::_targetAttachments);
}

// A negative index means that nothing was drawn. The pointer leads into the list itself, so it
// holds only while the list is not resized.
const RandomAttachment::TargetAttachment* RandomAttachment::SelectedAttachment() const {
    return _selected < 0 ? nullptr : &_targetAttachments[static_cast<size_t>(_selected)];
}

void RandomAttachment::OnCreate() {
    if (_targetAttachments.empty()) {
        return;
    }
    Framework::IRandom& random = LevelFacts::Random();
    const int count = static_cast<int>(_targetAttachments.size());
    // A lone accessory takes no draw, so adding a second one shifts the colour draw and whatever
    // is drawn after it for the same seed.
    _selected = count == 1 ? 0 : random.Range(0, count);
    TargetAttachment& chosen = _targetAttachments[static_cast<size_t>(_selected)];
    if (chosen.Colors.empty()) {
        throw engine::Error("the accessory {} has no colour", chosen.AttachmentTemplate->Name());
    }
    // Stored in the list entry, so whoever reads SelectedAttachment gets the accessory together
    // with its colour.
    chosen.SelectedColor = chosen.Colors[static_cast<size_t>(random.Range(0, static_cast<int>(chosen.Colors.size())))];
}

void RandomAttachment::ApplyAttachment(Person::Person& person) {
    if (const TargetAttachment* chosen = SelectedAttachment()) {
        Attach(person, *chosen->AttachmentTemplate);
    }
}

// Needs a chosen accessory, since the selection is dereferenced unchecked; both versions of
// ApplyAttachment return early when there is none.
void RandomAttachment::Attach(Person::Person& person, const engine::SceneObject& original) const {
    using enum TargetAttachment::Location;
    const TargetAttachment& chosen = *SelectedAttachment();
    engine::SceneObject& clone = *engine::Instantiate(original);
    const std::vector<engine::Ref<engine::Renderer>> renderers =
        clone.GetAllInChildren<engine::Renderer>(engine::Inactive::Include);
    if (!renderers.empty()) {
        const engine::Ref<engine::Material> paint = renderers.front()->OwnMaterial();
        paint->SetColor(chosen.SelectedColor.Color);
        // One material fills each slot of each renderer, so a single SetColor paints the whole
        // clone. A renderer with three materials gets the paint three times, and one with none
        // still gets it once.
        for (const engine::Ref<engine::Renderer>& renderer : renderers) {
            renderer->SetSharedMaterials(std::vector<engine::Ref<engine::Material>>(
                std::max<size_t>(1, renderer->SharedMaterials().size()), paint));
        }
    }
    // The place is read from the chosen entry, not from the one `original` came from, so a decoy
    // hangs where the target's accessory does.
    switch (chosen.AttachmentLocation) {
        case Head:
            person.AttachInstanceToHead(clone);
            break;
        case Body:
            person.AttachInstanceToBody(clone);
            break;
        case LeftHand:
            person.AttachInstanceToLeftHand(clone);
            break;
        case RightHand:
            person.AttachInstanceToRightHand(clone);
            break;
    }
}

void RandomAttachmentOnEveryoneButTarget::Describe(engine::Type<RandomAttachmentOnEveryoneButTarget>& type) {
    type.Base<RandomAttachment>();
    type.Field("photoTextures", &RandomAttachmentOnEveryoneButTarget::_photoTextures);
    type.Field("output", &RandomAttachmentOnEveryoneButTarget::_output).Required();
}

void RandomAttachmentOnEveryoneButTarget::ApplyAttachment(Person::Person& person) {
    const TargetAttachment* chosen = SelectedAttachment();
    if (!chosen) {
        return;
    }
    const TargetAttachment* worn = chosen;
    // Having a PersonTarget component is what marks the target. With a single accessory there is
    // no other to give, and everybody wears the chosen one.
    if (!person.Get<PersonTarget>() && _targetAttachments.size() > 1) {
        // The others are drawn from the general source: who wears which decoy is not part of the seeded layout.
        int other = engine::Random::Range(0, static_cast<int>(_targetAttachments.size()) - 1);
        // Skips over the chosen index. With four accessories and index 1 chosen, the draw is 0, 1
        // or 2: 0 stays 0, 1 becomes 2 and 2 becomes 3.
        other += other >= _selected ? 1 : 0;
        worn = &_targetAttachments[static_cast<size_t>(other)];
    }
    // The woman's cut is optional; without one, women wear the common template.
    const engine::Ref<engine::SceneObject>& original =
        person.IsMan() || !worn->WomanAttachment ? worn->AttachmentTemplate : worn->WomanAttachment;
    Attach(person, *original);
}

void RandomAttachmentOnEveryoneButTarget::OnStart() {
    const engine::Ref<engine::Renderer> renderer = _output->Get<engine::Renderer>();
    _photoMaterial = renderer->OwnMaterial();
    const size_t index = static_cast<size_t>(_selected);
    // The sign is tested first because -1 turned into size_t is a huge number. With nothing
    // chosen, or no picture at that index, the texture is cleared.
    _photoMaterial->SetMainTexture(_selected >= 0 && index < _photoTextures.size() ? _photoTextures[index] : nullptr);
    _photoMaterial->SetTextureOffset({0.0f, 0.0f});
    _photoMaterial->SetTextureScale({1.0f, 1.0f});
}

}  // namespace quorrel::RandomMission
