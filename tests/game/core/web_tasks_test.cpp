/*
 * Runs web tasks against small local servers and checks how each one ends: with text, a decoded
 * picture, a fault or a timeout. Each test starts its server first, builds a task on the server's
 * address and runs the app until the task reports itself finished. A WWWTask is simply waited on,
 * while a LudraWebRequestTask is waited on through what Send returns.
 */
#include "game/core/tasks/web_tasks.h"

#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/errors.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace quorrel::Framework {
namespace {

class WebTasks : public support::EngineTest {
protected:
    // A failed assertion here leaves only this helper, so the calling test still runs its
    // remaining lines after a wait that gave up.
    void Finish(const Task& task) {
        ASSERT_TRUE(WaitUntil([&] { return task.IsFinished(); }));
    }
};

TEST_F(WebTasks, APostCompletesWithTheAnswer) {
    const support::HttpServer server(
        [](const support::ServedRequest& request) { return support::TextAnswer(request.body + "!"); });
    WWWTask task(server.Url(), "ping");
    int reports = 0;
    task.OnProgress([&](WebTask&) { ++reports; });
    Finish(task);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Text(), "ping!");
    EXPECT_GT(reports, 0);
}

TEST_F(WebTasks, AnAnswerDecodesOnlyAsWhatItIs) {
    const support::HttpServer server(engine::HttpResponse{.status = 200, .body = engine::Image(3, 2).EncodePng()});
    WWWTask task(server.Url());
    Finish(task);
    EXPECT_EQ(task.Texture()->Size(), engine::Vector2(3, 2));
    EXPECT_ERROR(task.GetAudioClip(), server.Url());
}

TEST_F(WebTasks, ARefusalIsAFaultWithItsStatusThatNeedNotBeObserved) {
    const support::HttpServer server(support::TextAnswer("", 404));
    WWWTask simple(server.Url());
    WWWTask unreachable(support::RefusingUrl());
    const auto waiting = LudraWebRequestTask::Get(server.Url());
    const auto bundle = WWWTask::LoadFromCacheOrDownload(server.Url() + "harbour", 1);
    const auto waitingBundle = LudraWebRequestTask::GetAssetBundle(server.Url() + "desert", 1);
    const auto waitingUnreachable = LudraWebRequestTask::Get(support::RefusingUrl());
    Finish(simple);
    Finish(unreachable);
    Finish(*bundle);
    // Time has passed for the other tasks by now, but this one has not been sent, and until then
    // its progress reads -1.
    EXPECT_EQ(waiting->Progress(), -1.0f);
    for (const auto& task : {waiting, waitingBundle, waitingUnreachable}) {
        Finish(*task->Send());
    }

    // Dispose comes before the exception is first read, so the fault is still unobserved when it
    // is dropped.
    EXPECT_NO_THROW(simple.Dispose());
    EXPECT_EQ(FaultAs<WWWException>(simple.Exception())->StatusCode, 404);
    EXPECT_EQ(FaultAs<WWWException>(unreachable.Exception())->StatusCode, 0);
    EXPECT_STREQ(FaultAs<LudraWebRequestException>(waiting->Exception())->what(), "NotFound");
    const auto* bundleRefusal = FaultAs<LudraWebRequestException>(waitingBundle->Exception());
    EXPECT_STREQ(bundleRefusal->what(), "404 Not Found 404");
    EXPECT_EQ(bundleRefusal->StatusCode, 404);
    EXPECT_THAT(FaultAs<LudraWebRequestException>(waitingUnreachable->Exception())->what(), testing::EndsWith(" 0"));
    EXPECT_TRUE(bundle->IsFaulted() && !bundle->IsCached() && !bundle->AssetBundle());
}

TEST_F(WebTasks, AStallTimesOutAndMustBeObserved) {
    const support::FaultyServer server("", support::FaultyServer::Ending::Stall);
    WWWTask task(server.Url());
    task.SetTimeout(0.2f);
    RunSeconds(0.9);
    // The 0.2 asked for is not the moment of failure: the task is still pending after 0.9 seconds
    // and has failed by 0.9 + 0.3 = 1.2.
    EXPECT_FALSE(task.IsFinished());
    RunSeconds(0.3);
    EXPECT_ERROR(task.Rethrow(), "Timeout 408");
    // Rethrow does not count as observing the fault, so Dispose still reports it.
    EXPECT_ERROR(task.Dispose(), "Unobserved exception");
}

}  // namespace
}  // namespace quorrel::Framework
