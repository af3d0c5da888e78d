/*
 * Plays repeatable missions with chosen seeds and checks what the draw decides: the layout, the
 * briefing's texts, what people wear and which paths are kept, and also how a failure or a skip is
 * counted. A test that plays a level calls Play, which loads it and leaves it at its briefing,
 * then StartMission where the mission has to run, and steps frames until the awaited state is
 * reached. The next Play replaces the level, so what is compared across loads is copied out first,
 * as a Layout or plain values. The counts of wins and failures belong to RepetitionLevelData,
 * which outlasts the level. One test writes faulty scenes for the content check instead, and the
 * last suite walks through ranges of seeds.
 */
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/mission/random/briefings.h"
#include "game/mission/random/counted_briefings.h"
#include "game/mission/random/counter_briefings.h"
#include "game/mission/random/random_attachment.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/random/sonar_ping_nearest_target.h"
#include "game/mission/random/spot_managers.h"
#include "game/mission/random/spots.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/scripting/head_shot_counter.h"
#include "game/mission/scripting/target_counter.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/mission/scripting/timers.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/ui/level/screen_manager.h"
#include "game/world/people/person.h"
#include "game/world/people/runaway_point.h"
#include "game/world/targets/person_target.h"
#include "game/world/vip.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "random_mission_fixture.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using namespace random_mission_test;

TEST_F(RandomMissionTest, ASeedAlwaysGivesTheSameMissionAndAnotherSeedAnother) {
    const Layout first = LayoutOf(Play("DowntownContract", 41));
    const Layout other = LayoutOf(Play("DowntownContract", 42));
    // Seed 41 comes back after 42 has been played, so the match cannot come from a level that was
    // still loaded. Layout compares its floats exactly, which holds because the same seed repeats
    // the same arithmetic.
    const Layout again = LayoutOf(Play("DowntownContract", 41));
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    // One target shows that the layouts compared above were not empty.
    ASSERT_EQ(first.targets.size(), 1u);
}

TEST_F(RandomMissionTest, AFailureWhileAWinsKillCamIsBeingSetUpStillEndsTheMission) {
    RandomLevelController& level = Play("HarbourContract", 7);
    StartMission();
    RunSeconds(1);
    // Both events are thrown with no frame between them, so the failure arrives while the kill cam
    // has been entered but has not yet played.
    EventManager::ThrowEvent(EventManager::EventType::WinMission, nullptr, {"Killcam"});
    EventManager::ThrowEvent(EventManager::EventType::FailMission, nullptr, {"InnocentKilled"});
    // The failure does not leave the kill cam at once; it takes effect later, when the lost screen
    // comes up.
    ASSERT_EQ(level.State(), State::KillCam);

    ASSERT_TRUE(RunUntil([&] { return level.Screens()->GetScreen<GameScreen::LostMission>()->Owner().IsActive(); }));
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::Fail);
    // An exact 1, rather than a difference, relies on the mission having no failures when the test
    // starts.
    EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), 1);
    // A settled end stands.
    level.Fail("TargetLost", false);
    EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), 1);
}

TEST_F(RandomMissionTest, TheLostScreenNamesTheReasonOrElseTheBriefingsLostMessage) {
    // The first message has a text of its own; the other two have to fall back to the briefing's
    // lost message.
    for (const std::string message : {"InnocentKilled", "Lost", ""}) {
        RandomLevelController& level = Play("HarbourContract", 3);
        // The count carries over from one pass of the loop to the next, so each pass compares with
        // the value read just before its own failure.
        const int fails = Repeatable("HarbourContract").NumberOfFails();
        StartMission();
        RunFrames(2);
        level.Fail(message, true);
        const auto& briefing = *level.Get<RandomMission::WantedBriefing>();
        // The fallback text has a place for the drawn target type, so it is built from the
        // briefing of this very load. For "Lost" and for the empty message the result is the same.
        const std::string expected =
            message == "InnocentKilled"
                ? widgets::Localization::Get("InnocentKilled")
                : engine::Format(widgets::Localization::Get("HarbourContractLost"), briefing.SelectedTargetType());
        const auto& lost = *level.Screens()->GetScreen<GameScreen::LostMission>();
        EXPECT_EQ(lost.Owner().FindDescendant("Lead")->Get<widgets::Label>()->Text(), engine::ToUpper(expected))
            << message;
        // Even a failure that the base would pass over as a cheat counts against a random mission.
        EXPECT_EQ(Repeatable("HarbourContract").NumberOfFails(), fails + 1) << message;
    }
}

TEST_F(RandomMissionTest, OnlyTheLevelsOwnTargetsCountTowardsTheWin) {
    RandomLevelController& level = Play("DowntownMultiKill", 5);
    StartMission();
    RunFrames(2);
    const size_t targets = level.TargetList().size();
    // Kept in a variable because the iterator found below points into it; searching a temporary
    // would leave nothing to point at.
    const auto people = engine::Scenes::FindAll<Person::Person>();
    const auto innocent =
        std::ranges::find_if(people, [](Person::Person* person) { return !person->Get<PersonTarget>(); });
    ASSERT_NE(innocent, people.end());
    // The elimination is reported straight to the level, without killing the person, so the test
    // covers just how the level counts it.
    level.OnTargetEliminated((*innocent)->Owner());
    // A few frames let the level act on the report if it were going to.
    RunFrames(3);
    EXPECT_EQ(level.TargetList().size(), targets);
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::None);
}

TEST_F(RandomMissionTest, AnOwnedSkipStartsTheLevelAgainWithTheNextLayout) {
    RepetitionLevelData& data = Repeatable("HarbourContract");
    // The seed must stay free here. With a fixed one, the level after the skip would get the same
    // layout again and the last check would fail.
    RandomLevelController& level = Play("HarbourContract", RepetitionLevelData::NoSeedOverride);
    const Layout before = LayoutOf(level);
    // One skip is owned, and OnSkip has to spend it: the amount goes from 1 to 0.
    RandomLevelController::SkipData()->SetLongAmount(1);
    StartMission();
    RunFrames(2);
    level.Fail("", false);
    ASSERT_TRUE(RunUntil([&] { return level.Screens()->GetScreen<GameScreen::LostMission>()->Owner().IsActive(); }));
    ASSERT_EQ(data.NumberOfRecentFails(), 1);

    // Taken before the skip, so that the wait below can tell the new level from the lost one,
    // which stays the instance until the change happens.
    const engine::Ref<LevelController> lost = LevelController::Instance();
    level.Screens()->GetScreen<GameScreen::LostMission>()->OnSkip();
    ASSERT_TRUE(WaitUntil([&] {
        const engine::Ref<LevelController> next = LevelController::Instance();
        return next && next != lost && next->IsLoaded() && !App::ExtraLoading();
    }));
    EXPECT_EQ(RandomLevelController::SkipData()->LongAmount(), 0);
    // A skip counts as a win and ends the run of failures, so the recent count goes from 1 back to
    // 0.
    EXPECT_EQ(data.NumberOfWins(), 1);
    EXPECT_EQ(data.NumberOfRecentFails(), 0);
    EXPECT_NE(LayoutOf(*RandomLevelController::Instance()), before);
}

TEST_F(RandomMissionTest, EachKindOfBriefingGivesTheSecondTipFromTheSecondFailureInARow) {
    // The missions are picked for their different briefings, and each id doubles as the prefix of
    // its texts.
    for (const char* id : {"HarbourContract", "DowntownMultiKill", "HarbourMultiKill", "DesertMultiKill"}) {
        MissionBriefing& briefing = *Play(id, 9).Get<MissionBriefing>();
        // This needs a seed whose scene uses the mission's own code. A draw can bring a scene with
        // another code, as LookalikeSeed does for the downtown contract, and its texts would then
        // have another prefix.
        const std::string code = id;
        // The argument is the number of failures in a row: 1 gives the first tip and 2 the second.
        EXPECT_EQ(briefing.GetLostTipMessage(1), widgets::Localization::Get(code + "LostTip")) << id;
        EXPECT_EQ(briefing.GetLostTipMessage(2), widgets::Localization::Get(code + "LostTip2")) << id;
        EXPECT_EQ(briefing.GetWinMessage(), engine::ToUpper(widgets::Localization::Get(code + "Win"))) << id;
    }
}

TEST_F(RandomMissionTest, TheWantedPosterListsTheDrawnNumberOfDistinctCrimes) {
    const std::string headline = widgets::Localization::Get("CrimesHeadline");
    for (int seed = 1; seed <= 5; ++seed) {
        const std::string poster = Play("DesertContract", seed).Get<MissionBriefing>()->GetBriefingFull();
        std::vector<std::string> lines;
        // Splits the poster at its line breaks. For "a\nb" the first pass finds the break at 1 and
        // takes "a", the second starts at 2, finds no break, takes the rest and ends the loop. A
        // break at the very end would add an empty last line.
        for (size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
            end = poster.find('\n', begin);
            lines.push_back(poster.substr(begin, end - begin));
        }
        // The crimes are looked up by position, as the third of four lines, so a change to the
        // poster's text that adds or removes a line has to be followed here.
        ASSERT_EQ(lines.size(), 4u) << poster;
        ASSERT_TRUE(lines[2].starts_with(headline)) << poster;
        std::vector<std::string> crimes;
        std::string rest = lines[2].substr(headline.size());
        // Cuts off one crime at each separator and skips its two characters. From "A, B, C" the
        // loop takes A and B, and C is added after it. A crime whose own text held a comma and a
        // space would be counted as two.
        for (size_t comma = rest.find(", "); comma != std::string::npos; comma = rest.find(", ")) {
            crimes.push_back(rest.substr(0, comma));
            rest = rest.substr(comma + 2);
        }
        crimes.push_back(rest);
        // The desert's poster lists two or three of them.
        EXPECT_THAT(crimes.size(), testing::AllOf(testing::Ge(2u), testing::Le(3u))) << poster;
        // Sorting brings equal crimes next to each other, which adjacent_find needs in order to
        // notice a repeat.
        std::ranges::sort(crimes);
        EXPECT_EQ(std::ranges::adjacent_find(crimes), crimes.end()) << poster;
    }
}

TEST_F(RandomMissionTest, TheSonarPingsTheTargetNearestTheLineOfSightAndNeverADeadOne) {
    RandomLevelController& level = Play("DowntownMultiKill", 11);
    StartMission();
    RunFrames(2);
    auto& sonar = *engine::Scenes::Find<RandomMission::SonarPingNearestTarget>();
    Player::CameraMovement& camera = *level.Player()->CameraMovement();
    // Held by value, so that the last entry still names the same person after the kill below,
    // whatever becomes of the level's own list.
    const auto targets = level.TargetList();
    // With a single target the sonar would have no choice to make, and the test would prove
    // nothing.
    ASSERT_GE(targets.size(), 2u);
    for (const engine::Ref<engine::SceneObject>& target : targets) {
        camera.LookTo(&*target);
        // The sonar may take a while to follow the camera, so the test waits for the target
        // instead of reading it at once.
        ASSERT_TRUE(RunUntil([&] { return sonar.GetClosestTarget() == target; }, 5)) << target->Path();
    }
    // The loop has left the camera turned to the last target, so this is the one the sonar would
    // still choose if it counted the dead.
    targets.back()->Get<Person::Person>()->Kill();
    RunFrames(2);
    EXPECT_NE(sonar.GetClosestTarget(), targets.back());
}

TEST_F(RandomMissionTest, TheContentCheckRefusesALayoutThatCouldNotBeDrawnOrPlacedOnce) {
    // Writes a scene whose manager has two target spots, One in the player's sight and Two out of
    // it; the cases differ in the manager's settings alone.
    const auto write = [this](const std::string& id, const std::string& manager) {
        WriteContent("scenes/missions/harbour/" + id + ".json", R"({"objects": [
            {"template": "missions/Level", "components": {"RandomMission.RandomLevelController": {"targetSpotManager": "Marks"}}},
            {"template": "shooter/Player"},
            {"name": "Marks", "components": {"RandomMission.TargetSpotManager": )" +
                                                                    manager + R"(},
             "children": [{"name": "One", "components": {"RandomMission.TargetSpot": {"inPlayerSight": true}}},
                          {"name": "Two", "components": {"RandomMission.TargetSpot": {}}}]}]})");
    };
    // Up to two targets may be drawn, but One is the only spot in sight, which gives the "1 target
    // spots in sight for up to 2 targets" expected below.
    write("TooFew", R"({"autoPlaceSpots": false, "chooseCounts": [1, 2], "personList": ["@missions/random/ArmedMark"],
                        "spots": ["One", "Two"]})");
    // Leaves out autoPlaceSpots, which the other cases turn off. The level already places the
    // manager it names, so a manager that also placed itself would do it twice.
    write("Twice", R"({"personList": ["@missions/random/ArmedMark"], "spots": ["One", "Two"]})");
    // Has a spot but no personList, so there is nobody to put on it.
    write("Nobody", R"({"autoPlaceSpots": false, "spots": ["One"]})");
    // Marks that are dressed stand on person spots, which only a vantage that lists them puts in view.
    WriteContent("scenes/missions/harbour/UnseenMarks.json", R"({"objects": [
        {"template": "missions/Level", "components": {"RandomMission.RandomLevelController": {
           "playerSpotManager": "Vantages", "targetSpotManager": "Marks"}}},
        {"template": "shooter/Player"},
        {"name": "Vantages", "components": {"RandomMission.PlayerSpotManager": {"autoPlaceSpots": false, "spots": ["Roof"]}},
         "children": [{"name": "Roof", "components": {"RandomMission.PlayerSpot": {"visiblePersons": ["/Marks/One"]}}}]},
        {"name": "Marks", "components": {"RandomMission.GenericSpotManager": {"autoPlaceSpots": false, "chooseCounts": [2],
           "objectList": ["@missions/random/Lookalike"], "spots": ["One", "Two"]}},
         "children": [{"name": "One", "components": {"RandomMission.PersonSpot": {}}},
                      {"name": "Two", "components": {"RandomMission.PersonSpot": {}}}]}]})");

    // In UnseenMarks two marks are drawn while Roof lists just One, hence its message of 1 spot
    // for up to 2 marks.
    engine::ContentCheck::Run();
    // A superset is enough, so further errors about the same scenes do not fail the test; each of
    // the four listed must be there.
    EXPECT_THAT(TakeErrors(),
                testing::IsSupersetOf({testing::HasSubstr("1 target spots in sight for up to 2 targets"),
                                       testing::HasSubstr("Marks would be placed twice"),
                                       testing::HasSubstr("with somebody to place"),
                                       testing::HasSubstr("Roof sees 1 spots of Marks for up to 2 marks")}));
}

TEST_F(RandomMissionTest, TheFestivalCrowdWearsTheDrawnAccessoryInTheDrawnColour) {
    const RandomLevelController& level = Play("DowntownMultiKill", 14);
    const auto& chooser = *level.Get<RandomMission::RandomAttachment>();
    const RandomMission::RandomAttachment::TargetAttachment& chosen = *chooser.SelectedAttachment();
    // A spawned object carries its template's name with "(Clone)" after it, and this is how the
    // accessory is found on a person.
    const std::string worn = chosen.AttachmentTemplate->Name() + "(Clone)";
    int dressed = 0;
    for (const Person::Person* person : engine::Scenes::FindAll<Person::Person>()) {
        // The crowd is told from the other people by the name of its template; the others need not
        // wear the accessory.
        if (person->Owner().Name() != "Civilian(Clone)") {
            continue;
        }
        const engine::Ref<engine::SceneObject> accessory = person->Owner().FindDescendant(worn);
        ASSERT_TRUE(accessory) << person->Owner().Path() << " wears no " << worn;
        for (const engine::Renderer* renderer : accessory->GetAllInChildren<engine::Renderer>()) {
            // An accessory may have several renderers and materials, and each of them has to be in
            // the drawn colour.
            for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
                EXPECT_EQ(material->Color(), chosen.SelectedColor.Color);
            }
        }
        ++dressed;
    }
    // Without a minimum the loop would also pass in a scene where no civilian was found.
    EXPECT_GE(dressed, 5);
}

// The downtown contract's lookalike: everybody wears a hat of the drawn colour, and only the mark the drawn kind, which
// the photo shows.
TEST_F(RandomMissionTest, OnlyTheLookalikeMarkWearsTheHatOfThePhotoAndEverybodyElseAnotherInItsColour) {
    RandomLevelController& level = Play("DowntownContract", LookalikeSeed);
    // Makes sure that the seed still draws the lookalike's scene; if the draw changes, the test
    // stops here and LookalikeSeed has to be chosen anew.
    ASSERT_EQ(LevelController::Data()->MissionCode(), "DowntownLookalike");
    const auto& chooser = *level.Get<RandomMission::RandomAttachmentOnEveryoneButTarget>();
    const RandomMission::RandomAttachment::TargetAttachment& chosen = *chooser.SelectedAttachment();
    // A hat has one template for men and another for women, so the name to look for depends on the
    // wearer.
    const auto cut = [](const RandomMission::RandomAttachment::TargetAttachment& hat, const Person::Person& person) {
        return (person.IsMan() ? hat.AttachmentTemplate : hat.WomanAttachment)->Name() + "(Clone)";
    };
    int marks = 0;
    int others = 0;
    for (const Person::Person* person : engine::Scenes::FindAll<Person::Person>()) {
        const bool mark = person->Get<PersonTarget>() != nullptr;
        // Collects every hat found on the person, so that somebody with two hats fails the test
        // just as somebody with none does.
        std::vector<const RandomMission::RandomAttachment::TargetAttachment*> worn;
        for (const auto& hat : chooser.AllAttachments()) {
            if (const engine::Ref<engine::SceneObject> accessory = person->Owner().FindDescendant(cut(hat, *person))) {
                worn.push_back(&hat);
                for (const engine::Renderer* renderer : accessory->GetAllInChildren<engine::Renderer>()) {
                    for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
                        EXPECT_EQ(material->Color(), chosen.SelectedColor.Color) << person->Owner().Path();
                    }
                }
            }
        }
        ASSERT_EQ(worn.size(), 1u) << person->Owner().Path();
        // Compares addresses, so the chosen attachment must be an element of AllAttachments itself
        // and not a copy. It holds both ways: the mark wears the chosen hat, and nobody else does.
        EXPECT_EQ(worn.front() == &chosen, mark) << person->Owner().Path();
        ++(mark ? marks : others);
    }
    EXPECT_EQ(marks, 1);
    EXPECT_GE(others, 7);

    // Both pointers lie in the same array, so their difference is the index of the chosen hat: for
    // the second one it is 1, which picks the beanie's texture below. The names there must keep
    // the order of the attachments.
    const auto chosenIndex = &chosen - chooser.AllAttachments().data();
    const engine::Ref<engine::Texture> photo = chooser.PhotoMaterial()->MainTexture();
    const std::string expected = std::array{"accessories/Cap", "accessories/Beanie", "accessories/SunHat"}[chosenIndex];
    EXPECT_EQ(photo, engine::Assets::Load<engine::Texture>(expected));
    StartMission();
    // The portrait is read from the HUD after sniping has begun, and one second later.
    ASSERT_TRUE(RunUntil([&] { return level.State() == State::Sniping; }, 5));
    RunSeconds(1);
    EXPECT_EQ(level.HUD()->Owner().FindDescendant("Portrait")->Get<widgets::Picture>()->Texture(), photo);
}

TEST_F(RandomMissionTest, ThePassersByOfTheBazaarsAislesStandAtADrawnPointAlongTheRow) {
    // Each aisle runs along x at one z, between two of the bazaar's spots.
    struct Aisle {
        float z, fromX, toX;
        // Where people stood, as shares of the row's length, gathered over all the seeds.
        std::vector<float> along;
    };
    Aisle aisles[] = {{-66.6f, -42.3f, -32.9f, {}}, {-17.7f, -32.9f, -23.5f, {}}};
    // One seed need not put somebody in each aisle, so ten are played to get at least two places
    // for both.
    for (int seed = 1; seed <= 10; ++seed) {
        Play("DesertMultiKill", seed);
        for (Aisle& aisle : aisles) {
            for (const Person::Person* person : engine::Scenes::FindAll<Person::Person>()) {
                // The height is left out; a person belongs to an aisle by x and z. In the first
                // aisle, x has to lie between -42.25 and -32.95.
                const engine::Vector3 at = person->Owner().Position();
                // On the row itself, and not on the spots at its ends.
                if (std::abs(at.z - aisle.z) < 0.005f && at.x > aisle.fromX + 0.05f && at.x < aisle.toX - 0.05f) {
                    // Turns x into a share of the row: in the first aisle, -37.6 gives 4.7 / 9.4 =
                    // 0.5, the middle.
                    aisle.along.push_back((at.x - aisle.fromX) / (aisle.toX - aisle.fromX));
                }
            }
        }
    }
    for (const Aisle& aisle : aisles) {
        // With a single entry, the first and the last would be the same one and the next check
        // could not hold.
        ASSERT_GE(aisle.along.size(), 2u) << "the aisle at z " << aisle.z;
        EXPECT_NE(aisle.along.front(), aisle.along.back()) << "a new place along the row each time";
    }
}

/// A mission and a share of the seeds, so that each case stays short.
TEST_F(RandomMissionTest, APlayerSpotKeepsItsMostPathsLeadsThemToThePlayerAndDropsTheOthers) {
    Play("HarbourContract", 21);  // which keeps one path at most
    // One spot with two paths to choose from: North leads over A to B, while South has C alone.
    // The manager does not place its spots by itself, so nothing is chosen until PlaceSpots is
    // called.
    const engine::Ref<engine::SceneObject> extra = Spawn(R"({"children": [
        {"name": "Spot", "position": [40, 12, -30], "rotation": [0, 90, 0],
         "components": {"RandomMission.PlayerSpot": {"targetGenerators": ["../North", "../South"]}}},
        {"name": "North", "components": {"TargetGenerator": {"firstWaypoint": "North/A"}}, "children": [
          {"name": "A", "position": [0, 0, 10], "components": {"RunawayPoint": {"next": "../B"}}},
          {"name": "B", "position": [0, 0, 20], "components": {"RunawayPoint": {"previous": "../A"}}}]},
        {"name": "South", "components": {"TargetGenerator": {"firstWaypoint": "South/C"}}, "children": [
          {"name": "C", "position": [0, 0, -10], "components": {"RunawayPoint": {}}}]}],
      "components": {"RandomMission.PlayerSpotManager": {"autoPlaceSpots": false, "headHeight": 1.7, "spots": ["Spot"]}}})");
    auto& manager = *extra->Get<RandomMission::PlayerSpotManager>();
    // Needs the level played above, since placing moves that level's player and follows its limit
    // of one path.
    manager.PlaceSpots();
    const auto& spot = *extra->FindChild("Spot")->Get<RandomMission::PlayerSpot>();

    ASSERT_EQ(spot.SelectedGeneratorPaths().size(), 1u);
    const TargetGenerator& kept = *spot.SelectedGeneratorPaths().front();
    // Counts the generators of the whole scene, so the path that was not chosen has to be gone as
    // soon as PlaceSpots returns.
    EXPECT_EQ(engine::Scenes::FindAll<TargetGenerator>().size(), 1u);
    // The test does not assume which path was kept. It follows the waypoints up to the one before
    // "LastPoint", so last becomes B for North and C for South. If no point was added, the walk
    // stops at the end of the path and the assertion below fails.
    RunawayPoint* last = kept.FirstWaypoint().Pointer();
    while (last->Next() && last->Next()->Owner().Name() != "LastPoint") {
        last = last->Next().Pointer();
    }
    const engine::Ref<RunawayPoint> added = last->Next();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Radius(), 2);
    // The new point is linked in both directions and ends the path.
    EXPECT_EQ(added->Previous(), last);
    EXPECT_FALSE(added->Next());
    // The point lies under the spot, with the spot's x and z but at height 0 instead of 12.
    EXPECT_EQ(added->Owner().LocalPosition(), engine::Vector3(40, 0, -30));
    const engine::Vector3 player = RandomLevelController::Instance()->Player()->Owner().Position();
    // The player stands at the spot's height plus the manager's headHeight: 12 + 1.7 = 13.7.
    EXPECT_EQ(player, engine::Vector3(40, 13.7f, -30));
}

// The fixture is already a test class, so the parameter comes from WithParamInterface, which adds
// no second test base.
class EveryLayoutTest : public RandomMissionTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
public:
    // Has to be a multiple of Shares. With 202, for example, share 1 would end at seed 100 and
    // share 2 begin at 102, leaving out 101.
    static constexpr int Seeds = 200;
    static constexpr int Shares = 4;
};

// Every mark of every layout, and every area a spawner brings marks out in, must stand in the open, within the rifle's
// reach and the camera's turn from the spot where the player is put.
TEST_P(EveryLayoutTest, EveryTargetCanBeSeenAndHitFromThePlayersSpot) {
    constexpr float Reach = 500;        // metres
    constexpr float HeadHeight = 1.6f;  // metres
    // Just these layers count as cover, so a person standing in the line of sight does not.
    const engine::LayerMask walls = engine::LayerMask::Of({"City", "Ground"});
    const auto [id, share] = GetParam();
    // Each share plays 50 seeds: share 0 those from 1 to 50, share 3 those from 151 to 200.
    const int first = share * Seeds / Shares + 1;
    for (int seed = first; seed < first + Seeds / Shares; ++seed) {
        const RandomLevelController& level = Play(id, seed);
        if (level.TargetList().empty() && !engine::Scenes::Find<TargetGenerator>()) {
            continue;  // a range, with plates and nobody to see
        }
        // Sight and distance are measured from the camera, but the turn from the way the body
        // faces.
        const engine::SceneObject& eye = level.Player()->CameraMovement()->Owner();
        const engine::SceneObject& body = level.Player()->Owner();
        const Player::CameraMovement& camera = *level.Player()->CameraMovement();
        // The marks placed at loading, or else the heads of those that the spawner will bring out in its areas.
        std::vector<std::pair<engine::Vector3, std::string>> heads;
        for (const engine::Ref<engine::SceneObject>& target : level.TargetList()) {
            heads.emplace_back(target->Get<Person::Person>()->HeadHitCollider()->WorldBounds().center, target->Path());
        }
        // The areas are looked at when no mark was placed at loading. Nobody stands there yet, so
        // a head is assumed at HeadHeight above the area's position.
        if (heads.empty()) {
            for (const TargetGenerator* area : engine::Scenes::FindAll<TargetGenerator>()) {
                heads.emplace_back(area->Owner().Position() + engine::Vector3(0, HeadHeight, 0), area->Owner().Path());
            }
        }
        ASSERT_FALSE(heads.empty()) << "seed " << seed;
        for (const auto& [head, path] : heads) {
            const engine::Vector3 toHead = head - eye.Position();
            const float distance = engine::Magnitude(toHead);
            // The ray ends at the head, so a wall behind the mark does not count as hiding it.
            const auto wall = engine::Physics::Raycast(engine::Ray(eye.Position(), toHead), distance, walls);
            // The message is put together only when the check fails, that is, when there is a hit
            // to take the object from.
            EXPECT_FALSE(wall) << "seed " << seed << ": " << wall->object->Path() << " hides " << path;
            EXPECT_LT(distance, Reach) << "seed " << seed;
            // Flattening the direction takes out the difference in height, which leaves the turn
            // to the left or right alone.
            const float yaw =
                engine::SignedAngle(body.Forward(), engine::ProjectOnPlane(toHead, engine::Axis::Up), engine::Axis::Up);
            // The limit is the same to both sides, so the sign of the angle is dropped.
            EXPECT_LT(std::abs(yaw), camera.MaxRotation().x) << "seed " << seed;
        }
    }
}

// Range leaves out its end, so the shares are 0 to 3, and the six missions make 24 cases.
INSTANTIATE_TEST_SUITE_P(RepeatableMissions, EveryLayoutTest,
                         testing::Combine(testing::ValuesIn(RepeatableMissions),
                                          testing::Range(0, EveryLayoutTest::Shares)));

}  // namespace
}  // namespace quorrel
