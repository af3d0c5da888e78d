#include "game/gear/mods/ui/mod_store.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_debug_menu.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/mod_slots.h"
#include "game/gear/mods/ui/mod_3d_view.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"
#include "game/gear/mods/ui/mod_cells.h"
#include "game/gear/mods/ui/mod_info_popup.h"
#include "game/gear/mods/ui/mod_top_bar.h"
#include "game/gear/mods/ui/mods_tutorial.h"
#include "game/persistence/profile/profile.h"
#include "game/qa/cheats.h"
#include "game/services/analytics/subscription_events.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game_support/mods.h"
#include "game_support/weapons.h"
#include "widgets/controls/button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/theme.h"
#include "widgets/tween/tweeners.h"
#include "widgets/widget.h"

namespace quorrel::Menu::Mods {
namespace {

using engine::Ref;
using engine::SceneObject;
using Player::Mods::ModSlotStatus;

/// The menus with mods and tournaments, the store's tutorial already seen.
class ModStoreTest : public support::ModsMenuTest {
protected:
    void SetUp() override {
        withTournaments = true;
        ModsMenuTest::SetUp();
        App::User()->SetHasSeenModsTutorial(true);
        // The hub wants a rifle to show.
        support::GiveWeapon("Harrow");
    }

    /// The menus may be loaded again as the game starts, so they are looked for each time.
    static Ref<Control> Menus() { return Control::Find(); }

    void Show(const std::string& screen) {
        ASSERT_TRUE(Menus());
        Menus()->ShowScreen(Menus()->FindScreen(screen));
        RunSeconds(1);
        ASSERT_TRUE(Menus()) << screen;
    }

    static Ref<SceneObject> Named(std::string_view name) { return Menus()->Owner().FindDescendant(name); }

    /// The first so many slots open, the others locked.
    void OpenSlots(int open) const {
        Player::Mods::ModSlotInfoList& slots = manager->ModSlotListContainer();
        for (int index = 0; index < slots.MaxModSlotsWithSubscription(); ++index) {
            slots.GetSlot(index)->SetSlotStatus(index < open ? ModSlotStatus::Empty : ModSlotStatus::Locked);
        }
        manager->AvailableSlotsChanged();
    }

    static engine::Rect WorldRect(const SceneObject& object) { return widgets::BoundsOf(object, nullptr); }

    /// The loudest sample of the next third of a second; the mix is dithered, so silence is not quite zero.
    int Loudest(engine::Mixer& mixer) {
        constexpr double Frame = 1.0 / 60;  // seconds
        int peak = 0;
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames();
            for (const int16_t sample : mixer.Render(Frame).samples) {
                peak = std::max(peak, std::abs(static_cast<int>(sample)));
            }
        }
        return peak;
    }
    static constexpr int Quiet = 64;

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float Slack = 0.5f;  // pixels
        return inner.Min().x >= outer.Min().x - Slack && inner.Max().x <= outer.Max().x + Slack &&
               inner.Min().y >= outer.Min().y - Slack && inner.Max().y <= outer.Max().y + Slack;
    }
};

// However many slots open, every cell lies on the bar, whose background and highlight follow them; cells of slots
// that close again are hidden and kept.
TEST_F(ModStoreTest, TheTopBarsBackgroundAndHighlightFollowItsCells) {
    Show("Hub");
    const Ref<SceneObject> bar = Named("ModTopBar");
    ASSERT_TRUE(bar && bar->IsActive());
    bar->Get<ModTopBarUI>()->SetShowHighlight(true);
    SceneObject& grid = *bar->FindChild("Grid");
    float widthOfThree = 0;
    for (const int open : {3, 4, 1}) {
        OpenSlots(open);
        RunFrames(2);
        int shown = 0;
        for (const Ref<SceneObject>& cell : grid.Children()) {
            shown += cell->ActiveSelf() ? 1 : 0;
            if (cell->ActiveSelf()) {
                EXPECT_TRUE(Inside(WorldRect(*cell), WorldRect(*bar->FindChild("Background")))) << open;
                EXPECT_TRUE(Inside(WorldRect(*cell), WorldRect(*bar->FindChild("Highlight")))) << open;
            }
        }
        EXPECT_EQ(shown, open);
        EXPECT_EQ(grid.Children().size(), open == 1 ? 4u : static_cast<size_t>(open));
        const float width = WorldRect(*bar->FindChild("Background")).Size().x;
        if (open == 3) {
            widthOfThree = width;
        } else {
            EXPECT_EQ(width > widthOfThree, open > 3) << open;
        }
    }
}

// A finger opens the store wherever it meets the bar as drawn, on the wrench or any cell, however many slots are open.
TEST_F(ModStoreTest, AFingerOnTheTopBarsWrenchOrAnyCellOpensTheStore) {
    engine::InputQueue& input = engine::System::Get<engine::InputQueue>();
    // The wrench, then each cell shown.
    const auto marks = [] {
        const Ref<SceneObject> bar = Named("ModTopBar");
        std::vector<Ref<SceneObject>> found{bar->FindChild("Background")->FindChild("Icon")};
        for (const Ref<SceneObject>& cell : bar->FindChild("Grid")->Children()) {
            if (cell->ActiveSelf()) {
                found.push_back(cell);
            }
        }
        return found;
    };
    for (const int open : {2, 3, 4}) {
        OpenSlots(open);
        for (size_t mark = 0; mark <= static_cast<size_t>(open); ++mark) {
            Show("Hub");
            ASSERT_EQ(marks().size(), static_cast<size_t>(open) + 1);
            const widgets::Widget& drawn = *marks()[mark]->Get<widgets::Widget>();
            const engine::Vector2 middle = widgets::InterfaceCamera::Of(drawn.Owner())->VisibleRect(drawn).Center();
            input.FingerDown(0, middle);
            RunFrames(2);
            input.FingerUp(0, middle);
            RunFrames(2);
            EXPECT_EQ(Menus()->CurrentScreen(), Menus()->FindScreen("ModStore"))
                << open << " open slots, " << (mark == 0 ? "the wrench" : fmt::format("cell {}", mark));
        }
    }
}

// The bar clicks when a press opens the store, and a press that leads nowhere, the store being open already, is silent.
TEST_F(ModStoreTest, TheTopBarSoundsOnlyWhenItOpensTheStore) {
    engine::Mixer* mixer = engine::System::Get<engine::AudioSystem>().Open(engine::Mixer::Output::Loopback);
    ASSERT_NE(mixer, nullptr);
    App::SetMusicEnabled(false);
    Show("Hub");
    const Ref<SceneObject> bar = Named("ModTopBar");
    const auto loudest = [&] { return Loudest(*mixer); };
    // As a finger's press does: every button's sound is asked for, then the button's own calls run.
    const auto press = [&] {
        widgets::Button& button = *bar->FindChild("Background")->Get<widgets::Button>();
        widgets::Button::AnyClicked()(button);
        button.Click();
    };
    ASSERT_LT(loudest(), Quiet);
    Menus()->ShowScreen(Menus()->FindScreen("ModStore"));
    press();
    EXPECT_LT(loudest(), Quiet) << "the store was already open";
    Show("Hub");
    loudest();
    press();
    EXPECT_GT(loudest(), Quiet);
    EXPECT_EQ(Menus()->CurrentScreen(), Menus()->FindScreen("ModStore"));
}

// A slot clicks under a finger only while it holds a mod: an empty or a locked one is silent.
TEST_F(ModStoreTest, ASlotSoundsOnlyWhileItHoldsAMod) {
    engine::Mixer* mixer = engine::System::Get<engine::AudioSystem>().Open(engine::Mixer::Output::Loopback);
    ASSERT_NE(mixer, nullptr);
    App::SetMusicEnabled(false);
    Player::Mods::ModItem& mod = support::GiveMod("IncreaseZoom", 1);
    OpenSlots(2);
    Show("ModStore");
    const std::vector<Ref<ModEquippedUI>> slots = engine::Scenes::Find<ModStore>()->EquippedModUiList();
    // What follows every button's sound being asked for the slot, as a finger's press asks it.
    const auto pressed = [&](size_t index) {
        widgets::Button::AnyClicked()(*slots.at(index)->Get<widgets::Button>());
        return Loudest(*mixer);
    };
    pressed(0);
    for (size_t index = 0; index < slots.size(); ++index) {
        EXPECT_LT(pressed(index), Quiet) << slots[index]->Owner().Name();
    }
    manager->EquipMod(mod, 0);
    RunFrames(2);
    ASSERT_TRUE(slots[0]->IsEquipped());
    EXPECT_GT(pressed(0), Quiet);
    EXPECT_LT(pressed(1), Quiet);
}

// A mod that the developer menu gives shows in the open mod store at once; one that the game gives waits for the
// store's next refresh, as before.
TEST_F(ModStoreTest, TheDeveloperMenusModShowsInTheOpenStoreAtOnce) {
    Show("ModStore");
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    ASSERT_TRUE(store->OwnedModUiList().empty());
    manager->AddOwnedMod(*support::ModKind("MoreSkullCoins"), 1);
    RunFrames(2);
    EXPECT_TRUE(store->OwnedModUiList().empty());

    Cheats::OpenMenu();
    RunFrames(2);
    engine::Scenes::Find<Cheats>()->Owner().FindDescendant("GiveMod")->Get<widgets::Button>()->Click();
    Cheats::CloseMenu();
    RunFrames(2);
    EXPECT_EQ(store->OwnedModUiList().size(), manager->OwnedMods().size());
    EXPECT_GE(store->OwnedModUiList().size(), 1u);
    EXPECT_FALSE(Game::Mods::ModDebugMenu::MustUpdateModStore);
}

// A slot that a gear rating opens names the rating once, whichever of its labels does.
TEST_F(ModStoreTest, TheStoresBackdropsComeFromTheModsBundle) {
    Show("ModStore");
    const Bundles::Bundle* bundle = App::Bundles()->GetBundle("ModsBundle");
    const SceneObject& store = engine::Scenes::Find<ModStore>()->Owner();
    const auto shows = [&](const SceneObject& window, std::string_view area, std::string_view picture,
                           std::string_view texture) {
        const Ref<widgets::Picture> shown = window.FindDescendant(area)->FindChild(picture)->Get<widgets::Picture>();
        return shown->Texture() && shown->Texture() == App::Bundles()->LoadAsset<engine::Texture>(texture, bundle);
    };
    EXPECT_TRUE(shows(store, "Slots", "Backdrop", "ModStoreBg"));
    EXPECT_TRUE(shows(store, "Owned", "Backdrop", "ModStoreBg"));
    EXPECT_TRUE(shows(store, "Banner", "BuyBar", "ModBottomBarBg"));
    EXPECT_TRUE(manager->ModAssets().ModStoreAssets().WasLoaded());

    // The popups of a mod show the popup backdrop behind their texts.
    Player::Mods::ModItem& mod = support::GiveMod("IncreaseZoom", 1);
    const Ref<ModInfoPopup> info = engine::Scenes::Find<ModInfoPopup>(engine::Inactive::Include);
    info->SetUpInfo(mod, false);
    info->Show();
    RunSeconds(0.5);
    EXPECT_TRUE(shows(info->Owner(), "Details", "DescriptionBg", "ModStorePopupBg"));
    EXPECT_TRUE(shows(info->Owner(), "Details", "ExperienceBg", "ModStorePopupBg"));
    info->MustDismiss();
    RunSeconds(0.5);
    const Ref<NewSingleModUi> reveal = engine::Scenes::Find<NewSingleModUi>(engine::Inactive::Include);
    reveal->SetUpInfo(mod);
    reveal->Show();
    RunSeconds(0.5);
    const Ref<widgets::Picture> revealed = reveal->Owner().FindDescendant("DescriptionBg")->Get<widgets::Picture>();
    EXPECT_EQ(revealed->Texture(), App::Bundles()->LoadAsset<engine::Texture>("ModStorePopupBg", bundle));
}

TEST_F(ModStoreTest, EveryModsIconComesFromTheModsBundleOnItsCellsPopupAndToken) {
    Player::Mods::ModItem& mod = support::GiveMod("IncreaseZoom", 1);
    OpenSlots(1);
    manager->EquipMod(mod, 0);
    Show("ModStore");
    const Bundles::Bundle* bundle = App::Bundles()->GetBundle("ModsBundle");
    const Ref<engine::Texture> icon = App::Bundles()->LoadAsset<engine::Texture>(mod.ModInfo()->IconName(), bundle);
    ASSERT_TRUE(icon);
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    ASSERT_FALSE(store->OwnedModUiList().empty());
    EXPECT_EQ(store->OwnedModUiList().front()->Owner().FindChild("Icon")->Get<widgets::Picture>()->Texture(), icon);
    EXPECT_EQ(store->EquippedModUiList().front()->Owner().FindDescendant("Icon")->Get<widgets::Picture>()->Texture(),
              icon);

    const Ref<ModInfoPopup> info = engine::Scenes::Find<ModInfoPopup>(engine::Inactive::Include);
    info->SetUpInfo(mod, false);
    info->Show();
    RunSeconds(0.5);
    EXPECT_EQ(info->Owner().FindDescendant("Token")->FindChild("Icon")->Get<widgets::Picture>()->Texture(), icon);
    const SceneObject& token = manager->Mod3DViewInstance()->Get<Mod3DModelView>()->SingleMod()->Owner();
    for (const char* face : {"Mesh/Front", "Mesh/Back"}) {
        EXPECT_EQ(token.FindChild(face)->Get<engine::Renderer>()->SharedMaterial()->MainTexture(), icon) << face;
    }
}

// Every background of a mod's cell is the bundle's picture of its number, for an upgradable mod and a timed one: in
// the owned grid, in the strip's equipped and empty slots, behind a cell's experience bar, and on the stage's token.
TEST_F(ModStoreTest, EveryCellsBackgroundIsTheModsBundlesPictureOfItsNumber) {
    Player::Mods::ModItem& upgradable = support::GiveMod("IncreaseZoom", 1);
    Player::Mods::ModItem& timed = support::GiveMod("MoreSkullCoins", 1);
    OpenSlots(3);
    manager->EquipMod(upgradable, 0);
    manager->EquipMod(timed, 1);
    Show("ModStore");
    const Bundles::Bundle* bundle = App::Bundles()->GetBundle("ModsBundle");
    const auto picture = [&](std::string_view name) {
        const Ref<engine::Texture> texture = App::Bundles()->LoadAsset<engine::Texture>(name, bundle);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    const auto shown = [](const SceneObject& cell, std::string_view path) {
        return cell.FindChild(path)->Get<widgets::Picture>()->Texture();
    };
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    const std::vector<Ref<ModEquippedUI>> slots = store->EquippedModUiList();
    for (const auto& [mod, owned, equipped] : {std::tuple{&upgradable, "ModCellOwnedUpg", "ModCellEquipUpg"},
                                               std::tuple{&timed, "ModCellOwnedTemp", "ModCellEquipTemp"}}) {
        SCOPED_TRACE(mod->ModInfo()->UniqueId());
        const Ref<SceneObject> cell = store->GetOwnedModUiTransform(*mod);
        ASSERT_TRUE(cell);
        EXPECT_EQ(shown(*cell, "Face"), picture(owned));
        EXPECT_EQ(shown(*cell, "Level"), picture("ModCellEmpty"));
        EXPECT_EQ(shown(*cell, "Amount"), picture("ModCellEmpty"));
        EXPECT_EQ(shown(*cell, "Experience"), picture("ModStorePopupBg"));
        const auto slot =
            std::ranges::find_if(slots, [&](const Ref<ModEquippedUI>& each) { return each->ModItemObj() == mod; });
        ASSERT_NE(slot, slots.end());
        EXPECT_EQ(shown((*slot)->Owner(), "Equipped"), picture(equipped));
    }
    for (const Ref<ModEquippedUI>& slot : slots) {
        EXPECT_EQ(shown(slot->Owner(), "EmptyBg"), picture("ModCellEmpty")) << slot->Owner().Name();
        if (!slot->IsEquipped()) {
            EXPECT_FALSE(slot->Owner().FindDescendant("Icon")->Get<widgets::Picture>()->Texture())
                << slot->Owner().Name();
        }
    }

    const Ref<ModInfoPopup> info = engine::Scenes::Find<ModInfoPopup>(engine::Inactive::Include);
    info->SetUpInfo(timed, false);
    info->Show();
    RunSeconds(0.5);
    EXPECT_EQ(info->Owner().FindDescendant("Token")->Get<widgets::Picture>()->Texture(), picture("ModTokenTemp"));
    const SceneObject& token = manager->Mod3DViewInstance()->Get<Mod3DModelView>()->SingleMod()->Owner();
    EXPECT_EQ(token.FindChild("Mesh/Face/Body")->Get<engine::Renderer>()->SharedMaterial()->MainTexture(),
              picture("ModTokenTemp"));
}

TEST_F(ModStoreTest, ALockedSlotNamesItsConditionOnce) {
    Show("ModStore");
    int locked = 0;
    for (const Ref<ModEquippedUI>& cell : engine::Scenes::Find<ModStore>()->EquippedModUiList()) {
        const Player::Mods::ModSlot& slot = *cell->GetModSlot();
        if (slot.SlotStatus() != ModSlotStatus::Locked || slot.UnlockThreshold() <= 0) {
            continue;
        }
        ++locked;
        const std::string threshold = std::to_string(slot.UnlockThreshold());
        int naming = 0;
        for (const char* label : {"Name", "Time", "Locked"}) {
            naming +=
                cell->Owner().FindChild(label)->Get<widgets::Label>()->Text().find(threshold) != std::string::npos;
        }
        EXPECT_EQ(naming, 1) << threshold;
    }
    EXPECT_GT(locked, 0);
}

// The owned grid takes as many columns as its view holds at any shape of screen, so that a wide one has no empty
// band beside the cells and none is cut off at the edge; and a refresh brings the grid back to its top.
TEST_F(ModStoreTest, TheOwnedGridFitsItsViewAndARefreshReturnsToItsTop) {
    for (const char* kind : {"IncreaseZoom", "MoreBullets", "SlowMotion", "InstantReload", "Frenzy", "RapidFire",
                             "BodyBlow", "SkullHeadshot"}) {
        support::GiveMod(kind, 1);
    }
    Show("ModStore");
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    const Ref<widgets::ScrollView> view = store->Owner().FindChild("Content/Owned/View")->Get<widgets::ScrollView>();
    const widgets::Grid& grid = *view->Owner().FindChild("Grid")->Get<widgets::Grid>();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        engine::Screen::SetSize(width, height);
        store->MustUpdateOwnedModsUi();
        RunSeconds(0.5);
        EXPECT_EQ(grid.MaxPerLine(), static_cast<int>(std::floor(view->Panel().ViewSize().x / grid.CellWidth())));
        const engine::Rect window = WorldRect(view->Owner());
        for (const Ref<ModOwnedUI>& cell : store->OwnedModUiList()) {
            EXPECT_LE(WorldRect(cell->Owner()).Max().x, window.Max().x + 0.5f) << cell->Owner().Name();
        }
    }

    const auto below = [&] { return view->Panel().ViewRect().Max().y - view->ContentBounds().Max().y; };
    EXPECT_NEAR(below(), 0.0f, 1.0f);
    view->Owner().SetLocalPosition(view->Owner().LocalPosition() + engine::Vector3(0, 150, 0));
    RunFrames(1);
    ASSERT_GT(std::abs(below()), 50.0f);
    store->MustUpdateOwnedModsUi();
    RunSeconds(0.5);
    EXPECT_NEAR(below(), 0.0f, 1.0f);
}

// An owned mod's experience bar fades in, fills over the cell's lerp time, fades out and goes after as long again.
TEST_F(ModStoreTest, TheExperienceBarFadesOutAndGoesAfterItsOwnTime) {
    Player::Mods::ModItem& zoom = support::GiveMod("MoreBullets", 3);
    Show("ModStore");
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    zoom.SetCurrentXp(zoom.CurrentXp() + 1);
    store->MustUpdateOwnedModsUi();
    const Ref<SceneObject> bar = store->GetOwnedModUiTransform(zoom)->FindChild("Experience");
    ASSERT_TRUE(RunUntil([&] { return bar->ActiveSelf(); }, 1));
    const double shown = engine::Time::Real();
    float brightest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            brightest = std::max(brightest, bar->Get<widgets::Widget>()->Alpha());
            return !bar->ActiveSelf();
        },
        3));
    constexpr float Lerp = 0.6f;  // seconds, as the cell is authored
    EXPECT_NEAR(engine::Time::Real() - shown, 2 * Lerp, 0.1);
    EXPECT_FLOAT_EQ(brightest, 1.0f);
}

// A gain that raises the level fills the bar from nothing to the experience of the new level, not to the last gain
// recorded before the rise.
TEST_F(ModStoreTest, AfterALevelRiseTheExperienceBarFillsFromNothingToTheNewLevelsShare) {
    Player::Mods::ModItem& mod = support::GiveMod("MoreBullets", 4);
    Show("ModStore");
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    const int firstLevel = mod.XpToNextLvl();
    ASSERT_GE(firstLevel, 8);
    mod.SetCurrentXp(firstLevel / 2);
    mod.SetCurrentXp(firstLevel + firstLevel / 4);
    ASSERT_EQ(mod.CurrentLevel(), 5);
    ASSERT_EQ(mod.CurrentXp(), firstLevel / 4);
    store->MustUpdateOwnedModsUi();
    const Ref<widgets::ProgressBar> bar =
        store->GetOwnedModUiTransform(mod)->FindChild("Experience")->Get<widgets::ProgressBar>();
    ASSERT_TRUE(RunUntil([&] { return bar->Owner().ActiveSelf(); }, 1));
    float lowest = 1;
    float highest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, bar->Value());
            highest = std::max(highest, bar->Value());
            return !bar->Owner().ActiveSelf();
        },
        3));
    EXPECT_LT(lowest, 0.02f);
    EXPECT_FLOAT_EQ(highest, static_cast<float>(firstLevel / 4) / static_cast<float>(mod.XpToNextLvl()));
}

// A hint's label plays back before the hint goes; the buy hint's label comes down to the button in half a second.
TEST_F(ModStoreTest, AHintsLabelPlaysBackBeforeTheHintGoes) {
    Show("ModStore");
    const Ref<SceneObject> buy = Named("HintBuyMods");
    buy->SetActive(true);
    RunFrames(4);
    const auto& label = *buy->FindChild("Callout")->Get<widgets::SlideTweener>();
    EXPECT_GT(label.Present().y, 40.0f);
    RunSeconds(0.25);
    EXPECT_GT(label.Present().y, 1.0f);
    EXPECT_LT(label.Present().y, 79.0f);
    RunSeconds(0.3);
    EXPECT_NEAR(label.Present().y, 0.0f, 0.5f);

    const struct {
        const char* hint;
        const char* label;
    } hints[] = {{"HintBuyMods", "Callout"}, {"HintOwnedMods", "Label"}, {"HintEquippedMods", "Label"}};
    for (const auto& [name, labelName] : hints) {
        const Ref<SceneObject> hint = Named(name);
        hint->SetActive(true);
        RunSeconds(1);
        // The template's plain marker shares the object with the mods' own hint.
        for (const Ref<HintDisplay>& display : hint->GetAll<HintDisplay>()) {
            display->DismissHint();
        }
        RunFrames(2);
        EXPECT_TRUE(hint->ActiveSelf()) << name;
        EXPECT_FALSE(hint->FindChild(labelName)->Get<widgets::Tweener>()->IsForward()) << name;
        RunSeconds(1);
        EXPECT_FALSE(hint->ActiveSelf()) << name;
    }

    // The tournament screen's hint opens the store once its label is back.
    Show("Tournament");
    const Ref<SceneObject> storeButton = Named("HintModStore");
    storeButton->SetActive(true);
    RunSeconds(1);
    storeButton->Get<HintModStoreButton>()->DismissHint();
    RunFrames(2);
    EXPECT_TRUE(storeButton->ActiveSelf());
    RunSeconds(1);
    EXPECT_FALSE(storeButton->ActiveSelf());
    EXPECT_EQ(Menus()->CurrentScreen(), Menus()->FindScreen("ModStore"));
}

// The mod bar on the tournament's card shows as a panel of its own, though its slate is the card's: its edge or its
// face stands out from the card as plainly as the hub's scene sets it off there.
TEST_F(ModStoreTest, TheModBarStandsOutFromTheTournamentsCard) {
    Show("Tournament");
    const Ref<SceneObject> bar = Named("ModStoreButton");
    ASSERT_TRUE(bar && bar->IsActive());
    const auto& card = *bar->Parent()->Get<widgets::Sprite>();
    const auto& background = *bar->FindChild("Background")->Get<widgets::Sprite>();
    const auto face = [](const widgets::Sprite& sprite) {
        return widgets::Theme::Current().Sprite(sprite.SpriteName()).color * sprite.Color();
    };
    const engine::Color ground = face(card);
    // What lies over the card, its alpha laid on the card's colour.
    const auto over = [&](const engine::Color& color) {
        return engine::Vector3(color.r, color.g, color.b) * color.a +
               engine::Vector3(ground.r, ground.g, ground.b) * (1 - color.a);
    };
    const auto step = [&](const engine::Color& color) {
        const engine::Vector3 difference = glm::abs(over(color) - engine::Vector3(ground.r, ground.g, ground.b));
        return std::max({difference.x, difference.y, difference.z});
    };
    const widgets::SpriteStyle& style = widgets::Theme::Current().Sprite(background.SpriteName());
    const float edge = style.border > 0 ? step(style.borderColor * background.Color()) : 0.0f;
    constexpr float Visible = 0.04f;  // of full brightness, about ten steps of 255
    EXPECT_GT(std::max(step(face(background)), edge), Visible);
}

/// The full edition, where the strip shows every kind of slot.
class ModHintsTest : public ModStoreTest {
protected:
    ModHintsTest() { Edition::Current() = Edition::Full(); }
};

// A locked slot of the arena's pass tells the pass's analytics that the mod store offered it, before the offer opens.
TEST_F(ModHintsTest, ALockedPassSlotNamesTheModStoreAsWhereThePassWasOffered) {
    Show("ModStore");
    Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::NotSpecified);
    const std::vector<Ref<ModEquippedUI>> slots = engine::Scenes::Find<ModStore>()->EquippedModUiList();
    const auto pass = std::ranges::find_if(slots, [](const Ref<ModEquippedUI>& cell) {
        return cell->GetModSlot()->SlotType() == Player::Mods::ModSlotType::Subscription;
    });
    ASSERT_NE(pass, slots.end());
    ASSERT_EQ((*pass)->GetModSlot()->SlotStatus(), ModSlotStatus::Locked);
    (*pass)->OnClickedEquippedUi();
    EXPECT_EQ(Analytics::LastSubscriptionSource(), Analytics::SubscriptionSource::BlockedModSlotModStore);
    EXPECT_EQ(Analytics::LastSubscriptionType(), Analytics::SubscriptionType::MultiplayerSubscription);
}

// The two arrow hints point at every cell they name, an arrow standing on its own cell and clear of the area's
// heading and of the hint's label.
TEST_F(ModHintsTest, ArrowsPointAtEveryCellAndCoverNothing) {
    manager->EquipMod(support::GiveMod("InstantReload", 1));
    support::GiveMod("MoreBullets", 1);
    Show("ModStore");
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    const auto cellsOf = [&](bool slots) {
        std::vector<Ref<SceneObject>> cells;
        if (slots) {
            for (const Ref<ModEquippedUI>& cell : store->EquippedModUiList()) {
                cells.push_back(&cell->Owner());
            }
        } else {
            for (const Ref<ModOwnedUI>& cell : store->OwnedModUiList()) {
                cells.push_back(&cell->Owner());
            }
        }
        return cells;
    };
    const struct {
        const char* hint;
        const char* heading;
        bool slots;
        size_t cells;
    } hints[] = {{"HintOwnedMods", "Content/Owned/Heading", false, 2},
                 {"HintEquippedMods", "Content/Slots/Heading", true, 5}};
    for (const auto& [name, headingPath, slots, count] : hints) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> hint = Named(name);
        hint->SetActive(true);
        RunSeconds(1);
        const engine::Rect label = WorldRect(*hint->FindChild("Label"));
        const engine::Rect heading = WorldRect(*store->Owner().FindChild(headingPath));
        size_t shown = 0;
        for (const Ref<SceneObject>& cell : cellsOf(slots)) {
            if (!cell->IsActive()) {
                continue;
            }
            ++shown;
            const Ref<SceneObject> arrow = cell->FindChild("Arrow");
            ASSERT_TRUE(arrow->IsActive()) << cell->Name();
            const engine::Rect at = WorldRect(*arrow);
            EXPECT_TRUE(cell->Get<widgets::Widget>()->RectIn(nullptr).Contains(at.Center())) << cell->Name();
            EXPECT_FALSE(at.Overlaps(label)) << cell->Name();
            EXPECT_FALSE(at.Overlaps(heading)) << cell->Name();
        }
        EXPECT_EQ(shown, count);
        for (const Ref<HintDisplay>& display : hint->GetAll<HintDisplay>()) {
            display->DismissHint();
        }
        RunSeconds(1);
        for (const Ref<SceneObject>& cell : cellsOf(slots)) {
            EXPECT_FALSE(cell->FindChild("Arrow")->ActiveSelf()) << cell->Name();
        }
    }
}

}  // namespace
}  // namespace quorrel::Menu::Mods
