/*
 * Checks the platform layer from the engine's side: calls into Java, messages coming back, and the
 * key store. Java classes are defined by the test itself, and messages find their target by object
 * name and method name. State that should last is checked after a Reboot.
 */
#include <gmock/gmock.h>

#include "engine/platform/java_bridge.h"
#include "engine/platform/key_store.h"
#include "engine/scene/type.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace engine {
namespace {

using PlatformTest = support::EngineTest;

struct BridgeReceiver : Component {
    // The name given here is what PostMessage looks up, so it has to match the string the test
    // sends.
    static void Describe(Type<BridgeReceiver>& type) { type.Method("OnResult", &BridgeReceiver::OnResult); }
    void OnResult(const std::string& text) { heard.push_back(text); }

    std::vector<std::string> heard;
};

const Registered<BridgeReceiver> registered;

TEST_F(PlatformTest, JavaCallsReachTheHostAndWhatItLacksIsAnError) {
    // The answer calls back into the map it was handed, so one call exercises both directions:
    // "item" finds "hat", which gives "hat costs 5".
    Java::DefineClass("test.Shop").SetField("LIMIT", 3).Answer("price", [](const JavaArguments& arguments) {
        return arguments.at(0).AsObject().Call("get", {"item"}).AsText() + " costs 5";
    });
    const JavaObject order = Java::Class("java.util.HashMap").New();
    order.Call("put", {Java::Class("java.lang.String").New({"item"}), "hat"});
    const JavaObject shop = Java::Class("test.Shop");
    EXPECT_EQ(shop.Call("price", {order}).AsText(), "hat costs 5");
    EXPECT_EQ(shop.Field("LIMIT").AsInteger(), 3);

    EXPECT_ERROR(Java::Class("test.Absent"), "test.Absent");
    EXPECT_ERROR(shop.Call("steal"), "steal");
    EXPECT_ERROR(shop.Field("LIMIT").AsBool(), "boolean");
    EXPECT_ERROR(JavaObject().Call("any"), "null");
    EXPECT_FALSE(Java::OpenLink("https://example.test/"));
}

TEST_F(PlatformTest, MessagesFromJavaReachTheNamedObjectInTheNextFrame) {
    const Ref<BridgeReceiver> receiver = SceneObject::Create("Sdk")->Add<BridgeReceiver>();
    // The undeliverable message goes first, to show that it is logged and does not hold up the one
    // behind it.
    Java::PostMessage("Nobody", "OnResult", "lost");
    Java::PostMessage("Sdk", "OnResult", "paid");
    EXPECT_TRUE(receiver->heard.empty());
    RunFrames();
    EXPECT_THAT(receiver->heard, testing::ElementsAre("paid"));
    EXPECT_TRUE(Logged("no object named Nobody"));
}

TEST_F(PlatformTest, TheKeyStoreLastsAndOnlyItsOwnerCanReadIt) {
    KeyStore::Set("token", "s3cret");
    // Without the restart, Get could answer from memory and prove nothing about the file.
    Reboot();
    EXPECT_EQ(KeyStore::Get("token"), "s3cret");
    EXPECT_EQ(KeyStore::Get("other", "none"), "none");
    using std::filesystem::perms;
    EXPECT_EQ(status(options.folders.data / "key_store.json").permissions(), perms::owner_read | perms::owner_write);
}

}  // namespace
}  // namespace engine
