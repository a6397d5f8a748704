// The network codec: encoding and decoding each message of the versus
// catalogue as the layer frames it (envelope, ids, payload, state block),
// with the values a fight sends. Encoding reuses one writer, as the layer does.

#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkMessages.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"
#include "game/actors/ActorDataBase.h"
#include "game/hero/ACTHero.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyPlayer.h"
#include "game/versus/SyncTranform.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using engine::NetworkMessageType;
using engine::NetworkReader;
using engine::NetworkWriter;

constexpr std::uint32_t kHeroNetId = 3;
constexpr std::uint32_t kHeroAssetId = 0x5A17C0DE;
const glm::vec3 kAt{3.25f, -1.3f, 0.0f};

// A state block as a fighter's spawn and updates carry it: the transform
// sync's three values, and the fighter's HP and MP.
void WriteFighterState(NetworkWriter& w)
{
    // Each record is filled in a writer of its own, because WriteStateRecord takes the finished
    // bytes together with the record's index.
    NetworkWriter record;
    record.WritePackedUInt32(7);
    record.WriteVector3(kAt);
    record.WriteVector3({1.0f, 1.0f, 1.0f});
    record.WriteVector2({3.0f, 0.0f});
    engine::WriteStateRecord(w, 0, record.data());
    // Without this the second record would also carry the transform values of the first.
    record.Clear();
    record.WriteInt(840);
    record.WriteInt(55);
    engine::WriteStateRecord(w, 1, record.data());
}

// Takes records until ReadStateRecord returns false, so a state block has to be the last part of a
// message. The contents are not decoded further: only the byte counts are added up, and the cost
// measured is that of splitting the block into records.
float ReadState(NetworkReader& r)
{
    float sum = 0;
    engine::NetworkStateRecord rec;
    while (engine::ReadStateRecord(r, rec))
        sum += static_cast<float>(rec.bytes.size());
    return sum;
}

// Writes what the Command and ClientRpc entries have in common: the envelope with the message
// type, then the method's id and the object the call is for. The caller adds the arguments
// afterwards. ReadCallHead covers the method and object ids only, since the envelope has been read
// by then.
void Call(NetworkWriter& w, std::uint16_t type, std::uint32_t method)
{
    engine::WriteMessageHeader(w, type);
    w.WritePackedUInt32(method);
    w.WriteNetworkId(kHeroNetId);
}

// One catalogue entry. The two functions are not symmetrical: encode writes the whole message with
// its envelope, while decode is given a reader already past it. What decode returns is never
// compared with anything; it makes a result that depends on the values read, so that the compiler
// cannot drop the reads. The lambdas in the table capture nothing, which is what lets them convert
// to these plain function pointers.
struct Message
{
    const char* name;
    void (*encode)(NetworkWriter&);
    float (*decode)(NetworkReader&); // after the envelope
};

float ReadCallHead(NetworkReader& r) { return static_cast<float>(r.ReadPackedUInt32() + r.ReadNetworkId()); }

// The position in this table is the benchmark's argument, so ObjectSpawn, the seventh entry, runs
// as BM_Encode/6 and BM_Decode/6. A new entry gets both benchmarks without further changes, but
// inserting one in the middle renumbers those after it; the label still tells them apart. When an
// encoder changes its fields, its decoder must change with it.
const Message kCatalogue[] = {
    {"Command/CmdCostHP",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::Command, ActorDataBase::kCmdCostHP);
         w.WriteInt(35);
     },
     [](NetworkReader& r) { return ReadCallHead(r) + static_cast<float>(r.ReadInt()); }},
    {"Command/CmdProvidePositionToServer",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::Command, SyncTranform::kCmdProvidePositionToServer);
         w.WriteVector3(kAt);
     },
     [](NetworkReader& r) { return ReadCallHead(r) + r.ReadVector3().x; }},
    {"Command/CmdProvideVelocityToServer",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::Command, SyncTranform::kCmdProvideVelocityToServer);
         w.WriteVector2({3.0f, 0.0f});
     },
     [](NetworkReader& r) { return ReadCallHead(r) + r.ReadVector2().x; }},
    {"Command/CmdNameChanged",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::Command, LobbyPlayer::kCmdNameChanged);
         w.WriteString("Player1");
     },
     [](NetworkReader& r) { return ReadCallHead(r) + static_cast<float>(r.ReadString().size()); }},
    {"ClientRpc/RpcTakeDamage",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::ClientRpc, ACTHero::kRpcTakeDamage);
         w.WriteInt(1);
     },
     [](NetworkReader& r) { return ReadCallHead(r) + static_cast<float>(r.ReadInt()); }},
    {"ClientRpc/RpcUpdateCountdown",
     [](NetworkWriter& w) {
         Call(w, NetworkMessageType::ClientRpc, LobbyPlayer::kRpcUpdateCountdown);
         w.WriteInt(3);
     },
     [](NetworkReader& r) { return ReadCallHead(r) + static_cast<float>(r.ReadInt()); }},
    {"ObjectSpawn",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::ObjectSpawn);
         w.WritePackedUInt32(kHeroAssetId);
         w.WriteNetworkId(kHeroNetId);
         w.WriteByte(engine::NetworkSpawnFlags::Authority);
         w.WriteVector3(kAt);
         w.WriteQuaternion(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
         // Comes after all the fixed fields, because ReadState goes on until no record is left.
         WriteFighterState(w);
     },
     [](NetworkReader& r) {
         const float head = static_cast<float>(r.ReadPackedUInt32() + r.ReadNetworkId() + r.ReadByte());
         return head + r.ReadVector3().x + r.ReadQuaternion().w + ReadState(r);
     }},
    {"ObjectSpawnScene",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::ObjectSpawnScene);
         w.WritePackedUInt32(2);
         w.WriteNetworkId(kHeroNetId);
         w.WriteByte(0);
         // The same state block as in ObjectSpawn, but this message has no position or rotation
         // before it.
         WriteFighterState(w);
     },
     [](NetworkReader& r) {
         return static_cast<float>(r.ReadPackedUInt32() + r.ReadNetworkId() + r.ReadByte()) + ReadState(r);
     }},
    {"ObjectDestroy",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::ObjectDestroy);
         w.WriteNetworkId(kHeroNetId);
     },
     [](NetworkReader& r) { return static_cast<float>(r.ReadNetworkId()); }},
    {"UpdateVars",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::UpdateVars);
         w.WriteNetworkId(kHeroNetId);
         WriteFighterState(w);
     },
     [](NetworkReader& r) { return static_cast<float>(r.ReadNetworkId()) + ReadState(r); }},
    {"Ready", [](NetworkWriter& w) { engine::WriteMessageHeader(w, NetworkMessageType::Ready); },
     [](NetworkReader& r) { return static_cast<float>(r.remaining()); }},
    {"AddPlayer", [](NetworkWriter& w) { engine::WriteMessageHeader(w, NetworkMessageType::AddPlayer); },
     [](NetworkReader& r) { return static_cast<float>(r.remaining()); }},
    {"RemovePlayer",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::RemovePlayer);
         w.WriteByte(1);
     },
     [](NetworkReader& r) { return static_cast<float>(r.ReadByte()); }},
    {"Scene",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::Scene);
         w.WritePackedUInt32(3);
     },
     [](NetworkReader& r) { return static_cast<float>(r.ReadPackedUInt32()); }},
    {"AnimatorParameters",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, engine::NetworkAnimator::kParametersMessage);
         w.WriteNetworkId(kHeroNetId);
         // The key is a number times four plus a kind: 2 * 4 + 1 = 9 goes before an int, and 5 * 4
         // + 2 = 22 below goes before a float. The value written next has to be of the kind its
         // key gives.
         w.WritePackedUInt32(2 * 4 + 1); // "move", an int
         w.WriteInt(1);
         w.WritePackedUInt32(5 * 4 + 2); // a float
         w.WriteFloat(0.5f);
     },
     [](NetworkReader& r) {
         float sum = static_cast<float>(r.ReadNetworkId());
         // The kind in the key is not looked at here: the decoder counts on exactly one int
         // followed by one float, as written above.
         sum += static_cast<float>(r.ReadPackedUInt32() + r.ReadInt());
         sum += static_cast<float>(r.ReadPackedUInt32()) + r.ReadFloat();
         return sum;
     }},
    {"LobbyReadyToBegin",
     [](NetworkWriter& w) {
         engine::WriteMessageHeader(w, NetworkMessageType::LobbyReadyToBegin);
         w.WriteByte(1);
         w.WriteByte(1);
     },
     [](NetworkReader& r) { return static_cast<float>(r.ReadByte() + r.ReadByte()); }},
    {"LobbyAddPlayerFailed",
     [](NetworkWriter& w) { engine::WriteMessageHeader(w, NetworkMessageType::LobbyAddPlayerFailed); },
     [](NetworkReader& r) { return static_cast<float>(r.remaining()); }},
    {"Kicked",
     [](NetworkWriter& w) {
         // The envelope is the whole message, as with Ready, so the decoder has no field to read
         // and returns the number of bytes left. The cast gives the id the 16-bit type that
         // message headers use.
         engine::WriteMessageHeader(w, static_cast<std::uint16_t>(LobbyManager::MsgKicked));
     },
     [](NetworkReader& r) { return static_cast<float>(r.remaining()); }},
};

void BM_Encode(benchmark::State& state)
{
    const Message& m = kCatalogue[state.range(0)];
    state.SetLabel(m.name);
    NetworkWriter w;
    for (auto _ : state) {
        // Empties the writer for each pass. Otherwise the messages would pile up, and the size
        // used for the byte count below would cover all of them instead of one.
        w.Clear();
        m.encode(w);
        benchmark::DoNotOptimize(w.data().data());
    }
    // The writer still holds the last message, and each pass writes the same bytes, so one size
    // stands for all: a message of 12 bytes encoded 1,000 times counts as 12,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.size()));
}

void BM_Decode(benchmark::State& state)
{
    const Message& m = kCatalogue[state.range(0)];
    state.SetLabel(m.name);
    NetworkWriter w;
    // Encoded once, outside the timing; the loop then reads the same bytes again and again.
    m.encode(w);
    for (auto _ : state) {
        // A reader moves forward as it reads, so each pass needs a new one that starts at the
        // envelope.
        NetworkReader r(w.data());
        std::uint16_t type = 0;
        engine::ReadMessageHeader(r, type);
        // The type is added to the sum so that reading the envelope counts as used work too.
        benchmark::DoNotOptimize(m.decode(r) + static_cast<float>(type));
        // Checked after the whole message, so a decoder that no longer matches its encoder and
        // makes the reader fail shows up as an error instead of a time. SkipWithError does not
        // leave the loop by itself, hence the return.
        if (!r.ok()) {
            state.SkipWithError(r.error());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.size()));
}

// Adds one argument for each catalogue entry, 0 up to the size less one, which keeps the index in
// BM_Encode and BM_Decode within the table.
void EachMessage(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        b->Arg(static_cast<std::int64_t>(i));
}
BENCHMARK(BM_Encode)->Apply(EachMessage);
BENCHMARK(BM_Decode)->Apply(EachMessage);

} // namespace
