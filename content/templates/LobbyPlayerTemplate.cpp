// "Lobby/LobbyPlayer": one player's entry in the versus lobby, a plate with
// the player's icon on its round backing, the name, and at the right the
// ready button, the waiting button, or the ready and not-ready marks; a small
// remove button sits on the plate's corner. The list puts it in a position
// slot and gives the icon its side's look.

#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/versus/LobbyPlayer.h"

namespace content {
namespace {

using namespace engine;
using namespace content::menu;
using glm::vec2;

constexpr const char* kLobbyPlayerPath = "Lobby/LobbyPlayer";
constexpr glm::vec4 kReadyGreen{0.5f, 0.95f, 0.55f, 1.0f};
constexpr glm::vec4 kWaitingGrey{0.78f, 0.8f, 0.86f, 1.0f};

// A mark and its word, side by side in the ready place.
GameObject* Mark(GameObject& entry, const char* name, const art::InterfaceSprite& sprite, const char* word,
                 float fontSize, glm::vec4 color)
{
    const art::ArtRect r = art::kLobbyEntryReady;
    GameObject* go = GameObject::New(name, &entry.transform());
    Place(*go, {0, 0}, r.center(), r.size);
    Pic(*go, "mark", sprite, {0, 0.5f}, {36, 0});
    Label(*go, "word", word, {0, 0.5f}, {120, 0}, {112, 40}, fontSize, TextAnchor::MiddleLeft, color);
    return go;
}

GameObject* BuildLobbyPlayer()
{
    using namespace art;
    GameObject* root = GameObject::New("LobbyPlayer");
    auto* plate = root->AddComponent<Image>();
    plate->sprite = LobbyEntryPlate();
    plate->raycastTarget = false;
    Place(*root, {0.5f, 0.5f}, {0, 0}, kLobbyEntrySize);
    root->AddComponent<NetworkIdentity>()->SetAssetId(NetworkAssetId(kLobbyPlayerPath));
    auto* entry = root->AddComponent<LobbyPlayer>();

    Image* back = PicIn(*root, "playerIconBg", PlayerIconBack(0), kLobbyEntryIcon);
    Image* icon = Pic(back->gameObject(), "playerIcon", Portrait(FighterLook::Hero), {0.5f, 0.5f}, {0, 0});
    icon->rectTransform().SetSize({70, 70});
    entry->playerIconBg = back;
    entry->playerIcon = icon;
    entry->playerIconObj = &icon->gameObject();
    entry->nameText = LabelIn(*root, "playerName", "", kLobbyEntryName, 28, TextAnchor::MiddleLeft);

    const ArtRect r = kLobbyEntryReady;
    entry->readyButton =
        CaptionButton(*root, "readyButton", SmallButton(ButtonStyle::Go), "READY", {0, 0}, r.center(), 26);
    Button* waiting = CaptionButton(*root, "waitingPlayerButton", SmallButton(ButtonStyle::Secondary),
                                    "WAITING", {0, 0}, r.center(), 22);
    waiting->SetInteractable(false);
    waiting->gameObject().SetActive(false);
    entry->waitingPlayerButton = waiting;
    entry->readyImageObj = Mark(*root, "readyImage", ReadyTick(), "READY", 24, kReadyGreen);
    entry->notReadyImageObj = Mark(*root, "notReadyImage", WaitingMark(), "WAITING", 20, kWaitingGrey);

    Button* remove = IconButton(*root, "removePlayerButton", CloseButton(), {1, 1}, {-14, -14});
    remove->GetComponent<RectTransform>()->SetSize({40, 40});
    remove->onClick.Add(entry, &LobbyPlayer::OnRemovePlayerClick);
    entry->removePlayerButton = remove;
    return root;
}

} // namespace

void RegisterLobbyTemplates()
{
    Resources::RegisterTemplate(kLobbyPlayerPath, [] { return BuildLobbyPlayer(); });
}

} // namespace content
