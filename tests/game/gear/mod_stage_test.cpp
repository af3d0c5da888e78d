/*
 * Checks the 3D stage that shows mods as tokens: the box animation that delivers them, the plain
 * displays of one or several, the sounds and template from the mods' bundle, and the pack popups
 * that play on the stage. Tests hand mods to the stage or to the pack's thanks, run time on, and
 * read back each token's parent, place and mod. A token hangs inside the box during the animation
 * and under its display place afterwards, which is how the tests tell the two phases apart.
 */
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_3d_view.h"
#include "game/gear/mods/ui/mod_pack_thanks.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/ui/windows/control.h"
#include "game_support/game_test.h"
#include "game_support/mods.h"
#include "widgets/label.h"

namespace quorrel::Menu::Mods {
namespace {

using engine::Ref;
using Player::Mods::ModItem;

/// The menus with mods allowed, their stage built, and three mods owned.
class ModStage : public support::ModsMenuTest {
protected:
    void SetUp() override {
        // Waits at most 50 times 0.1 s, so about 5 s; the assertion after the loop then stops the
        // set-up before a missing stage is used.
        ModsMenuTest::SetUp();
        // The stage comes out of the mods' bundle a few frames into the menus.
        for (int tries = 0; tries < 50 && !manager->Mod3DViewInstance(); ++tries) {
            RunSeconds(0.1);
        }
        ASSERT_TRUE(manager->Mod3DViewInstance());
        stage = manager->Mod3DViewInstance()->Get<Mod3DModelView>();
        for (const char* kind : {"IncreaseZoom", "MoreBullets", "SlowMotion"}) {
            support::GiveMod(kind, 1);
        }
        mods = manager->OwnedMods();
        // The tests index this list from 0 to 2, so its size is settled here.
        ASSERT_EQ(mods.size(), 3u);
    }

    // The object that carries the box's animation events; it is active only while the box is out.
    engine::SceneObject& Box() const { return stage->GatchaBoxEvents()->Owner(); }

    Ref<Mod3DModelView> stage;
    std::vector<Ref<ModItem>> mods;
};

TEST_F(ModStage, TheBoxRaisesItsBeatsInOrderAndHandsItsTokenOverSpinningAtFullSize) {
    std::vector<std::string> beats;
    GatchaAnimEvents& events = *stage->GatchaBoxEvents();
    // The handlers go on before the animation is set up, or the first beat could be missed.
    events.GatchaAnimStart.Add([&] { beats.emplace_back("start"); });
    events.GatchaAnimBoxLanded.Add([&] { beats.emplace_back("landed"); });
    events.GatchaAnimBoxOpened.Add([&] { beats.emplace_back("opened"); });
    events.GatchaAnimModDelivered.Add([&] { beats.emplace_back("delivered"); });
    events.GatchaAnimEnd.Add([&] { beats.emplace_back("end"); });

    stage->SetUpSingleAnimate(*mods[0]);
    Mod3DModel& token = *stage->SingleMod();
    EXPECT_TRUE(Box().IsActive());
    // Inside the box the token hangs from "Center" at a fifth of its size and does not spin yet.
    EXPECT_EQ(token.Owner().Parent()->Name(), "Center");
    EXPECT_FLOAT_EQ(token.Owner().LocalScale().x, 0.2f);
    RunSeconds(0.2);
    EXPECT_FALSE(token.MustRotate());

    RunSeconds(2.5);
    // Comparing the whole list catches a beat that is missing, doubled or out of order.
    EXPECT_EQ(beats, (std::vector<std::string>{"start", "landed", "opened", "delivered", "end"}));
    EXPECT_EQ(token.ModObj(), mods[0]);
    EXPECT_TRUE(token.MustRotate());
    EXPECT_EQ(token.Owner().Parent()->Name(), "Single");
    EXPECT_TRUE(token.Owner().Parent()->IsActive());
    EXPECT_NEAR(engine::Distance(token.Owner().Position(), stage->ModStorePopupPos()), 0.0f, 0.05f);
}

TEST_F(ModStage, SeveralModsShowOnAsManyTokensAndNeedAPlaceEach) {
    stage->SetUpMultipleDisplay(mods, stage->PackStorePopupPos());
    const std::vector<Ref<Mod3DModel>>& tokens = stage->MultipleModList();
    // The stage keeps four tokens however many mods it is given; with three mods the fourth is
    // hidden.
    ASSERT_EQ(tokens.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(tokens[i]->Owner().IsActive());
        EXPECT_EQ(tokens[i]->ModObj(), mods[i]);
        EXPECT_NEAR(engine::Distance(tokens[i]->Owner().Position(), stage->PackStorePopupPos()[i]), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(tokens[3]->Owner().IsActive());

    const std::vector<engine::Vector3> twoPlaces(2, engine::Vector3(0));
    // Three mods with two places are refused. The third token, the one left without a place, must
    // still be as the first display left it, so the refusal comes before that token is changed.
    EXPECT_THROW(stage->SetUpMultipleDisplay(mods, twoPlaces), engine::Error);
    EXPECT_TRUE(tokens[2]->Owner().IsActive());
    EXPECT_EQ(tokens[2]->ModObj(), mods[2]);
}

TEST_F(ModStage, ASkipActsOnlyWhileTheBoxIsOut) {
    stage->SetUpSingleDisplay(mods[1].Pointer(), stage->ModStorePopupPos());
    // No box is out, so the skip must leave the displayed token alone.
    stage->SkipAnim();
    EXPECT_TRUE(stage->SingleMod()->Owner().Parent()->IsActive());

    // A null mod changes nothing: the token keeps the mod it showed before.
    stage->SetUpSingleDisplay(nullptr, {});
    EXPECT_EQ(stage->SingleMod()->ModObj(), mods[1]);

    stage->SetUpSingleAnimate(*mods[2]);
    // Half a second is well inside the animation, so the skip has something to cut short.
    RunSeconds(0.5);
    stage->SkipAnim();
    EXPECT_FALSE(Box().IsActive());
    // A skip leads to the same resting place as a full run, and also hides the box and stops its
    // sound.
    EXPECT_EQ(stage->SingleMod()->Owner().Parent()->Name(), "Single");
    EXPECT_FALSE(stage->GatchaAudioPlayer()->IsPlaying());
}

TEST_F(ModStage, TheBoxsSoundsComeFromTheModsBundleAndTheDropSoundsAtOnce) {
    stage->SetUpSingleAnimate(*mods[0]);
    const GatchaBoxAudio* audio = stage->GatchaAudioPlayer()->AudioList();
    // Compares addresses: the player has to use the manager's own list, not a copy of it.
    ASSERT_EQ(audio, &manager->ModAssets().GatchaAudio());
    // Waits up to 2 s for the first sound; by then the list must have been loaded.
    ASSERT_TRUE(RunUntil([&] { return stage->GatchaAudioPlayer()->IsPlaying(); }, 2));
    ASSERT_TRUE(audio->WasLoaded());
    const Bundles::Bundle* bundle = App::Bundles()->GetBundle("ModsBundle");
    EXPECT_EQ(audio->GatchaStart(), App::Bundles()->LoadAsset<engine::AudioClip>("box_drop", bundle));
    // The clip names do not follow the accessors: GatchaBoxOpen is "box_shake", while "box_open"
    // belongs to GatchaModDelivered.
    EXPECT_EQ(audio->GatchaBoxOpen(), App::Bundles()->LoadAsset<engine::AudioClip>("box_shake", bundle));
    EXPECT_EQ(audio->GatchaModDelivered(), App::Bundles()->LoadAsset<engine::AudioClip>("box_open", bundle));
    EXPECT_EQ(audio->GatchaModMovement(), App::Bundles()->LoadAsset<engine::AudioClip>("swish", bundle));
}

TEST_F(ModStage, TheStageComesFromTheTemplateThatTheAssetCollectorKeeps) {
    const Mod3DViewAssets& assets = manager->ModAssets().Mod3DViewTemplate();
    ASSERT_TRUE(assets.WasLoaded());
    const Bundles::Bundle* bundle = App::Bundles()->GetBundle("ModsBundle");
    EXPECT_EQ(assets.LoadedMod3DTemplate(), App::Bundles()->LoadAsset<engine::SceneObject>("ModStage", bundle));
    // A stage built from the template bears the template's name with "(Clone)" added.
    EXPECT_EQ(stage->Owner().Name(), assets.LoadedMod3DTemplate()->Name() + "(Clone)");
}

TEST_F(ModStage, ATokenHiddenWhileStillSpinsWhenShownNext) {
    stage->SetUpSingleDisplay(mods[0].Pointer(), stage->ModStorePopupPos());
    Mod3DModel& token = *stage->SingleMod();
    token.SetMustRotate(false);
    // Hiding the stage has to turn the token's spin back on, although it was switched off just
    // before; otherwise the next display would show it standing still.
    stage->Owner().SetActive(false);
    EXPECT_TRUE(token.MustRotate());
}

TEST_F(ModStage, APackOpensOnAllItsModsAndHoldsBackNavigationUntilItCloses) {
    // Both popups are hidden until they are needed, so the searches include inactive objects.
    const Ref<ModPackStoreBuyThanks> thanks = engine::Scenes::Find<ModPackStoreBuyThanks>(engine::Inactive::Include);
    const Ref<NewMultipleModUi> reveal = engine::Scenes::Find<NewMultipleModUi>(engine::Inactive::Include);
    const Ref<Control> control = Control::Find();
    // Init hands over the mods before Show starts the box with them.
    thanks->Init(mods);
    thanks->Show("", "", {});
    RunSeconds(0.3);
    EXPECT_FALSE(control->CanGoBack()());
    EXPECT_TRUE(Box().IsActive());
    // In a pack the tokens ride on numbered joints of the box; the token at index 1 hangs from
    // "Joint1".
    EXPECT_EQ(stage->MultipleModList()[1]->Owner().Parent()->Name(), "Joint1");

    RunSeconds(4);
    // After the box has run its course the reveal opens by itself, with no skip recorded.
    ASSERT_TRUE(reveal->Owner().IsActive());
    EXPECT_FALSE(reveal->SkippedAnim());
    const std::vector<engine::Vector3> places = stage->PackStorePopupPos();
    for (size_t i = 0; i < mods.size(); ++i) {
        EXPECT_NEAR(engine::Distance(stage->MultipleModList()[i]->Owner().Position(), places[i]), 0.0f, 0.05f);
        EXPECT_EQ(stage->MultipleModList()[i]->ModObj(), mods[i]);
    }
    // The name labels count from 0, so Name2 belongs to the third mod, and Name3, with no mod to
    // name, must be blank.
    EXPECT_EQ(reveal->Owner().FindChild("Frame/Content/Name2")->Get<widgets::Label>()->Text(),
              mods[2]->ModInfo()->Title());
    EXPECT_EQ(reveal->Owner().FindChild("Frame/Content/Name3")->Get<widgets::Label>()->Text(), "");

    // Dismissing the thanks has to close the reveal and the stage along with it, and release back
    // navigation.
    thanks->Dismiss(false);
    RunSeconds(1);
    EXPECT_FALSE(reveal->Owner().IsActive());
    EXPECT_FALSE(stage->Owner().IsActive());
    EXPECT_TRUE(!control->CanGoBack() || control->CanGoBack()());
}

TEST_F(ModStage, ASkippedPackShowsItsModsInPlaceAtOnce) {
    const Ref<ModPackStoreBuyThanks> thanks = engine::Scenes::Find<ModPackStoreBuyThanks>(engine::Inactive::Include);
    const Ref<NewMultipleModUi> reveal = engine::Scenes::Find<NewMultipleModUi>(engine::Inactive::Include);
    thanks->Init(mods);
    thanks->Show("", "", {});
    RunSeconds(0.3);
    thanks->SkipAnimation();
    RunSeconds(0.1);
    EXPECT_TRUE(reveal->SkippedAnim());
    EXPECT_FALSE(Box().IsActive());
    EXPECT_EQ(stage->MultipleModList()[0]->ModObj(), mods[0]);
    // The tolerance is 0.0001 here against 0.05 after a full animation: a skip must put the token
    // right on its place, not leave it still travelling there.
    EXPECT_NEAR(engine::Distance(stage->MultipleModList()[0]->Owner().Position(), stage->PackStorePopupPos()[0]), 0.0f,
                1e-4f);
}

TEST_F(ModStage, ABoxCardHidesItselfInAnEditionWithoutMods) {
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>(engine::Inactive::Include);
    const Ref<engine::SceneObject> card = store->Owner().FindChild("Content/Banner");
    ASSERT_TRUE(card);
    // IsActive also depends on the parents, so the store is switched on before the card is judged.
    store->Owner().SetActive(true);
    EXPECT_TRUE(card->IsActive());
    // The card is switched off and on again around the change of edition, because it makes its
    // check when it is activated. It hides itself within that call, with no frame run before the
    // result is read.
    card->SetActive(false);
    Edition::Current().allowMods = false;
    card->SetActive(true);
    EXPECT_FALSE(card->IsActive());
}

}  // namespace
}  // namespace quorrel::Menu::Mods
