// Notifications to the host activity, and its message back.

#include "game/host/MessageToJava.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HostActivity.h"
#include "game/flow/GameSetting.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks both directions of the link to the host activity. A recording bridge stands in for the
// host and notes the name and number of the calls it gets, while messages from the host are posted
// by hand and delivered by HostActivitySystem when a frame runs. The bridge is shared by the whole
// process, so the destructor removes it again.
class MessageToJavaTest : public sftest::EngineTest
{
protected:
    MessageToJavaTest()
    {
        // The raw pointer is taken before ownership moves to HostActivity. It is valid only while
        // this bridge is set.
        auto r = std::make_unique<engine::RecordingHostBridge>();
        recorder = r.get();
        engine::HostActivity::SetBridge(std::move(r));
        engine().AddSystem<engine::HostActivitySystem>();
    }
    ~MessageToJavaTest() override { engine::HostActivity::SetBridge(nullptr); }
    engine::RecordingHostBridge* recorder = nullptr;
};

TEST_F(MessageToJavaTest, EveryNotificationCallsItsHostMethodWithZero)
{
    const std::vector<std::pair<void (*)(), const char*>> table = {
        {MessageToJava::StartToJava, "start"},
        {MessageToJava::LevelStart, "levelStart"},
        {MessageToJava::PauseToJava, "pause"},
        {MessageToJava::ResumeToJava, "resume"},
        {MessageToJava::RestartToJava, "restart"},
        {MessageToJava::GamePassToJava, "pass"},
        {MessageToJava::GameOverToJava, "gameOver"},
        {MessageToJava::PVPWinLose, "winlose"},
        {MessageToJava::MoreGameToJava, "moreGame"},
        {MessageToJava::ExitToJava, "exit"},
        {MessageToJava::ShareToJava, "share"},
        {MessageToJava::VedioToJava, "playVedio"},
        {MessageToJava::VedioAgainToJava, "playVedio2"},
        {MessageToJava::MoreGame2ToJava, "moreGame2"},
        {MessageToJava::ShopToJava, "shop"},
        {MessageToJava::StartButtonToJava, "startbutton"},
        {MessageToJava::ChallengeToJava, "challenge"}};
    for (const auto& [send, name] : table) {
        // Cleared on each turn, so a size of 1 means exactly one call from this function.
        recorder->calls.clear();
        send();
        ASSERT_EQ(recorder->calls.size(), 1u) << name;
        EXPECT_EQ(recorder->calls[0].first, name);
        EXPECT_EQ(recorder->calls[0].second, 0);
    }
}

TEST_F(MessageToJavaTest, TestRunsSendNothingAndNoHostIsFine)
{
    GameSetting::isTest = true;
    MessageToJava::PauseToJava();
    MessageToJava::ExitToJava();
    EXPECT_TRUE(recorder->calls.empty());

    // The flag is static and would otherwise stay set for later tests; it also has to be off for
    // the call below to reach the check for a host.
    GameSetting::isTest = false;
    engine::HostActivity::SetBridge(nullptr); // the desktop: no host
    MessageToJava::PauseToJava();
    // There is nothing left to inspect: getting here without a crash is the result.
    SUCCEED();
}

TEST_F(MessageToJavaTest, HostMessageReachesTheNamedObjectOnTheNextFrame)
{
    class Menu : public engine::Component
    {
    public:
        // The message names its target method as text, so the method has to be exposed under that
        // same name.
        Menu() { Expose("OnExitFromJava", &Menu::OnExitFromJava); }
        void OnExitFromJava(const std::string& s)
        {
            ++calls;
            last = s;
        }
        int calls = 0;
        std::string last;
    };
    auto* menu = engine::GameObject::New("MainMenuManager")->AddComponent<Menu>();
    engine::HostActivity::PostMessage("MainMenuManager", "OnExitFromJava", "bye");
    // Posting only queues the message; the handler runs during the next frame.
    EXPECT_EQ(menu->calls, 0);
    Frames(1);
    EXPECT_EQ(menu->calls, 1);
    EXPECT_EQ(menu->last, "bye");

    // A message to an object that does not exist is logged with its name and does not stop the
    // frame.
    sftest::LogCapture log;
    engine::HostActivity::PostMessage("Nobody", "OnExitFromJava", "");
    Frames(1);
    EXPECT_TRUE(log.Contains("Nobody"));
}

} // namespace
