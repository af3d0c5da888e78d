/*
 * Reads scenes, templates and data assets from JSON written as content, and checks the objects
 * that come of it, what their references point to and the messages for broken files. The fixture
 * writes a few files that refer to one another, and the tests use them by bare name and add their
 * own. Notes from the probes and ledgers show when assets come and go. One test binds JSON to
 * plain structures without the fixture, and the last covers a start that is refused.
 */
#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/template.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type.h"
#include "probe.h"
#include "support/errors.h"

namespace probes {
namespace {

using namespace engine;

// Each test gets a new fixture and so the same files. Pair shows the ways to refer to something: a
// child by name, the parent as "..", a template with "@", an asset by name, and a method as
// "object:method", with the class in front of the method if wanted and an argument under "with".
class Loading : public ProbeTest {
protected:
    Loading() {
        // Cash refers to Bank, so loading Cash loads Bank as well, and Bank is enabled first.
        WriteContent("data/books/Cash.json", R"({"type": "Ledger", "amount": 5, "other": "Bank"})");
        WriteContent("data/books/Bank.json", R"({"type": "Ledger"})");
        WriteContent("templates/Shade.json", "{}");
        WriteContent("templates/props/Pair.json", R"({
            "components": {"Probe": {
                "partner": "Left", "ledger": "Cash", "route": [{"place": "Right", "mood": "Alert"}, {"place": "@Shade"}],
                "onUse": ["Left:Ping", {"call": "Right:Probe.SetNumber", "with": 3}, {"call": "Left:SetPartner", "with": "Right"}]
            }},
            "children": [{"name": "Left", "components": {"Probe": {"partner": ".."}}},
                         {"name": "Right", "components": {"Probe": {}}}]
        })");
    }
};

TEST_F(Loading, AClonesReferencesPointIntoItAndOthersStay) {
    // Handing over a component clones its whole object and returns the matching component of the
    // clone.
    const Ref<Probe> first = Instantiate(Assets::LoadTemplate("Pair")->Get<Probe>());
    first->number = 9;
    // A listener added in code is not carried over to a clone: calling second->onUse below notes
    // Left.Ping but no "code". The changed number is carried over.
    first->onUse.Add([] { Note("code"); });
    const Ref<Probe> second = Instantiate(first, {.position = Vector3(1, 2, 3)});

    EXPECT_EQ(second->Name(), "Pair(Clone)(Clone)");
    EXPECT_EQ(second->number, 9);
    EXPECT_EQ(second->Owner().Position(), Vector3(1, 2, 3));
    for (Probe* pair : {first, second}) {
        // The probe's partner is Left and Left's partner is "..", so the pair closes its circle
        // within the same clone. The template and the ledger lie outside and are shared by both.
        EXPECT_EQ(pair->partner->partner, pair);
        EXPECT_EQ(pair->route[0].place, pair->Owner().FindChild("Right"));
        EXPECT_EQ(pair->route[0].mood, Mood::Alert);
        EXPECT_EQ(pair->route[1].place, Assets::LoadTemplate("Shade"));
        EXPECT_EQ(pair->ledger, Assets::Load<Ledger>("books/Cash"));
    }

    TakeSteps();
    second->onUse();
    EXPECT_EQ(TakeSteps(), "Left.Ping");
    // The calls from the file ran in turn: Left was pinged, Right's number became 3, and Left's
    // partner became Right, which is why the way to Right now leads through two partners. The
    // first clone's Right keeps its 7.
    EXPECT_EQ(second->partner->partner->number, 3);
    EXPECT_EQ(first->route[0].place->Get<Probe>()->number, 7);
}

TEST_F(Loading, NestedTemplatesTakeOverrides) {
    LoadScene(R"([{"name": "Street", "layer": "UI", "children": [
        {"name": "One", "template": "Pair", "components": {"EarlyProbe": {"home": "/Street/Two"}},
         "overrides": {"Left": {"components": {"Probe": {"number": 1}}, "children": [{"name": "Hat"}]}}},
        {"name": "Two", "template": "Pair", "components": {"Probe": {"partner": "One/Left"}}, "overrides": {"Right": null}}
    ]}])");
    // The EarlyProbe given in the scene takes the place of the template's Probe and keeps its
    // fields, so the partner is still Left, and Left's ".." finds the EarlyProbe.
    const Ref<EarlyProbe> one = Named("One").As<EarlyProbe>();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->home->Name(), "Two");
    EXPECT_EQ(one->partner->number, 1);
    EXPECT_EQ(one->partner->partner, one);
    EXPECT_EQ(Named("Two")->partner, one->partner);
    // The number 1 set for One's Left must not leak into the template that Two is made from.
    EXPECT_EQ(Named("Two/Left")->number, 7);
    EXPECT_FALSE(Scenes::Find("Two/Right"));
    // Hat names no layer and takes that of Street, three levels above it.
    EXPECT_EQ(Scenes::Find("Hat")->Layer(), Layers::Named("UI"));
}

TEST_F(Loading, ABarePathMeansTheNearestObjectThatItsPathEndsIn) {
    LoadScene(R"([
        {"name": "Town", "children": [
            {"name": "Home", "components": {"Probe": {"partner": "Cat"}},
             "children": [{"name": "Yard", "children": [{"name": "Cat", "components": {"Probe": {}}}]}]},
            {"name": "Cat", "components": {"Probe": {}}},
            {"name": "Shop", "components": {"Probe": {"partner": "Cat"}}},
            {"name": "Park", "components": {"Probe": {"partner": "Dog/Cat"}}},
            {"name": "Lane", "children": [{"name": "Gate", "components": {"Probe": {"partner": "Yard/Cat"}}}]}
        ]},
        {"name": "Farm", "children": [{"name": "Dog", "children": [{"name": "Cat", "components": {"Probe": {}}}]}]}
    ])");
    // Home's own descendants come first, so the Cat in its Yard wins over the one beside Home,
    // though both are two steps away.
    EXPECT_EQ(Named("Town/Home")->partner, Named("Town/Home/Yard/Cat"));
    // Nothing below Shop fits, so the search widens to Town, where the Cat directly beneath it is
    // nearer than the one in the Yard.
    EXPECT_EQ(Named("Town/Shop")->partner, Named("Town/Cat"));
    // Town has no Cat under a Dog, so the search goes on to the other roots.
    EXPECT_EQ(Named("Town/Park")->partner, Named("Farm/Dog/Cat"));
    EXPECT_EQ(Named("Town/Lane/Gate")->partner, Named("Town/Home/Yard/Cat"));

    // Two as near are both named, in the order of the file.
    const auto read = [&](const std::string& objects) {
        WriteContent("scenes/Tangle.json", R"({"objects": )" + objects + "}");
        return ObjectReader::ReadScene("Tangle");
    };
    // The Spot under North lies three levels down and is out of the running; those under South and
    // West lie two levels down and tie.
    EXPECT_ERROR(read(R"([{"name": "Hub", "components": {"Probe": {"partner": "Spot"}}, "children": [
        {"name": "North", "children": [{"name": "Deep", "children": [{"name": "Spot", "components": {"Probe": {}}}]}]},
        {"name": "South", "children": [{"name": "Spot", "components": {"Probe": {}}}]},
        {"name": "West", "children": [{"name": "Spot", "components": {"Probe": {}}}]}
    ]}])"),
                 R"("Spot" could be "Hub/South/Spot" or "Hub/West/Spot")");
    EXPECT_ERROR(read(R"([{"name": "One", "components": {"Probe": {"partner": "Spot"}}},
        {"name": "Two", "children": [{"name": "Spot", "components": {"Probe": {}}}]},
        {"name": "Three", "children": [{"name": "Spot", "components": {"Probe": {}}}]}])"),
                 R"("Spot" could be "Two/Spot" or "Three/Spot")");
}

TEST_F(Loading, ABrokenFileIsRefusedWithItsPlace) {
    // Egg holds Bad, so the case in which Bad is made from Egg is a circle through two files.
    WriteContent("templates/Egg.json", R"({"children": [{"template": "Bad"}]})");
    // Each case is the text of a template and a part of the message it must cause. With two Pairs
    // as children there are two objects named Left equally near, so that reference is ambiguous.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colour": 1})", "colour: unknown member"},
        {R"({"position": [1, 2]})", "position: expected 3 numbers"},
        {R"({"layer": "Moon"})", "layer: unknown layer"},
        {R"({"components": {"Prob": {}}})", "components.Prob: unknown class"},
        {R"({"components": {"Ledger": {}}})", "Ledger is not a Component"},
        {R"({"components": {"Probe": {"numbr": 1}}})", "components.Probe.numbr: Probe has no such field"},
        {R"({"components": {"Probe": {"number": 1.5}}})", "number: expected a whole number"},
        {R"({"components": {"Probe": {"route": [{"mood": "Sad"}]}}})", "route[0].mood: expected one of Calm, Alert"},
        {R"({"components": {"Probe": {"partner": "Ghost"}}})", "partner: there is no object \"Ghost\""},
        {R"({"components": {"Probe": {"partner": "@Shade"}}})", "is no Probe and has none"},
        {R"({"components": {"Probe": {"ledger": "Debt"}}})", "ledger: there is no DataAsset named \"Debt\""},
        {R"({"components": {"Probe": {"onUse": ".:Pong"}}})", "has no method Pong"},
        {R"({"components": {"Probe": {"onUse": ".:SetNumber"}}})", "has no method SetNumber that takes nothing"},
        {R"({"components": {"EarlyProbe": {}}})", "EarlyProbe on \"Bad\": \"home\" is required"},
        {R"({"components": {"Probe": {"partner": "Left"}}, "children": [{"template": "Pair"}, {"template": "Pair"}]})",
         "could be"},
        {R"({"template": "Pair", "overrides": {"Middle": {}}})", "overrides.Middle: there is no such object"},
        {R"({"template": "Bad"})", "contains itself"},
        {R"({"template": "Egg"})", "contains itself"},
        {"{\"name\": ", "line 1"},
    };
    // The same file is rewritten for each case and loaded twice, so a failed load must not be
    // remembered: the second attempt has to fail again, and the next case has to be read afresh.
    for (const auto& [text, problem] : cases) {
        WriteContent("templates/Bad.json", text);
        EXPECT_ERROR(Assets::LoadTemplate("Bad"), problem) << text;
        EXPECT_ERROR(Assets::LoadTemplate("Bad"), "templates/Bad.json") << text;
    }
}

TEST_F(Loading, TheContentCheckFindsFaultsAndRunsNoStep) {
    options.folders.content = {};
    Reboot();
    WriteContent("scenes/Good.json", R"({"objects": [{"template": "Pair"}]})");
    WriteContent("scenes/Bad.json", R"({"objects": [{"template": "Nothing"}]})");
    WriteContent("data/Stray.txt", "");
    const std::vector<std::string> problems = ContentCheck::Run().problems;
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("scenes/Bad.json: objects[0].template")));
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("data/Stray.txt")));
    EXPECT_THAT(problems, testing::Each(testing::Not(testing::HasSubstr("Good"))));
    // Ledgers note an Enable when they are loaded, so it is the Create of a component that must be
    // missing here.
    EXPECT_THAT(TakeSteps(), testing::Not(testing::HasSubstr("Create")));
    TakeErrors();
}

TEST_F(Loading, UnloadingSparesWhatIsReferenced) {
    Ref<Probe> inTemplate = Assets::LoadTemplate("Pair")->FindChild("Left")->Get<Probe>();
    Assets::Load<Ledger>("Cash")->amount = 6;
    EXPECT_EQ(TakeSteps(), "Bank.Enable Cash.Enable");
    // One reference to Left keeps all the rest: Left leads to the root's probe, that to Cash, and
    // Cash to Bank.
    Assets::UnloadUnused();
    EXPECT_TRUE(inTemplate);
    EXPECT_EQ(TakeSteps(), "");

    Assets::Unload(Assets::Load<Ledger>("Bank"));
    Assets::Unload(inTemplate->partner->ledger);
    // Unload disables the ledgers even though they are referenced. Loading Cash again enables the
    // same object with its changed amount of 6, not the 5 of the file.
    EXPECT_EQ(Assets::Load<Ledger>("Cash")->amount, 6);
    EXPECT_EQ(TakeSteps(), "Bank.Disable Cash.Disable Bank.Enable Cash.Enable");

    // With the last reference gone the ledgers are really dropped, the one that refers before the
    // one referred to, and the next load reads 5 from the file.
    inTemplate = nullptr;
    Assets::UnloadUnused();
    EXPECT_EQ(TakeSteps(), "Cash.Disable Bank.Disable");
    EXPECT_EQ(Assets::Load<Ledger>("Cash")->amount, 5);
}

TEST(Binding, KeepsDefaultsIgnoresStrangersAndReplacesLists) {
    std::vector<Stop> stops(3);
    // Names are matched by case, so "Wait" is a stranger and wait stays 1. Strangers are passed
    // over here, while a template with an unknown member is refused. The three stops in the list
    // give way to the two that were read.
    FromJson(Json::Parse(R"([{"Wait": 5, "mood": 4, "extra": []}, {"wait": 2, "mood": null}])"), stops);
    EXPECT_EQ(ToJson(stops).Dump(),
              R"([{"place":null,"wait":1.0,"mood":"Alert"},{"place":null,"wait":2.0,"mood":"Calm"}])");
    EXPECT_ERROR(FromJson<Stop>(Json::Parse(R"({"wait": "soon"})")), "wait: expected a number");
    // A value without a name is written as its number.
    EXPECT_EQ(EnumName(static_cast<Mood>(2)), "2");
    EXPECT_EQ(ParseEnum<Mood>("alert", true), Mood::Alert);
    EXPECT_EQ(ParseEnum<Mood>("alert"), std::nullopt);
}

TEST_F(Loading, ABadSettingsFileOrFolderStopsTheStart) {
    options.configuration = Json::Parse(R"({"netwrok": {}})");
    EXPECT_ERROR(Reboot(), "settings: netwrok: unknown section");
    // Clears the bad section, or the next start would stop at the settings again and not reach the
    // folder.
    options.configuration = Json::Object();
    // A folder cannot be made beneath an ordinary file, so this path fails whatever rights the
    // user has.
    options.folders.data = folder.Write("file", "") / "data";
    EXPECT_ERROR(Reboot(), "Cannot write to the folder");
}

}  // namespace
}  // namespace probes
