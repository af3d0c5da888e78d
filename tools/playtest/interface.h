#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

/// The running game's interface, as a player sees and reaches it.
namespace playtest::Interface {

/// The active objects that a script's name means, in the order of the tree.
/// "Shop/Buy" is a Buy at any depth below a Shop, "(Clone)" may be left out, and "Row#2" picks the second Row.
std::vector<engine::Ref<engine::SceneObject>> FindActive(const std::string& name);
/// The same without the widgets that do not show.
std::vector<engine::Ref<engine::SceneObject>> Find(const std::string& name);

/// A screen point at which a finger would press the object, or the control that it holds or is a part of. With
/// `orBelow`, pressing anything below it will do too.
std::optional<engine::Vector2> Reach(const engine::SceneObject& object, bool orBelow = false);

/// What stands in the way of `Reach`, for an error message.
std::string WhyUnreachable(const engine::SceneObject& object);

/// The texts of the labels that show at and below an object, without markup.
std::vector<std::string> TextsOf(const engine::SceneObject& object);

/// All that shows, an object to a line, with its text, state and place.
std::string Describe();

/// Has every label that shows report its flaws.
void ReportFlaws();

}  // namespace playtest::Interface
