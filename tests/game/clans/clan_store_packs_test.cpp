/*
 * Checks the clan packs sold in the store: how a rename pack scales its price, what it must
 * contain, and how the manager puts the packs into the store. The pack tests write a JSON asset
 * into the content and then load it by name, so the rules are tested on the same path that
 * authored data takes. The app has to be started before either step.
 */
#include "game/clans/store/clan_store_packs.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

class ClanStorePacksTest : public support::GameTest {};

TEST_F(ClanStorePacksTest, TheRenamePriceIsScaledByAMultiplierOfAtLeastOne) {
    StartApp();
    struct Case {
        const char* price;
        float multiplier;
        std::optional<int> cost;
    };
    // The scaled price is cut down to a whole number: 15 times 1.5 is 22.5 and gives 22, and 7
    // times 2.99 is 20.93 and gives 20. A multiplier of 0.5 is raised to 1, so 10 stays 10. A pack
    // priced only in soft currency has no hard cost to scale.
    const Case cases[] = {
        {R"({"hardCurrencyCost": 15})", 1.5f, 22},
        {R"({"hardCurrencyCost": 10})", 0.5f, 10},
        {R"({"hardCurrencyCost": 7})", 2.99f, 20},
        {R"({"softCurrencyCost": 7})", 3.0f, std::nullopt},
    };
    int index = 0;
    for (const Case& item : cases) {
        // Each case gets an asset name and a unique id of its own, the first being test/Rename0
        // with id r1, so no case loads the pack of another.
        const std::string name = "test/Rename" + std::to_string(index++);
        WriteContent(
            "data/" + name + ".json", std::string(R"({"type": "ClanEditNamePackData", "title": "ItemClanRename",
            "uniqueId": "r)") + std::to_string(index) +
                                          R"(", "storeInfo": )" + item.price +
                                          R"(, "items": [{"item": "items/ClanRename"}]})");
        const engine::Ref<ClanEditNamePackData> pack = engine::Assets::Load<ClanEditNamePackData>(name);
        pack->SetMultiplier(item.multiplier);
        EXPECT_EQ(pack->HardCurrencyCost(), item.cost) << item.price << " " << item.multiplier;
        EXPECT_GE(pack->Multiplier(), 1.0f);
        EXPECT_EQ(pack->EditNameItem(), engine::Assets::Load<ClanEditNameItemData>("items/ClanRename"));
    }
}

TEST_F(ClanStorePacksTest, AnAuthoredMultiplierBelowOneCountsAsOne) {
    StartApp();
    WriteContent("data/test/CheapRename.json", R"({"type": "ClanEditNamePackData", "title": "ItemClanRename",
        "uniqueId": "cheap", "storeInfo": {"hardCurrencyCost": 10}, "multiplier": 0.5,
        "items": [{"item": "items/ClanRename"}]})");
    // Here the 0.5 comes from the asset and not from SetMultiplier, so the lower limit has to hold
    // on loading too.
    const engine::Ref<ClanEditNamePackData> pack = engine::Assets::Load<ClanEditNamePackData>("test/CheapRename");
    EXPECT_EQ(pack->Multiplier(), 1.0f);
    EXPECT_EQ(pack->HardCurrencyCost(), 10);
}

TEST_F(ClanStorePacksTest, ARenamePackMustSellTheRenameItemFirst) {
    StartApp();
    WriteContent("data/test/BadRename.json", R"({"type": "ClanEditNamePackData", "title": "ItemClanRename",
        "uniqueId": "bad", "storeInfo": {"hardCurrencyCost": 3}, "items": [{"item": "items/DoNothing"}]})");
    // The wrong item is refused on loading, before a pack without a rename item can be used.
    EXPECT_ANY_THROW(engine::Assets::Load<ClanEditNamePackData>("test/BadRename"));
}

TEST_F(ClanStorePacksTest, ThePacksReachTheStoreOnceInOrder) {
    StartApp();
    const engine::Ref<engine::SceneObject> object = Spawn(R"({"components": {"ClanStoreItemsManager": {
        "createClanItemPack": "store/packs/clans/ClanCreate", "updateClanItemPack": "store/packs/clans/ClanUpdate",
        "editClanNameItemPack": "store/packs/clans/ClanRename"}}})");
    const ClanStoreItemsManager& manager = *object->Get<ClanStoreItemsManager>();
    // The store may hold items already, so the packs are looked for from this index on.
    const size_t before = App::Store()->Items().size();
    object->Get<ClanStoreItemsManager>()->Init();
    // A second Init must add nothing: the size grows by three, not six.
    object->Get<ClanStoreItemsManager>()->Init();
    const auto& items = App::Store()->Items();
    ASSERT_EQ(items.size(), before + 3);
    // The store holds its items as IBuyable, so the pack is cast to that base before the pointers
    // are compared.
    EXPECT_EQ(items[before].Pointer(), static_cast<IBuyable*>(manager.CreateClanItemPack()));
    EXPECT_EQ(items[before + 1].Pointer(), static_cast<IBuyable*>(manager.UpdateClanItemPack()));
    EXPECT_EQ(items[before + 2].Pointer(), static_cast<IBuyable*>(manager.EditClanNameItemPack()));
    EXPECT_TRUE(manager.CreateClanItemPack()->HardCurrencyCost());
    EXPECT_TRUE(manager.UpdateClanItemPack()->SoftCurrencyCost());
    // The rename item is one of the player's.
    EXPECT_TRUE(App::User()->Inventory().Contains(manager.EditClanNameItemPack()->EditNameItem()));
}

}  // namespace
}  // namespace quorrel
