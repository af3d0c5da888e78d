/*
 * Takes the news text from the remote configuration through to the window and the unread mark on
 * the home screen. The fixture starts the game, publishes a section or opens the window, and the
 * tests compare the mark with HasUnreadNews after each step. Opening the window is what marks a
 * text as read.
 */
#include "game/liveops/news/news.h"

#include "../ui/menus_fixture.h"
#include "game/ui/windows/control.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

class NewsTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        StartGame();
    }

    void Publish(const std::string& text) {
        // Doubled braces come out of the formatter as single ones, and {0} takes the text as it
        // is, so a text with quotes or backslashes would spoil the JSON.
        support::ReceiveRemoteConfig(engine::Format(R"({{"News": {{"Enabled": true, "Text": "{0}"}}}})", text));
        RunFrames(2);
    }

    void Read() {
        Menu::Control::Find()->ShowScreenByName("News");
        FinishTransitions();
    }
};

TEST_F(NewsTest, ATextIsUnreadUntilTheWindowShowsIt) {
    EXPECT_FALSE(Menu::News::HasUnreadNews()) << "no section";
    EXPECT_FALSE(Shows("HomeWindow/News/Unread"));
    Read();
    EXPECT_EQ(TextOf("NewsWindow/Card/Text"), widgets::Localization::Get("NewsEmpty"));
    PressBack();
    FinishTransitions();

    const struct {
        const char* text;
        bool unread;
    } steps[] = {{"Regatta", true}, {"Regatta", false}, {"REGATTA", true}, {"", false}};
    // The steps build on each other, since each text is read before the next arrives. The second
    // "Regatta" equals the last one read and raises no mark, "REGATTA" differs in case alone and
    // does, and an empty text does not.
    for (const auto& [text, unread] : steps) {
        Publish(text);
        EXPECT_EQ(Menu::News::HasUnreadNews(), unread) << text;
        EXPECT_EQ(Shows("HomeWindow/News/Unread"), unread) << text;
        Read();
        EXPECT_FALSE(Menu::News::HasUnreadNews()) << text;
        PressBack();
        FinishTransitions();
        EXPECT_FALSE(Shows("HomeWindow/News/Unread")) << text;
    }
}

TEST_F(NewsTest, ANewTextShowsAtOnceWhileTheWindowIsOpen) {
    Read();
    // No second Read follows: a text that arrives in an open window counts as read at once.
    Publish("The final week");
    EXPECT_EQ(TextOf("NewsWindow/Card/Text"), "The final week");
    EXPECT_FALSE(Menu::News::HasUnreadNews());
    EXPECT_EQ(Menu::News::LastReadText(), "The final week");
}

}  // namespace
}  // namespace quorrel
