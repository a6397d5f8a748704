/*
 * Builds the JSON report of a run from the live game objects and the saved data files. BuildReport
 * opens one object and hands a single JsonWriter to the section writers in turn, so the order of
 * the calls is the order of the keys. A section whose source is absent leaves out its key, and a
 * reader of the report has to expect that. The fight, the camera and the lobby are read from
 * objects that must still exist, so the report has to be made before they are torn down; coins and
 * stages come from the files instead.
 */
#include "app/Report.h"

#include "engine/core/Engine.h"
#include "engine/data/Files.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/ui/Text.h"
#include "game/actors/ACTState.h"
#include "game/actors/Actor.h"
#include "game/actors/ActorDataBase.h"
#include "game/data/ParseNumber.h"
#include "game/data/XMLManager.h"
#include "game/diagnostics/AutoPlayer.h"
#include "game/flow/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSetting.h"
#include "game/hud/UIComboManager.h"
#include "game/hud/UISaveNotice.h"
#include "game/hud/UITimeManager.h"
#include "game/stage/MainCamera.h"
#include "game/stage/MapManager.h"
#include "game/versus/LobbyInfoPanel.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace app {
namespace {

// A small writer for one flat-or-nested JSON object, keys in insertion order.
class JsonWriter
{
public:
    // Leaves m_afterKey set, so the value that follows writes no comma. The writer checks nothing:
    // the caller must give each key one value and close what it opens. Key a, Int 1, Key b, Int 2
    // inside an object gives {"a":1,"b":2}.
    void Key(const std::string& k)
    {
        Separator();
        Quote(k);
        m_out += ':';
        m_afterKey = true;
    }
    void Int(long long v)
    {
        Separator();
        m_out += std::to_string(v);
    }
    void Number(double v)
    {
        Separator();
        // JSON has no NaN or infinity, so they become null; IntOrNull relies on this.
        if (!std::isfinite(v)) {
            m_out += "null";
            return;
        }
        char buf[64];
        // Six significant digits: 1234567 comes out as 1.23457e+06, so numbers that must stay
        // exact go through Int.
        std::snprintf(buf, sizeof buf, "%.6g", v);
        m_out += buf;
    }
    void Bool(bool v)
    {
        Separator();
        m_out += v ? "true" : "false";
    }
    void String(const std::string& s)
    {
        Separator();
        Quote(s);
    }
    void BeginObject()
    {
        Separator();
        m_out += '{';
        m_first = true;
    }
    void EndObject()
    {
        m_out += '}';
        // The closed object is itself an entry of whatever surrounds it, so the next entry there
        // needs a comma. That is why one flag does without a stack: a container is no longer empty
        // once an inner one has closed.
        m_first = false;
    }
    void BeginArray()
    {
        Separator();
        m_out += '[';
        m_first = true;
    }
    void EndArray()
    {
        m_out += ']';
        m_first = false;
    }
    const std::string& str() const { return m_out; }

private:
    void Quote(const std::string& s)
    {
        m_out += '"';
        for (char c : s) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            default:
                // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and
                // would pass for control characters without the cast. As it is, they are copied
                // unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    m_out += buf;
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
    }
    // Runs before each key, value and opening bracket, but not before a closing one. Right after a
    // key it only clears that flag; otherwise it adds a comma unless the entry is the container's
    // first.
    void Separator()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first)
            m_out += ',';
        m_first = false;
    }
    std::string m_out;
    bool m_first = true;
    bool m_afterKey = false;
};

// The fight: how the match stands, the seconds left on its clock, and every
// registered fighter.
void WriteFight(JsonWriter& w)
{
    // Without a manager both "match" and "fighters" are left out, even if fighters are registered.
    const GameManager* manager = GameManager::share();
    if (!manager)
        return;
    w.Key("match");
    w.BeginObject();
    w.Key("isGame");
    w.Bool(manager->IsGame);
    w.Key("result");
    w.String(GameResultName(manager->gameResult));
    if (const UITimeManager* timer = UITimeManager::share.Get()) {
        w.Key("timeLeft");
        w.Int(timer->time);
    }
    w.Key("currentGetCoin");
    w.Int(manager->currentGetCoin);
    w.EndObject();

    const CharacterManager* registry = CharacterManager::share.Get();
    if (!registry)
        return;
    w.Key("fighters");
    w.BeginArray();
    for (const auto& ref : registry->GetActorList()) {
        // An entry whose actor is gone is passed over, so the array can be shorter than the list.
        const Actor* a = ref.Get();
        if (!a)
            continue;
        // A fighter without data is still listed, with zeros, so 0 in "hp" alone does not mean a
        // defeat; "dead" comes from the actor itself.
        const ActorDataBase* data = a->actorData();
        w.BeginObject();
        w.Key("id");
        w.Int(a->m_Id);
        w.Key("x");
        w.Number(a->position().x);
        w.Key("y");
        w.Number(a->position().y);
        w.Key("hp");
        w.Int(data ? data->GetHP() : 0);
        w.Key("mp");
        w.Int(data ? data->GetMP() : 0);
        w.Key("startHP");
        w.Int(data ? data->GetStartHP() : 0);
        w.Key("startMP");
        w.Int(data ? data->GetStartMP() : 0);
        w.Key("dead");
        w.Bool(a->isDeath);
        w.Key("state");
        w.String(ACTStateName(a->State()));
        if (const auto* id = a->gameObject().GetComponent<engine::NetworkIdentity>();
            id && id->netId() != 0) {
            w.Key("netId");
            w.Int(id->netId());
        }
        w.EndObject();
    }
    w.EndArray();
}

// The combo counter: the running chain and the best of the match so far.
void WriteCombo(JsonWriter& w)
{
    const UIComboManager* combo = UIComboManager::share.Get();
    if (!combo)
        return;
    w.Key("combo");
    w.BeginObject();
    w.Key("current");
    w.Int(combo->GetCombo());
    w.Key("best");
    // The running chain can be ahead of maxCombo: with maxCombo 5 and a chain of 7, the best is 7.
    w.Int(std::max(combo->maxCombo, combo->GetCombo()));
    w.EndObject();
}

// The fight camera's view: its centre and half sizes in world units.
void WriteCamera(JsonWriter& w)
{
    const MainCamera* camera = MainCamera::share.Get();
    if (!camera || !camera->mCamera)
        return;
    const glm::vec2 c = camera->viewCentre();
    const glm::vec2 half = camera->viewHalfSize();
    w.Key("camera");
    w.BeginObject();
    w.Key("x");
    w.Number(c.x);
    w.Key("y");
    w.Number(c.y);
    w.Key("halfWidth");
    w.Number(half.x);
    w.Key("halfHeight");
    w.Number(half.y);
    w.EndObject();
}

// A data file as the player's save has it: the writable copy once there is
// one, else the shipped file (the report never makes a copy itself).
std::optional<XmlNodeList> SavedRecords(const std::string& name)
{
    if (engine::files::FileExists(XMLManager::WritablePath(name)))
        return XMLManager::GetXmlNodeListFromCache(name, "/Infos/Info");
    return XMLManager::GetXmlNodeList(name, "/Infos/Info");
}

// JsonWriter has no call for null, so NAN goes through Number, which writes it. Some value is
// needed in both cases because the key is already out.
void IntOrNull(JsonWriter& w, const std::optional<int>& v)
{
    if (v)
        w.Int(*v);
    else
        w.Number(NAN);
}

// The purse as saved in "Data" after the run (the last record's, as the game reads it).
void WriteCoins(JsonWriter& w)
{
    const auto records = SavedRecords("Data");
    // Without records the key is left out, while a coin that cannot be read gives null. The test
    // for empty also keeps size() - 1 below from reaching outside the list.
    if (!records || records->empty())
        return;
    w.Key("coins");
    IntOrNull(w, ParseInt((*records)[records->size() - 1].Attribute("coin")));
}

// Each stage as saved in "LevelLock": open or locked, the stored score and
// the best grade won (0 best .. 3; null while the stage has not been won).
void WriteStages(JsonWriter& w)
{
    const auto records = SavedRecords("LevelLock");
    if (!records)
        return;
    w.Key("stages");
    w.BeginArray();
    for (const auto& r : *records) {
        const auto score = ParseInt(r.Attribute("score"));
        w.BeginObject();
        w.Key("id");
        IntOrNull(w, ParseInt(r.Attribute("id")));
        w.Key("unlocked");
        w.Bool(r.Attribute("unLock") == "1");
        w.Key("score");
        IntOrNull(w, score);
        w.Key("grade");
        // Only 0 to 3 count as grades: a score of 2 gives grade 2, while a score of 7 is still
        // written as the score but gives a null grade.
        IntOrNull(w, score && *score >= 0 && *score <= 3 ? score : std::nullopt);
        w.EndObject();
    }
    w.EndArray();
}

// What the player was told about their saved game, line by line.
void WriteNotices(JsonWriter& w)
{
    const UISaveNotice* notice = UISaveNotice::share.Get();
    if (!notice)
        return;
    // The array is written even when no line was shown; a missing key means there was no notice
    // object.
    w.Key("notices");
    w.BeginArray();
    for (const std::string& line : notice->shownLines())
        w.String(line);
    w.EndArray();
}

// The built-in player's fights, when it plays.
void WriteAutoplay(JsonWriter& w)
{
    const AutoPlayer* player = engine::FindObjectOfType<AutoPlayer>();
    if (!player)
        return;
    w.Key("autoplay");
    w.BeginObject();
    w.Key("fights");
    w.Int(player->fightsStarted());
    w.Key("won");
    w.Int(player->fightsWon());
    w.EndObject();
}

// The panel the lobby shows: "main", "lobby", "serverList", or "none" (in a match).
std::string PanelName(const LobbyManager& lobby)
{
    const engine::GameObject* shown = lobby.currentPanel.Get();
    if (!shown)
        return "none";
    if (shown == lobby.mainMenuPanel.Get())
        return "main";
    if (shown == lobby.lobbyPanel.Get())
        return "lobby";
    // Any other panel ends up here, so a new one needs its own test above or it is reported as the
    // server list.
    return "serverList";
}

// Versus play: this device's side, its connection and the lobby as it stands.
void WriteVersus(JsonWriter& w)
{
    const LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    if (!lobby || !net)
        return;
    w.Key("versus");
    w.BeginObject();
    w.Key("role");
    w.String(lobby->role().empty() ? "none" : lobby->role());
    w.Key("connected");
    // On the server a single connection does not count as connected, two or more do; a client asks
    // about its own connection.
    w.Bool(net->isServerActive() ? net->connections().size() > 1 : net->isConnected());
    w.Key("lobby");
    w.String(PanelName(*lobby));
    w.Key("status");
    // A missing status line or info panel gives an empty string, so both keys are there whenever
    // "versus" is.
    w.String(lobby->statusInfo ? lobby->statusInfo->text() : std::string());
    w.Key("info");
    w.String(lobby->infoPanel ? lobby->infoPanel->shownText() : std::string());
    w.Key("slots");
    w.BeginArray();
    for (int slot = 0; slot < lobby->maxPlayers; ++slot) {
        // The cast gives null for an empty slot and for a player of another type, and both are
        // skipped. Positions in the array therefore do not match slots, so each entry carries its
        // own number: with only slot 1 taken, the first entry says 1.
        const auto* entry = dynamic_cast<const LobbyPlayer*>(lobby->slotPlayer(slot));
        if (!entry)
            continue;
        w.BeginObject();
        w.Key("slot");
        w.Int(slot);
        w.Key("name");
        w.String(entry->playerName());
        w.Key("ready");
        w.Bool(entry->readyToBegin());
        w.EndObject();
    }
    w.EndArray();
    w.Key("countdown");
    w.Int(lobby->lastCountdown());
    // The match, as this device played it: kept after the return to the lobby.
    const VersusMatchRecord& m = lobby->lastMatch;
    // Taken from the match record and not from the live slots, so it can differ from "slots"
    // above.
    w.Key("players");
    w.BeginArray();
    for (const auto& p : m.players) {
        w.BeginObject();
        w.Key("name");
        w.String(p.name);
        w.Key("ready");
        w.Bool(p.ready);
        w.EndObject();
    }
    w.EndArray();
    w.Key("heroNetIds");
    w.BeginArray();
    // An id of 0 is left out, so a lone entry does not tell which player it belongs to; mapNetId
    // below is written even when it is 0.
    for (const std::uint32_t id : {m.player1NetId, m.player2NetId})
        if (id != 0)
            w.Int(id);
    w.EndArray();
    w.Key("mapNetId");
    w.Int(m.mapNetId);
    w.Key("round");
    w.Int(m.round);
    w.Key("player1Wins");
    w.Int(m.player1Wins);
    w.Key("player2Wins");
    w.Int(m.player2Wins);
    w.Key("draws");
    w.Int(m.draws);
    w.Key("result");
    w.String(GameResultName(m.result));
    w.Key("rounds");
    w.BeginArray();
    for (const auto& r : m.rounds) {
        w.BeginObject();
        w.Key("winner");
        w.String(PVPGameWinnerName(r.winner));
        w.Key("hp1");
        w.Int(r.hp1);
        w.Key("hp2");
        w.Int(r.hp2);
        w.Key("timeLeft");
        w.Int(r.timeLeft);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// What went over the network, and the objects it shares.
void WriteNet(JsonWriter& w)
{
    const engine::NetworkManager* net = engine::NetworkManager::Get();
    // AddSystems gives each run a NetworkManager, so its presence says nothing about versus play;
    // the game mode decides.
    if (!net || GameSetting::gameMode != GameMode::MULTIPLAYER)
        return;
    // One copy, so the four counters below come from the same call.
    const engine::TransportStats stats = net->stats();
    w.Key("net");
    w.BeginObject();
    w.Key("bytesSent");
    w.Int(static_cast<long long>(stats.bytesSent));
    w.Key("bytesReceived");
    w.Int(static_cast<long long>(stats.bytesReceived));
    w.Key("packetsSent");
    w.Int(static_cast<long long>(stats.packetsSent));
    w.Key("packetsReceived");
    w.Int(static_cast<long long>(stats.packetsReceived));
    w.Key("objects");
    w.BeginArray();
    for (const engine::NetworkIdentity* id : net->spawnedObjects()) {
        w.BeginObject();
        w.Key("netId");
        w.Int(id->netId());
        w.Key("name");
        w.String(id->gameObject().name());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace

std::string BuildReport(const RunInfo& run)
{
    engine::Engine& e = engine::Engine::Current();
    JsonWriter w;
    w.BeginObject();
    w.Key("scene");
    w.Int(e.activeSceneIndex());
    w.Key("frame");
    w.Int(e.time().frameCount);
    w.Key("time");
    w.Number(e.time().time);
    w.Key("seed");
    w.Int(static_cast<long long>(run.seed));
    // Each section has to close what it opens, or the keys after it would land inside its object.
    WriteFight(w);
    w.Key("playId");
    w.Int(GameSetting::playId);
    WriteCombo(w);
    WriteCamera(w);
    WriteCoins(w);
    WriteStages(w);
    WriteNotices(w);
    WriteAutoplay(w);
    WriteVersus(w);
    WriteNet(w);
    w.EndObject();
    return w.str() + "\n";
}

// The whole text is built before the file is touched; the result and the error text are those of
// WriteTextAtomic.
bool WriteReport(const std::string& path, const RunInfo& run, std::string* error)
{
    return engine::files::WriteTextAtomic(path, BuildReport(run), error);
}

} // namespace app
