#pragma once

#include "engine/base/vector.h"
#include "engine/scene/layers.h"

namespace quorrel::Person {

class Person;

/// Whether the first thing on those layers, on the way from `eye` to the person's head, is that head.
bool IsHeadSeenFrom(const Person& person, const engine::Vector3& eye, engine::LayerMask layers);
/// The same from where the player stands. With no layers it always is; with no player, never.
bool IsSeenByPlayer(const Person& person, engine::LayerMask layers);

}  // namespace quorrel::Person
