// The animation-state sync: the owner's parameter changes go out once a frame
// when something changed, as one message; the other copies take them and
// change state; the host passes a client's changes on; nobody drives a copy
// it does not own; broken messages are dropped with a line and change nothing.

#include "engine/net/NetworkAnimator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "tests/engine/net/NetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace nettest;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kFighter = "Test/AnimatedFighter";

// Parameters 0..3 of each kind, as a fighter's controller has them.
constexpr const char* kController = "controller Fighter\n"
                                    "param bool move\n"
                                    "param int atk\n"
                                    "param float jump\n"
                                    "param trigger damage\n"
                                    "clip stand 1 loop\nend\n"
                                    "clip hurt 0.25\nend\n"
                                    "state idle clip stand\n"
                                    "state move clip stand\n"
                                    "state atk1 clip stand\n"
                                    "state jump clip stand\n"
                                    "state damage clip hurt\n"
                                    "from any to damage when damage\n"
                                    "from idle to move when move == true\n"
                                    "from move to idle when move == false\n"
                                    "from idle to atk1 when atk == 1\n"
                                    "from atk1 to idle when atk == 0\n"
                                    "from idle to jump when jump > 0.1\n"
                                    "from jump to idle when jump < 0.1\n"
                                    "from damage to idle exit 1\n";

// Entry heads: index * 4 + kind.
constexpr std::uint8_t kMove = 0 * 4 + 0;
// This gives 5. The low two bits hold the kind (0 bool, 1 int, 2 float, 3 trigger) and the bits
// above them the parameter's position in the controller text, counted from 0.
constexpr std::uint8_t kAtk = 1 * 4 + 1;
constexpr std::uint8_t kJump = 2 * 4 + 2;
// A trigger's entry is this head alone, with no value after it.
constexpr std::uint8_t kDamage = 3 * 4 + 3;

Bytes FloatBytes(float f)
{
    NetworkWriter w;
    w.WriteFloat(f);
    return Bytes(w.data().begin(), w.data().end());
}

Bytes Body(std::uint32_t netId, const Bytes& entries)
{
    NetworkWriter w;
    w.WriteNetworkId(netId);
    w.WriteBytes(entries);
    return Bytes(w.data().begin(), w.data().end());
}

Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sends the body as given, without a NetworkAnimator on the peer's side to check it, so tests can
// also send bodies that a real sender would not produce.
void SendParameters(ScriptedPeer& peer, const Bytes& body)
{
    NetworkWriter w;
    w.WriteBytes(body);
    peer.SendMessage(NetworkAnimator::kParametersMessage, w);
}

// Sets the trigger every frame it is asked to, in Update: before the
// controller evaluates, so the trigger is set and used up in the same frame.
class TriggerPuller : public Component
{
public:
    int pulls = 0;

protected:
    void Update() override
    {
        // The count runs down to 0, so a test sets pulls once and only the next frame pulls the
        // trigger.
        for (; pulls > 0; --pulls)
            GetComponent<Animator>()->SetTrigger("damage");
    }
};

class NetworkAnimatorTest : public NetTest
{
protected:
    NetworkAnimatorTest()
    {
        // The NetTest constructor has already run, so the scene and the network manager exist by
        // now.
        engine().AddSystem<AnimationSystem>();
        std::string error;
        auto controller = AnimatorController::Parse(kController, "fighter", &error);
        EXPECT_TRUE(controller) << error;
        // The controller is parsed once and captured by value, so every fighter built from the
        // template gets the same one.
        Resources::RegisterTemplate(kFighter, [controller] {
            GameObject* go = GameObject::New("Fighter");
            go->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kFighter));
            go->AddComponent<Animator>()->SetController(controller);
            go->AddComponent<NetworkAnimator>();
            go->AddComponent<TriggerPuller>();
            return go;
        });
        net().RegisterSpawnable(kFighter);
        // This takes the place of the hero template that NetTest set, so AddPlayer now yields a
        // fighter.
        net().SetPlayerTemplate(kFighter);
    }

    static Animator& AnimatorOf(GameObject* go) { return *go->GetComponent<Animator>(); }
    Animator& AnimatorOf(std::uint32_t netId) const { return AnimatorOf(m_net->FindNetworkObject(netId)); }

    // This device as client: the host's fighter (3) and this device's own (4).
    ScriptedPeer& AsClient()
    {
        ScriptedPeer& host = ClientWithHost();
        // Flags of 0 make this a copy that only follows, while the All flags below make fighter 4
        // this device's own. The peer is not drained after these spawns, so a test can check that
        // spawning alone sends no parameters.
        host.SendSpawn(NetworkAssetId(kFighter), 3, 0, {0.0f, 0.0f, 0.0f});
        host.SendSpawn(NetworkAssetId(kFighter), 4, NetworkSpawnFlags::All, {1.0f, 0.0f, 0.0f});
        Frames(2);
        return host;
    }

    // This device as host with two ready clients that have their fighters.
    void AsHostWithTwoClients()
    {
        auto transport = std::make_unique<MemoryTransport>();
        // Both peers connect before StartHost takes the transport. The order sets their numbers:
        // m_first is connection 1 and m_second is connection 2, while 0 is the host itself.
        m_first = std::make_unique<ScriptedPeer>(transport->Connect());
        m_second = std::make_unique<ScriptedPeer>(transport->Connect());
        net().StartHost(std::move(transport));
        Frames(1);
        for (ScriptedPeer* p : {m_first.get(), m_second.get()}) {
            p->SendReady();
            p->SendAddPlayer();
        }
        Frames(2);
        m_first->Receive();
        m_second->Receive();
    }
    std::uint32_t FighterOf(int connectionId) const
    {
        return PlayerOf(connectionId)->GetComponent<NetworkIdentity>()->netId();
    }

    // The bodies of the animation messages a peer received, drained.
    std::vector<Bytes> Sent(ScriptedPeer& peer)
    {
        std::vector<Bytes> out;
        for (const auto& m : ReceiveOfType(peer, NetworkAnimator::kParametersMessage)) {
            // The bytes after the message header are copied whole, network id included, so they
            // compare directly with what Body builds.
            NetworkReader body = m.body();
            out.emplace_back(body.rest().begin(), body.rest().end());
        }
        return out;
    }

    std::unique_ptr<ScriptedPeer> m_first;
    std::unique_ptr<ScriptedPeer> m_second;
};

TEST_F(NetworkAnimatorTest, TheOwnersChangesLeaveOnceAFrameAsOneMessageAndOnlyWhenSomethingChanged)
{
    ScriptedPeer& host = AsClient();
    EXPECT_TRUE(Sent(host).empty()) << "defaults are where every copy starts";
    Animator& mine = AnimatorOf(4);

    mine.SetBool("move", true);
    // A value of -1 matches neither atk transition, so it tests the encoding without moving the
    // state machine. It travels as the unsigned 0xFFFFFFFF and so takes all five packed bytes:
    // four of 0xFF and then 0x0F.
    mine.SetInteger("atk", -1);
    mine.SetFloat("jump", 0.5f);
    Frames(1);
    const Bytes expected =
        Body(4, Cat({kMove, 1, kAtk, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, kJump}, FloatBytes(0.5f)));
    EXPECT_EQ(Sent(host), std::vector<Bytes>{expected}) << "three changes, one message, in parameter order";

    // Changed and changed back within a frame, or set again to the same value: nothing to tell.
    mine.SetBool("move", false);
    mine.SetBool("move", true);
    mine.SetFloat("jump", 0.5f);
    // Several frames pass, so a message sent late would be caught as well.
    Frames(3);
    EXPECT_TRUE(Sent(host).empty());

    // A trigger set and used up by a transition in the same frame still goes, once.
    mine.gameObject().GetComponent<TriggerPuller>()->pulls = 1;
    // Within this frame Update sets the trigger, the controller takes the transition to damage and
    // clears it, and only then does the sync run. It therefore has to notice that the trigger was
    // set, because comparing values at the end of the frame would find no change.
    Frames(1);
    ASSERT_TRUE(mine.IsName("damage"));
    EXPECT_FALSE(mine.GetBool("damage")) << "used up before the sync looked";
    EXPECT_EQ(Sent(host), std::vector<Bytes>{Body(4, {kDamage})});
    Frames(3);
    EXPECT_TRUE(Sent(host).empty());

    // A copy this device does not own tells the host nothing.
    AnimatorOf(3).SetBool("move", true);
    Frames(2);
    EXPECT_TRUE(Sent(host).empty());
}

TEST_F(NetworkAnimatorTest, AClientsCopyOfTheHostsFighterChangesStateWithTheHostsParameters)
{
    ScriptedPeer& host = AsClient();
    Animator& theirs = AnimatorOf(3);
    SendParameters(host, Body(3, {kAtk, 1}));
    Frames(1);
    EXPECT_EQ(theirs.GetInteger("atk"), 1);
    EXPECT_TRUE(theirs.IsName("atk1")) << "in the frame it arrived";

    // A trigger plays its state once: the clip runs out and the copy goes back.
    SendParameters(host, Body(3, {kAtk, 0, kDamage}));
    Frames(1);
    EXPECT_TRUE(theirs.IsName("damage"));
    // These frames have to outlast the 0.25 second hurt clip, because the way back to idle opens
    // only when the clip has ended.
    Frames(20);
    EXPECT_TRUE(theirs.IsName("idle"));
    EXPECT_TRUE(Sent(host).empty()) << "a copy that follows sends nothing back";
}

TEST_F(NetworkAnimatorTest, TheHostSetsAClientsChangesOnItsCopyAndPassesThemToTheOthers)
{
    AsHostWithTwoClients();
    const std::uint32_t firsts = FighterOf(1);
    // Both entries would allow a transition out of idle, move == true and jump > 0.1. The one to
    // move stands first in the controller, so that is the state expected below.
    const Bytes body = Body(firsts, Cat({kMove, 1, kJump}, FloatBytes(0.6f)));
    SendParameters(*m_first, body);
    Frames(1);
    Animator& copy = AnimatorOf(firsts);
    EXPECT_TRUE(copy.GetBool("move"));
    EXPECT_FLOAT_EQ(copy.GetFloat("jump"), 0.6f);
    EXPECT_TRUE(copy.IsName("move"));
    EXPECT_EQ(Sent(*m_second), std::vector<Bytes>{body}) << "passed on unchanged";
    EXPECT_TRUE(Sent(*m_first).empty()) << "not back to its sender";

    // The host's own fighter tells every client.
    AnimatorOf(FighterOf(0)).SetInteger("atk", 1);
    Frames(1);
    const std::vector<Bytes> expected{Body(FighterOf(0), {kAtk, 1})};
    EXPECT_EQ(Sent(*m_first), expected);
    EXPECT_EQ(Sent(*m_second), expected);
}

TEST_F(NetworkAnimatorTest, NobodyDrivesACopyItDoesNotOwn)
{
    AsHostWithTwoClients();
    // The sender is connection 1, so this covers the host's fighter and another client's. The
    // frame inside the loop lets each message be handled before its copy is checked.
    for (const int owner : {0, 2}) {
        SendParameters(*m_first, Body(FighterOf(owner), {kMove, 1}));
        Frames(1);
        EXPECT_FALSE(AnimatorOf(FighterOf(owner)).GetBool("move")) << owner;
        EXPECT_TRUE(Sent(*m_second).empty()) << owner << ": passed on";
    }
    EXPECT_TRUE(m_log.Contains("from connection 1, which does not own it"));

    // On a client: the host cannot drive this device's own fighter.
    net().Stop();
    ScriptedPeer& host = AsClient();
    SendParameters(host, Body(4, {kMove, 1}));
    Frames(1);
    EXPECT_FALSE(AnimatorOf(4).GetBool("move"));
    EXPECT_TRUE(m_log.Contains("this device animates it itself"));
}

TEST_F(NetworkAnimatorTest, BrokenMessagesAreDroppedWithALineAndChangeNothing)
{
    AsHostWithTwoClients();
    const std::uint32_t id = FighterOf(1);
    // The supply manager has a network id but no NetworkAnimator, so a message for it passes the
    // object lookup and fails on the missing component.
    const std::uint32_t supplies = Find<NetSupplies>("SupplyManager")->netId();
    struct Case
    {
        const char* what;
        Bytes body;
        const char* line;
    };
    // Each body tries to break one rule. The head 4 * 4 + 0 names index 4 where the controller has
    // 0 to 3. The head 0 * 4 + 2 calls the bool move a float and brings a proper 1.0, so only the
    // kind is wrong. In the last case 0x80 promises another byte that never comes; the good move
    // entry before it must not take effect either, so a message has to be read to its end before
    // anything is set.
    const Case cases[] = {
        {"no body", {}, "too short for the object's id"},
        {"no entries", Body(id, {}), "it sets nothing"},
        {"an unknown object", Body(999, {kMove, 1}), "no object has network id 999"},
        {"an object with no animation sync", Body(supplies, {kMove, 1}), "it has no animation sync"},
        {"a parameter the controller lacks", Body(id, {4 * 4 + 0, 1}),
         "a parameter its controller does not have"},
        {"the wrong kind", Body(id, {0 * 4 + 2, 0, 0, 0x80, 0x3F}), "kind is not its parameter's"},
        {"entries out of order", Body(id, {kAtk, 1, kMove, 1}), "not in the order of the parameters"},
        {"an entry twice", Body(id, {kMove, 1, kMove, 0}), "not in the order of the parameters"},
        {"a bool of 2", Body(id, {kMove, 2}), "dropped animation parameters"},
        {"a float that is not finite",
         Body(id, Cat({kJump}, FloatBytes(std::numeric_limits<float>::quiet_NaN()))),
         "dropped animation parameters"},
        {"a float cut short", Body(id, {kJump, 0, 0}), "dropped animation parameters"},
        {"a good entry and then a bad one", Body(id, {kMove, 1, kAtk, 0x80}), "dropped animation parameters"},
    };
    Animator& copy = AnimatorOf(id);
    for (const Case& c : cases) {
        // Exactly one new line is expected for each case. Contains searches the whole log and
        // several cases share a text, so it is this count that ties a line to the current case.
        const int before = m_log.Count(LogType::Error);
        SendParameters(*m_first, c.body);
        Frames(1);
        EXPECT_EQ(m_log.Count(LogType::Error), before + 1) << c.what << ": one line";
        EXPECT_TRUE(m_log.Contains(c.line)) << c.what;
        // All cases share one copy, and the parameters must still have their defaults after each,
        // so a value let through by one case would also fail the cases after it.
        EXPECT_FALSE(copy.GetBool("move")) << c.what;
        EXPECT_EQ(copy.GetInteger("atk"), 0) << c.what;
        EXPECT_EQ(copy.GetFloat("jump"), 0.0f) << c.what;
        EXPECT_TRUE(copy.IsName("idle")) << c.what;
        EXPECT_TRUE(Sent(*m_second).empty()) << c.what << ": passed on";
    }

    // The connection still works.
    SendParameters(*m_first, Body(id, {kMove, 1}));
    Frames(1);
    EXPECT_TRUE(copy.IsName("move"));
}

} // namespace
