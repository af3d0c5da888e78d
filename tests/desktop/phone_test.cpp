/*
 * Drives the started game through the calls it would make on a phone and checks what the desktop
 * does in their place: a dialog, a publisher message, a browser link, a toast or a log line. Calls
 * go in through the publisher's classes, the Java bridge or the desktop functions themselves, and
 * where an answer takes time the test runs frames before it looks. Results are read back from
 * callbacks, scene objects, files or the captured log.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "desktop/phone/links.h"
#include "desktop/phone/publisher.h"
#include "engine/base/date_time.h"
#include "engine/input/input.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/time.h"
#include "game/publisher/zantho_services.h"
#include "game_support/game_test.h"
#include "support/errors.h"
#include "support/temporary_folder.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Scenes::Find;

class Phone : public support::GameTest {
protected:
    Phone() { StartApp(); }
};

// Three requests must end in two answers: the second comes while the first dialog is still up and
// adds none. Escape answers with code 0, and a click on Leave answers the later request with 1.
TEST_F(Phone, TheExitDialogAnswersOnceWithThePlayersChoice) {
    const auto asker = engine::SceneObject::Create("Asker");
    std::vector<int64_t> codes;
    const auto ask = [&] {
        ZanthoDovkUtils::exit(*asker, [&](const std::string& answer) {
            codes.push_back(engine::Json::Parse(answer)["code"].AsInteger());
        });
        RunFrames();
    };
    ask();
    ask();
    engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
    engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
    RunFrames(3);
    EXPECT_FALSE(Find("Buttons/Leave"));
    ask();
    Find("Buttons/Leave")->Get<widgets::Button>()->Click();
    RunFrames(2);
    EXPECT_THAT(codes, testing::ElementsAre(0, 1));
}

TEST_F(Phone, ALogoutReachesItsHandlerPastABrokenMessage) {
    std::optional<ZanthoDovkConstants::AccountEvent> heard;
    ZanthoDovkAccount::SetLogoutDelegate([&](ZanthoDovkConstants::AccountEvent event) { heard = event; });
    // The broken message is posted first, so that the logout behind it shows that one unreadable
    // message costs a single error and does not hold up the next.
    engine::Java::PostMessage("ZanthoManager", "OnMessage", "{broken");
    desktop::Publisher::Post(ZanthoProtocol::ResultType::Logout, 2);
    RunFrames(2);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(heard, ZanthoDovkConstants::AccountEvent::Cancel);
}

TEST_F(Phone, TheLegalLinksAreSettings) {
    // The link is put in the options before Relaunch, so that the app starts again with it.
    options.configuration.Set("publisher", engine::Json::Parse(R"({"termsLink": "http://127.0.0.1:81/terms"})"));
    Relaunch();
    EXPECT_EQ(ZanthoDovkUtilsForAndroid::getTermsLink(), "http://127.0.0.1:81/terms");
}

// The desktop's opener is whatever the PATH holds under its name; these stand in for it, each a real program.
TEST_F(Phone, ALinkGoesToTheDesktopsOpenerOrSaysWhyItCannot) {
    const support::TemporaryFolder folder;
    // The value is copied into a string, because setenv may invalidate the pointer that getenv
    // returns.
    const std::string path = std::getenv("PATH");
    const auto opener = [&](std::string_view script) {
        const std::filesystem::path file = folder.Write("xdg-open", script);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    // PATH now names only the empty temporary folder, so the first call finds no opener. The
    // scripts written later still run, as their shell is named by its full path and exit and echo
    // are built into it.
    setenv("PATH", folder.Path().c_str(), 1);
    const auto reason = desktop::OpenInBrowser("https://127.0.0.1/terms");
    opener("#!/bin/sh\nexit 4\n");
    const auto failure = desktop::OpenInBrowser("https://127.0.0.1/terms");
    opener("#!/bin/sh\necho \"$1\" > '" + (folder / "opened").string() + "'\n");
    const auto success = desktop::OpenInBrowser("https://127.0.0.1/terms");
    const auto file = desktop::OpenInBrowser("file:///etc/passwd");
    // PATH is put back before the first assertion, since a failed ASSERT returns at once and would
    // leave the later tests without it.
    setenv("PATH", path.c_str(), 1);

    ASSERT_TRUE(reason.has_value());
    EXPECT_THAT(*reason, testing::HasSubstr(widgets::Localization::Get("LinkNoOpener")));
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, testing::HasSubstr("xdg-open: 4"));
    EXPECT_EQ(success, std::nullopt);
    std::ifstream opened(folder / "opened");
    std::string link;
    std::getline(opened, link);
    // The file is read after the file: link was tried. Had that link reached the opener, its text
    // would have replaced this one.
    EXPECT_EQ(link, "https://127.0.0.1/terms");
    EXPECT_EQ(file, widgets::Localization::Get("LinkCannotBeOpened"));
}

TEST_F(Phone, AToastShowsForAWhile) {
    engine::Java::Class("android.widget.Toast").Call("makeText", {{}, "Saved", 0}).AsObject().Call("show");
    const auto label = Find("Toast/Label")->Get<widgets::Label>();
    RunSeconds(1);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->Text(), "Saved");
    RunSeconds(2);
    EXPECT_FALSE(label->IsVisible());
}

TEST_F(Phone, LocalNotificationsAreRecordedWithTheirIdDelayTitleAndText) {
    const engine::JavaObject push = engine::Java::Class("com.vantor.sdk.notification.VantorLocalPushNotification");
    push.Call("pushNotification", {"Energy", 3, int64_t{90}, "Energy full", "Come back"});
    // A null title is logged as empty text, which leaves two spaces before the bar in the line
    // expected below.
    push.Call("pushNotification", {"retention1", 4, int64_t{86400}, engine::JavaValue(), "Your rifle misses you"});
    EXPECT_TRUE(Logged("Local notification 3 in 90 s: Energy full | Come back"));
    EXPECT_TRUE(Logged("Local notification 4 in 86400 s:  | Your rifle misses you"));
    push.Call("clearAllNotification");

    const engine::JavaObject local = engine::Java::Class("com.quibbix.framework.LocalNotification");
    // This call takes a moment in milliseconds since the Unix epoch, not a delay: now, plus
    // 3,600,000 ms for the hour. The delay logged depends on the clock, so the check stops before
    // its number.
    const int64_t inAnHour =
        (engine::Time::UtcNow().Ticks() - engine::DateTime::UnixEpoch().Ticks()) / engine::TicksPerMillisecond +
        3'600'000;
    local.Call("scheduleLocalNotification", {"Daily", inAnHour, int64_t{0}, 7, 1});
    EXPECT_TRUE(Logged("Local notification 7 in"));
    local.Call("cancelScheduledNotification", {7});
    local.Call("clearAllNotifications");
}

}  // namespace
}  // namespace quorrel
