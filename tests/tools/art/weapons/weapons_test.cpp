/*
 * Spawns each weapon with its own arms controller and plays carrying, shooting and reloading one
 * after another. Every action must visibly move the gun, return to idle by itself and leave the
 * clip and the left arm where they began.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace art {
namespace {

using WeaponHandlingTest = support::EngineTest;

TEST_F(WeaponHandlingTest, EveryActionMovesTheGunAndPutsEverythingBack) {
    for (const char* name : {"Harrow", "Drover", "Tarn", "Wren", "Yew"}) {
        // Doubled braces come out of fmt::format as single ones, and {0} puts the name in twice.
        const auto weapon = Spawn(fmt::format(R"({{"model": "weapons/{0}",
            "overrides": {{"ArmsRig": {{"components": {{"Animator": {{"controller": "weapons/{0}"}}}}}}}}}})",
                                              name));
        const auto animator = weapon->FindChild("ArmsRig")->Get<engine::Animator>();
        const auto at = [&](const char* node) { return weapon->FindDescendant(node)->Position(); };
        // Taken once, before any action, so small errors left by successive actions would add up
        // against the same start.
        const engine::Vector3 clip = at("ClipSlot");
        const engine::Vector3 muzzle = at("MuzzleTarget");
        const engine::Vector3 hand = at("LeftArm");
        animator->SetBool("bolled", true);
        for (const char* trigger : {"Carry", "Shoot", "Reload"}) {
            SCOPED_TRACE(fmt::format("{} {}", name, trigger));
            animator->SetTrigger(trigger);
            // Waiting for movement first matters: the animator may still be in WeaponIdle just
            // after the trigger, and the next wait would then pass before the action had begun.
            EXPECT_TRUE(RunUntil([&] { return engine::Distance(at("MuzzleTarget"), muzzle) > 0.015f; }, 1));
            EXPECT_TRUE(RunUntil([&] { return animator->CurrentState().name == "WeaponIdle"; }, 3));
            // Gives the blend back to idle time to finish before positions are compared.
            RunSeconds(0.2);
            EXPECT_LT(engine::Distance(at("ClipSlot"), clip), 0.005f);
            EXPECT_LT(engine::Distance(at("LeftArm"), hand), 0.005f);
        }
    }
}

}  // namespace
}  // namespace art
