// The versus lobby (build index 4): the night street behind the lobby's own
// screens. Those (the status bar, the Host / Join panel, the panel of player
// entries, the message and countdown windows, the empty match list) live on
// the lobby manager's object, which outlives the scene: after a match the
// lobby scene comes back to the same manager, so it is built only once.

#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/Scenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"
#include "game/versus/EventSystemChecker.h"
#include "game/versus/LobbyCountdownPanel.h"
#include "game/versus/LobbyInfoPanel.h"
#include "game/versus/LobbyMainMenu.h"
#include "game/versus/LobbyManager.h"
#include "game/versus/LobbyPlayerList.h"
#include "game/versus/LobbyServerList.h"
#include "game/versus/LobbyTopPanel.h"
#include "game/versus/MyDiscovery.h"
#include "game/versus/VersusSettings.h"

namespace content {
namespace {

using namespace engine;
using namespace content::menu;
using glm::vec2;

// The lobby's screens draw above the scene's backdrop.
constexpr int kLobbySortOrder = 5;
// The middle of a 1280 by 720 layout, measured like kPanelAt from the bottom-left corner, because
// Panel anchors its windows at {0, 0}.
constexpr vec2 kScreenCentre{640, 360};
constexpr vec2 kPanelAt{640, 330};
constexpr glm::vec4 kHintColour{0.78f, 0.82f, 0.92f, 1};
constexpr glm::vec4 kVeil{0.02f, 0.02f, 0.05f, 0.6f};

// `at` runs from the parent's bottom-left corner to the window's centre. Pic leaves its picture
// out of raycasts, so the flag has to be turned back on here; without it a tap on the window's
// empty face would go on to whatever lies behind.
GameObject& Panel(GameObject& parent, const char* name, const art::InterfaceSprite& sprite, vec2 at)
{
    GameObject& panel = Pic(parent, name, sprite, {0, 0}, at)->gameObject();
    panel.GetComponent<Image>()->raycastTarget = true; // taps stop at a window
    return panel;
}

void BuildTopPanel(GameObject& root, LobbyManager& lobby)
{
    using namespace art;
    // Across the top of every screen shape; its labels keep to the screen's edges.
    GameObject& top = Pic(root, "TopPanel", StatusBar(), {0.5f, 1}, {0, 0})->gameObject();
    // Pic has pinned the bar to one point at the picture's own width. Spreading the anchors along
    // the top edge ties the width to the parent instead: a sizeDelta of 0 in x adds nothing to
    // that span, and the pivot on the top edge lets the bar hang flush from it at position 0.
    RectTransform& bar = *top.GetComponent<RectTransform>();
    bar.SetAnchors({0, 1}, {1, 1});
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, kStatusBarSize.y};
    bar.SetAnchoredPosition({0, 0});
    lobby.topPanel = top.AddComponent<LobbyTopPanel>();
    // The button and the status label hang from the bar's left end, the host label from its right
    // end, so they follow the edges as the bar widens. The button covers 22 to 78 (50 ± 28) and
    // the status text starts at 100 (230 - 130), which keeps them apart; the host text ends 20
    // short of the right edge (-180 + 160).
    Button* back = IconButton(top, "backButton", BackButton(), {0, 0.5f}, {50, 2});
    back->GetComponent<RectTransform>()->SetSize({56, 56});
    back->onClick.Add(&lobby, &LobbyManager::GoBackButton);
    lobby.backButton = back;
    lobby.statusInfo =
        Label(top, "statusInfo", "Offline", {0, 0.5f}, {230, 2}, {260, 40}, 24, TextAnchor::MiddleLeft);
    lobby.hostInfo = Label(top, "hostInfo", "None", {1, 0.5f}, {-180, 2}, {320, 40}, 24,
                           TextAnchor::MiddleRight, art::kTextGold);
}

// The box takes the taps and carries the InputField; the two labels inside it are no raycast
// targets, so a tap on the text still reaches the box. Both labels use the same inset rectangle,
// 20 in from each side and 4 from top and bottom, so the hint stands where the typed address will.
InputField* AddressField(GameObject& panel, vec2 at)
{
    using namespace art;
    Image* box = Pic(panel, "ipInput", AddressFieldPlate(), {0, 0}, at);
    box->raycastTarget = true;
    Text* text = Label(box->gameObject(), "Text", "", {0.5f, 0.5f}, {0, 0}, kAddressFieldSize - vec2{40, 8},
                       26, TextAnchor::MiddleLeft);
    Text* hint = Label(box->gameObject(), "Placeholder", "Host address", {0.5f, 0.5f}, {0, 0},
                       kAddressFieldSize - vec2{40, 8}, 24, TextAnchor::MiddleLeft, {0.55f, 0.58f, 0.66f, 1});
    auto* field = box->gameObject().AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->characterLimit = 15; // a dotted IPv4 address
    return field;
}

// The menu component leaves here without its lobbyPanel and lobbyServerList, since those windows
// do not exist yet: BuildLobbyManager and BuildServerList fill them in afterwards.
GameObject& BuildMainPanel(GameObject& root, LobbyManager& lobby)
{
    using namespace art;
    GameObject& panel = Panel(root, "MainPanel", WindowPanel(), kPanelAt);
    LabelIn(panel, "title", "VERSUS", kWindowTitle, 38);
    auto* menu = panel.AddComponent<LobbyMainMenu>();
    menu->lobbyManager = &lobby;
    // CaptionButton has already put the click sound on onClick; the menu's handler is added beside
    // it and does not replace it.
    CaptionButton(panel, "btn_host", WideButton(ButtonStyle::Primary), "HOST", {0, 0}, {300, 312})
        ->onClick.Add(menu, &LobbyMainMenu::OnClickHost);
    CaptionButton(panel, "btn_join", WideButton(ButtonStyle::Go), "JOIN", {0, 0}, {300, 228})
        ->onClick.Add(menu, &LobbyMainMenu::OnClickJoin);
    menu->ipInput = AddressField(panel, {300, 148});
    Label(panel, "hint", "Leave empty to find a host on this network", {0, 0}, {300, 104}, {540, 30}, 18,
          TextAnchor::MiddleCenter, kHintColour);
    CaptionButton(panel, "btn_back", SmallButton(ButtonStyle::Secondary), "BACK", {0, 0}, {300, 48}, 24)
        ->onClick.Add(menu, &LobbyMainMenu::OnClickBack);
    return panel;
}

GameObject& BuildLobbyPanel(GameObject& root, LobbyManager& lobby)
{
    using namespace art;
    // Left of the middle, unlike the other windows at kPanelAt, which leaves the right side free
    // for the countdown window at {960, 330}.
    GameObject& panel = Panel(root, "LobbyPanel", WindowPanel(), {350, 330});
    LabelIn(panel, "title", "VERSUS LOBBY", kWindowTitle, 36);
    auto* list = panel.AddComponent<LobbyPlayerList>();
    GameObject* content = GameObject::New("PlayerList", &panel.transform());
    // Stretched over the panel, so the slots' offsets count from the panel's own bottom-left
    // corner, like those of its other children.
    content->AddComponent<RectTransform>()->Stretch();
    list->playerListContentTransform = content;
    // The list's order is the slots' order: index 0 is the upper one at 300, index 1 the one 120
    // below it. The icon backs and portraits set next also hold two entries, so a change to the
    // number of slots concerns them too.
    for (const vec2 at : {vec2{300, 300}, vec2{300, 180}}) {
        GameObject* slot = GameObject::New("PlayerPos", &content->transform());
        Place(*slot, {0, 0}, at, kLobbyEntrySize);
        list->PlayerPos.emplace_back(slot);
    }
    list->PlayerIconBgSprites = {PlayerIconBack(0), PlayerIconBack(1)};
    // Both sides fight as the hero in versus, as gamePlayerTemplate says, so the two portraits are
    // the same and the backs tell the players apart.
    list->PlayerIconSprites = {Portrait(FighterLook::Hero), Portrait(FighterLook::Hero)};
    Text* warning = Label(panel, "warning", "Both players press READY to start", {0, 0}, {300, 72}, {540, 40},
                          20, TextAnchor::MiddleCenter, kHintColour);
    list->warningDirectPlayServer = &warning->gameObject();
    // One player a device: the row that would add another stays hidden.
    GameObject* addRow = GameObject::New("addButtonRow", &panel.transform());
    // The list and the manager both get this same object, so either of them switching it on would
    // show the row.
    addRow->SetActive(false);
    list->addButtonRow = addRow;
    lobby.addPlayerButton = addRow;
    return panel;
}

// Built after the main panel and at the same place, so it covers that panel when it is shown. It
// starts hidden, and the menu reaches it through lobbyServerList.
void BuildServerList(GameObject& root, LobbyManager& lobby, LobbyMainMenu& menu)
{
    using namespace art;
    GameObject& panel = Panel(root, "ServerListPanel", WindowPanel(), kPanelAt);
    LabelIn(panel, "title", "MATCHES", kWindowTitle, 36);
    auto* list = panel.AddComponent<LobbyServerList>();
    list->lobbyManager = &lobby;
    GameObject* rows = GameObject::New("serverListRect", &panel.transform());
    list->serverListRect = &Place(*rows, {0, 0}, {300, 220}, {540, 300});
    // Centred on the same point as the rows' area, which spans 70 to 370 from the panel's bottom
    // (220 ± 150), so the message stands in the middle of the empty list.
    Text* none = Label(panel, "noServerFound", "No match found", {0, 0}, {300, 220}, {540, 40}, 24);
    list->noServerFound = &none->gameObject();
    panel.SetActive(false);
    menu.lobbyServerList = list;
}

// The message window sits on a veil that dims the lobby and takes the taps
// meant for what is behind it.
void BuildInfoPanel(GameObject& root, LobbyManager& lobby)
{
    using namespace art;
    GameObject* layer = GameObject::New("InfoPanel", &root.transform());
    layer->AddComponent<RectTransform>()->Stretch();
    auto* veil = layer->AddComponent<Image>();
    veil->SetColor(kVeil);
    veil->raycastTarget = true;
    GameObject& panel = Panel(*layer, "window", DialogPanel(), kScreenCentre);
    // Replaces the corner-based position given above with one from the layer's middle. The layer
    // covers the real screen, not the 16:9 frame, so a distance from its corner would be off
    // centre on other shapes.
    Place(panel, {0.5f, 0.5f}, {0, 0}, kDialogSize);
    // The component sits on the layer, not on the window, and the layer is what gets switched off:
    // the veil goes away together with the message.
    auto* info = layer->AddComponent<LobbyInfoPanel>();
    info->infoText = Label(panel, "infoText", "", {0.5f, 0.5f}, {0, 50}, {460, 120}, 30);
    info->infoText->wrap = true;
    Button* button = CaptionButton(panel, "singleButton", SmallButton(ButtonStyle::Secondary), "Close",
                                   {0.5f, 0}, {0, 70}, 26);
    info->singleButton = button;
    // CaptionButton returns the button alone, so its caption is found by the child name "Text"
    // that CaptionButton gives it; the two names must stay in step.
    info->buttonText = button->gameObject().transform().Find("Text")->gameObject().GetComponent<Text>();
    layer->SetActive(false);
    lobby.infoPanel = info;
}

void BuildCountdownPanel(GameObject& root, LobbyManager& lobby)
{
    using namespace art;
    GameObject& panel = Panel(root, "CountdownPanel", DialogPanel(), {960, 330});
    auto* countdown = panel.AddComponent<LobbyCountdownPanel>();
    countdown->UIText = Label(panel, "UIText", "", {0.5f, 0.5f}, {0, 0}, {480, 60}, 34);
    panel.SetActive(false);
    lobby.countdownPanel = countdown;
}

// The manager with its screens, on one object that outlives the scene.
LobbyManager& BuildLobbyManager()
{
    GameObject* root = GameObject::New("LobbyManager");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortOrder = kLobbySortOrder;
    auto* lobby = root->AddComponent<LobbyManager>();
    lobby->lobbyPlayerTemplate = "Lobby/LobbyPlayer";
    lobby->gamePlayerTemplate = "Role/Hero";
    // The cast keeps the low 16 bits, so the setting has to stay within 0 to 65535: 65537 would
    // become port 1.
    lobby->networkPort = static_cast<std::uint16_t>(VersusSettings::gamePort);

    auto* discovery = root->AddComponent<MyDiscovery>();
    discovery->broadcastPort = static_cast<std::uint16_t>(VersusSettings::discoveryPort);
    discovery->broadcastAddress = VersusSettings::discoveryAddress;
    // Taken from the same setting as the manager's networkPort: the port discovery knows for
    // matches must be the one the manager uses. The broadcasts have a port of their own.
    discovery->gamePort = static_cast<std::uint16_t>(VersusSettings::gamePort);

    BuildTopPanel(*root, *lobby);
    // The windows are laid out on a 16:9 screen: they keep to its middle on a
    // wider one and shrink with it on a narrower one.
    GameObject* screens = GameObject::New("Screens", &root->transform());
    // A frame of fixed size, so that corner-based places such as kPanelAt count from its corner
    // and not from the screen's. With a frame 1280 wide on a canvas of 1600, the corner is at 160
    // and x = 640 lands on 800, the middle.
    Place(*screens, {0.5f, 0.5f}, {0, 0}, art::kFullScreenSize);
    screens->AddComponent<NarrowScreenFit>()->fullWidth = art::kFullScreenSize.x;
    GameObject& main = BuildMainPanel(*screens, *lobby);
    lobby->mainMenuPanel = &main;
    GameObject& players = BuildLobbyPanel(*screens, *lobby);
    // The main panel is left active, so it is the first window the player sees.
    players.SetActive(false);
    lobby->lobbyPanel = &players;
    main.GetComponent<LobbyMainMenu>()->lobbyPanel = &players;
    BuildServerList(*screens, *lobby, *main.GetComponent<LobbyMainMenu>());
    BuildCountdownPanel(*screens, *lobby);
    // Under the root and after the other screens, so that the veil lies over the top bar as well
    // as the windows.
    BuildInfoPanel(*root, *lobby);
    return *lobby;
}

} // namespace

// The event system checker, backdrop and music are made anew on each visit, while the manager is
// made when none is alive and otherwise told that it is back.
void BuildLobbyScene()
{
    GameObject::New("EventSystemChecker")->AddComponent<EventSystemChecker>();
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    FullScreen(*canvas, "background", art::MenuBackground());

    LobbyManager* lobby = LobbyManager::s_Singleton.Get();
    if (lobby)
        lobby->BackInLobbyScene();
    else
        lobby = &BuildLobbyManager();
    AudioSource* music = AddMenuMusic();
    // Outside the branch on purpose: the music object belongs to the scene, so a manager that
    // returns from a match needs the new source in place of the one it held before.
    lobby->myBGMAudioSource = music;
}

} // namespace content
