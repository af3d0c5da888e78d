/*
 * Checks how single instances come about and end, and the services used beside them: the
 * main-thread dispatcher, the game clock and the dependency injector. Three small bell classes
 * stand for instances that are found in the scene, loaded from a template or created on demand.
 * The tests depend on the order of frames and reboots, since dispatched actions run as frames pass
 * and a reboot destroys the managers.
 */
#include <thread>

#include "engine/scene/type.h"
#include "game/core/dependency_injector.h"
#include "game/core/game_time.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/singleton.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace quorrel {

class PlacedBell : public Ovix::Singleton<PlacedBell> {};
class LoadedBell : public Ovix::AutoLoadManager<LoadedBell> {};

// Asks for the instance again during its own destruction, to see whether that would create a new
// one.
class CreatedBell : public Ovix::AutoCreateManager<CreatedBell> {
public:
    static inline std::optional<bool> cameBack;

private:
    void OnDestroy() override {
        Managed::OnDestroy();
        // The base class must run first, so that it has let go of this instance. If an instance is
        // still valid, a mere twin is being destroyed and the record stays as it was.
        cameBack = IsValid() ? cameBack : Instance() != nullptr;
    }
};

namespace {

using Ovix::Core::MainQueueDispatcher;
using testing::ElementsAre;
using testing::HasSubstr;

// Lets the template's JSON name the component; the other two bells are added or created from code.
const engine::Registered<LoadedBell> registered;

using Singletons = support::EngineTest;

TEST_F(Singletons, APlacedOneIsFoundAndOnlyItsOwnDestructionForgetsIt) {
    EXPECT_FALSE(PlacedBell::Instance());
    const auto first = engine::SceneObject::Create("First")->Add<PlacedBell>();
    const auto second = engine::SceneObject::Create("Second")->Add<PlacedBell>();
    // Adding a component does not record it; the first call of Instance searches, and it finds the
    // first bell.
    EXPECT_FALSE(PlacedBell::IsValid());
    EXPECT_EQ(PlacedBell::Instance(), first);
    engine::DestroyImmediate(second);
    EXPECT_TRUE(PlacedBell::IsValid());
    // Reset destroys the bell as well as forgetting it.
    PlacedBell::Reset();
    EXPECT_FALSE(first || PlacedBell::IsValid());
}

TEST_F(Singletons, ALoadedOneNeedsItsTemplate) {
    // The failure is not remembered: once the template exists, the next call loads it.
    EXPECT_FALSE(LoadedBell::Instance());
    WriteContent("templates/LoadedBell.json", R"({"components": {"LoadedBell": {}}})");
    EXPECT_EQ(LoadedBell::Instance()->Name(), "LoadedBell");
}

TEST_F(Singletons, AManagerOutlivesScenesRefusesATwinAndStaysGoneAfterQuit) {
    const auto bell = CreatedBell::Instance();
    engine::SceneObject::Create("Twin")->Add<CreatedBell>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Duplicated manager")));
    LoadScene("[]");
    EXPECT_EQ(CreatedBell::Instance(), bell);
    Reboot();
    // The record must hold false. Were OnDestroy never called, it would be empty and the
    // comparison would fail too.
    EXPECT_EQ(CreatedBell::cameBack, false);
    EXPECT_TRUE(CreatedBell::Instance());
}

TEST_F(Singletons, TheDispatcherRunsEachFramesActionsInOrderDespiteFailures) {
    LoadScene("[]");
    std::string ran;
    std::thread([&] {
        MainQueueDispatcher::Dispatch([&] {
            ran += 'a';
            // Queued while the first action runs, so it waits for the following frame.
            MainQueueDispatcher::Dispatch([&] { ran += 'c'; });
        });
        // An empty action fails when it is called; the error is logged and the action after it
        // still runs.
        MainQueueDispatcher::Dispatch({});
        // Joining the thread ensures that these actions are queued before the frame runs.
        MainQueueDispatcher::Dispatch([&] { ran += 'b'; });
    }).join();
    RunFrames();
    EXPECT_EQ(ran, "ab");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Exception ocurred on dispatcher list: ")));
    RunFrames();
    EXPECT_EQ(ran, "abc");
}

TEST_F(Singletons, APauseHoldsDelayedActionsAndKeepsTheScaleAskedFor) {
    bool ran = false;
    MainQueueDispatcher::DispatchAfter(0.5f, [&] { ran = true; });
    GameTime::Pause();
    // Pauses are not counted: the single Resume below ends both.
    GameTime::Pause();
    GameTime::SetTimeScale(0.5f);
    RunFrames(120);
    EXPECT_FALSE(ran);
    GameTime::Resume();
    EXPECT_EQ(engine::Time::Scale(), 0.5f);
    // At half scale the delay of 0.5 lasts one real second, about 60 frames at sixty a second; 65
    // leave some room.
    RunFrames(65);
    EXPECT_TRUE(ran);
}

struct Radio {};

struct Spotter {
    // Names the fields for the injector to fill.
    void Injectables(DependencyInjector::Fields& fields) { fields.Inject(radio); }
    std::shared_ptr<Radio> radio;
};

struct Ouroboros {
    Ouroboros() { DependencyInjector::Resolve<Ouroboros>(); }
};

TEST(DependencyInjector, SharesReplacesAndDetectsCycles) {
    Spotter outsider;
    DependencyInjector::InjectObject(outsider);
    EXPECT_EQ(outsider.radio, DependencyInjector::Resolve<Radio>());

    const auto known = DependencyInjector::Resolve<Spotter>();
    // Resolving builds the object without filling its fields, yet the injector remembers it, so
    // the replacement below reaches it. The outsider was only injected and keeps its first radio.
    EXPECT_FALSE(known->radio);
    const auto spare = std::make_shared<Radio>();
    DependencyInjector::ReplaceComponent(spare);
    EXPECT_EQ(known->radio, spare);
    EXPECT_NE(outsider.radio, spare);

    EXPECT_ERROR(DependencyInjector::Resolve<Ouroboros>(), "Cyclic dependency detected in ");
    DependencyInjector::ClearCache();
    // The spare is still held here, so a newly made radio cannot have the same address.
    EXPECT_NE(DependencyInjector::Resolve<Radio>(), spare);
}

}  // namespace
}  // namespace quorrel
