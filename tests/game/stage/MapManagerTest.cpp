// The stage: its picture (chosen locally, or by the host in versus play) and
// its tints, which reach the direct children only.

#include "game/stage/MapManager.h"
#include "content/art/FightArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameSetting.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::ScriptedPeer;
using engine::SpriteRenderer;

const glm::vec4 kWhite(1.0f);
const glm::vec4 kBlack(0.0f, 0.0f, 0.0f, 1.0f);

class MapManagerTest : public sftest::GameTest
{
protected:
    // The arena is up before a test makes its map, so each test decides when the map's first
    // frame, on which the picture is chosen, takes place.
    MapManagerTest() { StartArena(); }
    MapManager* MakeMap()
    {
        return engine::Instantiate(*engine::Resources::LoadTemplate("Scene/MapManager"))
            ->GetComponent<MapManager>();
    }
    // Finds a renderer by its path below the map, such as "lamp/glow" for a grandchild. Nothing is
    // checked on the way, so a path the template lacks breaks the test here instead of failing an
    // expectation.
    static SpriteRenderer* Renderer(MapManager& m, const char* path)
    {
        return m.transform().Find(path)->gameObject().GetComponent<SpriteRenderer>();
    }
};

TEST_F(MapManagerTest, EveryPieceShowsTheOnePictureChosen)
{
    MapManager* map = MakeMap();
    ASSERT_EQ(map->mapSprites.size(), 3u);
    ASSERT_EQ(map->maps.size(), 2u);
    EXPECT_EQ(map->maps[0]->sprite, nullptr) << "chosen on the first frame";
    Frames(1);
    ASSERT_NE(map->maps[0]->sprite, nullptr);
    EXPECT_EQ(map->maps[0]->sprite, map->maps[1]->sprite);
    EXPECT_EQ(map->mapIndex, 0) << "single play leaves the synchronised index alone";
    EXPECT_EQ(MapManager::share.Get(), map);
}

TEST_F(MapManagerTest, WithOnePictureEveryFightShowsIt)
{
    for (int seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        MapManager* map = MakeMap();
        // The list must be replaced before the first frame, because the choice is made there. With
        // one entry left, all eight seeds have to end on it.
        map->mapSprites = {content::art::StagePicture(2)};
        Frames(1);
        EXPECT_EQ(map->maps[0]->sprite, content::art::StagePicture(2));
        engine::Destroy(&map->gameObject());
        // Destruction is deferred, so this frame lets the old map go before the next seed makes
        // another.
        Frames(1);
    }
}

TEST_F(MapManagerTest, ATintReachesTheDirectChildrenOnlyAndGoesAfterItsTime)
{
    MapManager* map = MakeMap();
    Frames(1);
    SpriteRenderer* glow = Renderer(*map, "lamp/glow");
    const glm::vec4 glowColour = glow->color;
    map->SetBgColor(kBlack, 2.0f);
    for (const char* child : {"bg0", "bg1", "lamp"})
        EXPECT_EQ(Renderer(*map, child)->color, kBlack) << child;
    // Read before a frame has run: the tint call itself leaves the grandchild alone. The glow's
    // own following shows up only after a frame.
    EXPECT_EQ(glow->color, glowColour);
    // At 60 frames a second, 118 frames are 1.97 s, just short of the tint's 2 s. The 4 more below
    // make 2.03 s, just past it.
    Frames(118);
    EXPECT_EQ(Renderer(*map, "bg0")->color, kBlack);
    Frames(4);
    EXPECT_EQ(Renderer(*map, "bg0")->color, kWhite);
}

// The lamp's glow follows the lamp's tint part of the way: it dims with the
// street rather than float over it at full strength, and still outshines it.
TEST_F(MapManagerTest, TheLampsGlowDimsWithTheStageButStillShines)
{
    MapManager* map = MakeMap();
    Frames(1);
    SpriteRenderer* glow = Renderer(*map, "lamp/glow");
    EXPECT_EQ(glow->color, kWhite);
    for (const glm::vec4 tint : {MapManager::kDarken, kBlack, glm::vec4(1.0f, 0.25f, 0.2f, 1.0f)}) {
        map->SetBgColor(tint, 0.5f);
        Frames(1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_LE(glow->color[c], 1.0f);
            // The glow must cover at least a fifth of the way from the tint to white. A black
            // channel gives 0.2 and one of 0.25 gives 0.4, while a full channel must stay at
            // exactly 1.
            EXPECT_GE(glow->color[c], tint[c] + 0.2f * (1.0f - tint[c])) << c;
        }
        EXPECT_LT(glow->color.r + glow->color.g + glow->color.b, 2.5f) << "dimmed";
        // With the frame above this makes 32 frames, or 0.53 s, so the 0.5 s tint is over before
        // the next one starts. Overlapping tints would cut each other short.
        Frames(31);
        EXPECT_EQ(glow->color, kWhite) << "back with the stage";
    }
}

// Above and below each piece its picture goes on, mirrored about the edge, in
// the piece's tint: a view taller than the picture still shows the street.
TEST_F(MapManagerTest, ThePictureGoesOnMirroredAboveAndBelowEachPieceInItsTint)
{
    MapManager* map = MakeMap();
    // The pieces have no picture until the first frame; the second leaves the edges time to take
    // it over.
    Frames(2);
    for (const char* piece : {"bg0", "bg1"}) {
        SpriteRenderer* p = Renderer(*map, piece);
        const engine::Bounds picture = p->bounds();
        for (const char* edge : {"sky", "pavement"}) {
            SCOPED_TRACE(std::string(piece) + "/" + edge);
            SpriteRenderer* e = Renderer(*map, (std::string(piece) + "/" + edge).c_str());
            ASSERT_TRUE(e->sprite);
            // Only the texture is compared, so an edge may use a sprite object of its own.
            EXPECT_EQ(e->sprite->texture, p->sprite->texture);
            EXPECT_TRUE(e->flipY);
            const engine::Bounds b = e->bounds();
            EXPECT_NEAR(b.min.x, picture.min.x, 1e-4f);
            EXPECT_NEAR(b.max.x, picture.max.x, 1e-4f);
            if (std::string(edge) == "sky")
                EXPECT_NEAR(b.min.y, picture.max.y, 1e-4f);
            else
                EXPECT_NEAR(b.max.y, picture.min.y, 1e-4f);
            // Equal height, equal sides and a shared border, together with the vertical flip, make
            // the edge a full mirror image that meets the picture without a gap.
            EXPECT_NEAR(b.size().y, picture.size().y, 1e-4f);
        }
    }
    map->SetBgColor(kBlack, 1.0f);
    // The edges are grandchildren, which the tint call does not reach, so they need a frame to
    // take on their piece's colour.
    Frames(1);
    EXPECT_EQ(Renderer(*map, "bg0/sky")->color, kBlack);
    EXPECT_EQ(Renderer(*map, "bg1/pavement")->color, kBlack);
    Frames(60);
    EXPECT_EQ(Renderer(*map, "bg0/sky")->color, kWhite);
}

TEST_F(MapManagerTest, AShortEarlierTintEndsALongerLaterOne)
{
    MapManager* map = MakeMap();
    Frames(1);
    map->SetBgColor(kBlack, 0.8f);
    map->SetBgColor({1.0f, 0.0f, 0.0f, 1.0f}, 2.0f);
    // 51 frames are 0.85 s: past the first tint's 0.8 s but far from the second's 2 s. White here
    // means the first tint's end cleared the second's red as well.
    Frames(51);
    EXPECT_EQ(Renderer(*map, "bg1")->color, kWhite);
}

TEST_F(MapManagerTest, ATintWhileThePauseLastsUntilTheGameResumes)
{
    MapManager* map = MakeMap();
    Frames(1);
    map->SetBgColor(kBlack, 0.5f);
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of real frames, four times the tint's length, yet no game time passes. The whole
    // 0.5 s is still to run after the pause, and the 32 frames below (0.53 s) cover it.
    Frames(120);
    EXPECT_EQ(Renderer(*map, "bg0")->color, kBlack);
    engine::Time::SetTimeScale(1.0f);
    Frames(32);
    EXPECT_EQ(Renderer(*map, "bg0")->color, kWhite);
}

// Puts the game into versus mode before any map exists. The zero send interval lets changes go out
// without a wait, and registering the template lets a client build the map from the asset id in a
// spawn message.
class VersusMapTest : public MapManagerTest
{
protected:
    VersusMapTest()
    {
        GameSetting::gameMode = GameMode::MULTIPLAYER;
        net = engine::NetworkManager::Get();
        net->sendInterval = 0;
        net->RegisterSpawnable("Scene/MapManager");
    }
    engine::NetworkManager* net = nullptr;
};

TEST_F(VersusMapTest, AClientShowsTheHostsPictureWithinAFrameOfItsArrival)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    // The scripted end has to be connected first, since the transport is then moved into the
    // manager.
    ScriptedPeer host(transport->Connect());
    net->StartClient(std::move(transport));
    Frames(1);
    engine::NetworkWriter initial;
    // The initial record is the bare index, whereas the update records below put a packed 1 before
    // it.
    initial.WriteInt(2);
    host.SendSpawn(engine::NetworkAssetId("Scene/MapManager"), 5, 0, glm::vec3(0.0f),
                   {ScriptedPeer::Record::Of(0, initial)});
    Frames(1);
    MapManager* map = MapManager::share.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapIndex, 2);
    EXPECT_EQ(map->maps[0]->sprite, nullptr) << "the initial state stores the index without the hook";
    // The spawn arrived during the previous frame; this is the map's own first frame, which turns
    // the stored index into a picture.
    Frames(1);
    EXPECT_EQ(map->maps[0]->sprite, map->mapSprites[2]);
    EXPECT_EQ(map->maps[1]->sprite, map->mapSprites[2]);

    // A later change runs the hook.
    engine::NetworkWriter update;
    update.WritePackedUInt32(1);
    update.WriteInt(1);
    host.SendUpdateVars(5, {ScriptedPeer::Record::Of(0, update)});
    Frames(1);
    EXPECT_EQ(map->mapIndex, 1);
    EXPECT_EQ(map->maps[0]->sprite, map->mapSprites[1]);

    // An index beyond the pictures changes nothing shown.
    engine::NetworkWriter bad;
    bad.WritePackedUInt32(1);
    // The template has three pictures, so 40 is out of range. Only the picture shown is checked,
    // not the index kept.
    bad.WriteInt(40);
    host.SendUpdateVars(5, {ScriptedPeer::Record::Of(0, bad)});
    Frames(2);
    EXPECT_EQ(map->maps[0]->sprite, map->mapSprites[1]);
}

TEST_F(VersusMapTest, TheHostChoosesAndTheChoiceGoesToTheClient)
{
    auto transport = std::make_unique<engine::MemoryTransport>();
    ScriptedPeer client(transport->Connect());
    net->StartHost(std::move(transport));
    Frames(1);
    client.SendReady();
    Frames(1);
    // Drops the messages of the handshake, so that the later read holds only what follows from the
    // map.
    client.Receive();

    engine::Random::InitState(3);
    MapManager* map = MakeMap();
    // The spawn has to come before the map's first frame. It then carries the index still at 0,
    // and the choice made afterwards must travel as an update.
    ASSERT_TRUE(net->Spawn(map->gameObject()));
    Frames(2);
    ASSERT_NE(map->mapIndex, 0) << "this seed's choice differs from the index the spawn carried";
    ASSERT_NE(map->maps[0]->sprite, nullptr);
    EXPECT_EQ(map->maps[0]->sprite, map->mapSprites[static_cast<std::size_t>(map->mapIndex)]);

    // The client heard the spawn and then the index in an update record.
    int spawnIndex = -1, updated = -1;
    for (const auto& m : client.Receive()) {
        if (auto s = m.spawn(); s && !s->records.empty())
            spawnIndex = engine::NetworkReader(s->records[0].bytes).ReadInt();
        if (auto u = m.update(); u && !u->records.empty()) {
            engine::NetworkReader r(u->records[0].bytes);
            // The leading value must be read even apart from the check, because the index lies
            // behind it in the same bytes.
            EXPECT_EQ(r.ReadPackedUInt32(), 1u);
            updated = r.ReadInt();
        }
    }
    EXPECT_EQ(spawnIndex, 0);
    EXPECT_EQ(updated, map->mapIndex);
}

} // namespace
