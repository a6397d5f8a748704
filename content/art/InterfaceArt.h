#pragma once
// The interface's pictures, for every screen: the fight's controls and HUD,
// the pause and result windows, the main menu, stage selection, loading, the
// versus lobby and rounds. Each function draws its picture by code the first
// time it is called and keeps it: later calls return the same sprite. They
// may be called from several painting threads at once (see PaintJobs.h).
//
// Sizes. A picture is drawn at the size its screen shows it, one pixel a
// canvas unit of the 1280 x 720 reference canvas; the sizes below are those.
// The sprites carry kInterfacePixelsPerUnit (100), which is what
// engine::Image::SetNativeSize reads as one canvas unit a pixel, so
// SetNativeSize() gives the size stated here, and so does ShownSize(). The
// soft full-screen pictures (the blood overlay, the menu and loading
// backgrounds) are kept at a fraction of that size and carry that
// fraction of the density: drawn stretched, they look the same, and
// SetNativeSize() and ShownSize() still give the size stated here.
// Show pictures on rectangles of their own size: a stretched rounded panel
// bends its corners and thins its edge on one side.
//
// Text. Labels, numbers and button captions are engine Text drawn over the
// pictures (DejaVu bold, white, with a dark outline of kTextOutline; gold
// figures in kTextGold). Only lettering that is a picture by nature is drawn
// in: the title logo, the result titles, the grades, "HITS", "FREE" and the
// round outcome banners.
//
// Layout. Where a picture holds places for other things (a portrait slot, a
// bar, a label), an ArtRect gives the place in canvas units from the
// picture's lower-left corner, y up, as RectTransforms measure: put the child
// under the picture's object with anchors and pivot (0, 0), anchored position
// `min` and size `size`.
//
// Pivots are at the centre unless stated. Everything is drawn on the CPU with
// content/art/paint; the whole set takes about a quarter of a second in
// Release, most of it the three full-screen pictures (PreloadInterfaceArt
// draws it all at once, behind a loading screen).

#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <memory>

namespace content::art {

// Image::SetNativeSize makes a picture of this density one canvas unit a pixel.
inline constexpr float kInterfacePixelsPerUnit = 100.0f;

// Colours for the engine Text drawn over these pictures (RGBA 0..1).
inline constexpr glm::vec4 kTextWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextGold{1.0f, 0.765f, 0.0f, 1.0f}; // #FFC300, the coin colour of rich text
inline constexpr glm::vec4 kTextOutline{0.07f, 0.06f, 0.09f, 1.0f};

// A place inside a picture, canvas units from its lower-left corner, y up.
struct ArtRect
{
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    constexpr glm::vec2 center() const { return min + size * 0.5f; }
};
// The same place in the picture mirrored left to right (`width` wide).
constexpr ArtRect MirrorRect(const ArtRect& r, float width)
{
    return {{width - r.min.x - r.size.x, r.min.y}, r.size};
}

using InterfaceSprite = std::shared_ptr<engine::Sprite>;

// The size a picture is shown at, in canvas units.
inline glm::vec2 ShownSize(const engine::Sprite& s)
{
    return s.pixelSize() * (kInterfacePixelsPerUnit / s.pixelsPerUnit);
}

// ---------------------------------------------------------------------------
// The fight's control panel.

enum class ControlButton
{
    Attack,
    Jump,
    Skill1, // the close burst: a ring of light round a bomb
    Skill2, // the dark energy wave
    Skill3, // the rising flaming strike
};
inline constexpr glm::vec2 kAttackButtonSize{180, 180};
inline constexpr glm::vec2 kSmallButtonSize{110, 110};
inline constexpr glm::vec2 kAttackIconSize{120, 120};
inline constexpr glm::vec2 kSmallIconSize{76, 76};

// The round button, without its icon: kAttackButtonSize for Attack,
// kSmallButtonSize for the others, each in its own colour.
InterfaceSprite ControlButtonBack(ControlButton button);
// The button's icon, centred on its button: kAttackIconSize for Attack,
// kSmallIconSize for the others.
InterfaceSprite ControlIcon(ControlButton button);
// The cooldown cover of a skill button ("mask"), kSmallButtonSize: a dark
// translucent disc over the whole button, drawn full; show it with a radial
// fill from the top (Image::SetRadialFill()) and the seconds label on top.
InterfaceSprite CooldownCover();

// The on-screen joystick: 220 x 220 (Joystick::radius 110) and 100 x 100
// (Joystick::knobRadius 50). They carry their own translucency: set the
// joystick's baseColor and knobColor to white.
inline constexpr glm::vec2 kJoystickBaseSize{220, 220};
inline constexpr glm::vec2 kJoystickKnobSize{100, 100};
InterfaceSprite JoystickBase();
InterfaceSprite JoystickKnob();

// The HUD's round pause button, icon included, 76 x 76.
inline constexpr glm::vec2 kPauseButtonSize{76, 76};
// The fight's pause button hangs this far below the top of the screen (its centre), under the clock.
inline constexpr float kPauseButtonFromTop = 160;
InterfaceSprite PauseButton();

// ---------------------------------------------------------------------------
// Bars, timer and combo counter.

// A fighter's bar group, 470 x 120: a panel with a portrait slot at its outer
// end and two bar places. The left group ("HeroBarManager") has its portrait
// on the left; the right group ("AIBarManager") is its mirror image, so take
// its places with MirrorRect(place, kBarGroupSize.x) and fill its bars from
// the right (fill origin 1).
inline constexpr glm::vec2 kBarGroupSize{470, 120};
// The narrowest screen that holds both bar groups, 20 in from the top corners,
// and the clock between them at full size with room to spare; a narrower one
// shrinks them into their corners (a 4:3 screen, 960 units, to 0.77).
inline constexpr float kBarGroupsFullWidth = 1240.0f;
// The portrait ("icon", FighterArt's Portrait sized to the slot) fills the
// slot's window; the labels sit over their bars' far ends (about 19 and 15
// high), the bars drawn track first, fill second.
inline constexpr ArtRect kBarGroupPortrait{{16, 16}, {88, 88}};
inline constexpr ArtRect kBarGroupHp{{124, 66}, {326, 26}}; // BarBack(Hp), BarFill(Hp) ("hp_bar"), hp_text
inline constexpr ArtRect kBarGroupMp{{124, 40}, {270, 16}}; // BarBack(Mp), BarFill(Mp) ("mp_bar"), mp_text
// Under the MP bar, a line for a name or a small label.
inline constexpr ArtRect kBarGroupCaption{{124, 12}, {326, 24}};
InterfaceSprite BarGroupFrame(bool left);

enum class BarKind
{
    Hp,
    Mp,
};
// The bar's empty track and its fill, at the sizes of kBarGroupHp and
// kBarGroupMp. The fill is red to dark red (HP) or blue (MP), shaded top to
// bottom, so it reads the same filled from either side: show it with a
// horizontal fill over the track.
InterfaceSprite BarBack(BarKind kind);
InterfaceSprite BarFill(BarKind kind);

// The shield under the match timer's digits ("textTime", about 54 high), 150
// x 100, for the top centre.
inline constexpr glm::vec2 kTimerPlateSize{150, 100};
inline constexpr ArtRect kTimerDigits{{20, 18}, {110, 70}};
InterfaceSprite TimerPlate();

// The combo counter, 280 x 110: a slanted plate with "HITS" lettered at its
// right; the number ("count", right-aligned, gold, about 72 high) goes at
// kComboCount. Its pop scales the whole plate.
inline constexpr glm::vec2 kComboPlateSize{280, 110};
inline constexpr ArtRect kComboCount{{14, 14}, {136, 82}};
InterfaceSprite ComboPlate();

// ---------------------------------------------------------------------------
// On the street and at the screen's edges.

// The health pickup: a green cross with a soft glow over a small ground
// shadow. A world sprite, 64 x 72 pixels at 100 pixels per unit (0.64 x 0.72
// world units), pivot at its bottom-centre, where it touches the street.
inline constexpr glm::vec2 kSupplyPickupPixels{64, 72};
InterfaceSprite SupplyPickup();
// The edge arrows toward an off-screen pickup, 84 x 84, pointing right or left.
inline constexpr glm::vec2 kEdgeArrowSize{84, 84};
// Where the fight shows the edge arrows (toward the oldest pickup off screen,
// and in versus toward the other player): at the screen's left and right
// edges, kEdgeArrowPlace.x in from the edge and kEdgeArrowPlace.y above the
// middle, kEdgeArrowShown canvas units large: on the right above the skill
// buttons and below the combo counter, clear of both.
inline constexpr glm::vec2 kEdgeArrowPlace{60, 58};
inline constexpr glm::vec2 kEdgeArrowShown{64, 64};
InterfaceSprite SupplyArrow(bool right);
// The versus arrow toward the other player when off screen, 84 x 84.
InterfaceSprite PlayerPointerArrow(bool right);

// The blood overlay, 1280 x 720 (stretch it over the canvas): deep red at the
// screen's edges, clear in the middle. It is drawn strong; the overlay shows
// it at a low opacity (about 0.2) in its flash. Soft: painted at a quarter size.
inline constexpr glm::vec2 kFullScreenSize{1280, 720};
InterfaceSprite BloodOverlay();

// ---------------------------------------------------------------------------
// Windows, dialogs, buttons and switches.

// A window, 600 x 460 (pause, result, round menu, lobby panels), with a
// title band across its top; the title text goes at kWindowTitle. Windows and
// dialogs keep a margin for their drop shadow: the panel's edge is 10 in from
// the sides, 8 from the top and 12 from the bottom.
inline constexpr glm::vec2 kWindowSize{600, 460};
inline constexpr ArtRect kWindowTitle{{20, 386}, {560, 64}};
InterfaceSprite WindowPanel();
// A dialog, 520 x 300 (unlock, info and countdown messages), without a band.
inline constexpr glm::vec2 kDialogSize{520, 300};
InterfaceSprite DialogPanel();

enum class ButtonStyle
{
    Primary,   // orange-gold: fight, resume, OK, single play
    Secondary, // grey: back, cancel, menu
    Danger,    // red: exit, restart
    Go,        // green: ready, next, host
};
// A wide button, 260 x 70, and a small one, 170 x 60 (dialogs, lobby
// entries). Captions are engine Text; the face stands on a lip 6 deep, so
// centre the caption 4 above the button's middle.
inline constexpr glm::vec2 kWideButtonSize{260, 70};
inline constexpr glm::vec2 kSmallWideButtonSize{170, 60};
InterfaceSprite WideButton(ButtonStyle style);
InterfaceSprite SmallButton(ButtonStyle style);
// A round close button with its cross, 64 x 64.
inline constexpr glm::vec2 kCloseButtonSize{64, 64};
InterfaceSprite CloseButton();
// A round back button with its arrow, 80 x 80.
inline constexpr glm::vec2 kBackButtonSize{80, 80};
InterfaceSprite BackButton();

// A toggle's box, 52 x 52 (on: a gold rim), and the check shown over it while on.
inline constexpr glm::vec2 kToggleSize{52, 52};
InterfaceSprite ToggleBox(bool on);
InterfaceSprite ToggleCheck();

// The sound-effects and music switches, whole round buttons with their
// signs, 88 x 88; off is grey and struck through. Pause window: sprite_on /
// sprite_off; main menu: sprite_music_on / sprite_music_off.
inline constexpr glm::vec2 kSwitchSize{88, 88};
InterfaceSprite SoundIcon(bool on);
InterfaceSprite MusicIcon(bool on);

// ---------------------------------------------------------------------------
// The result window.

// "YOU WIN" in gold or "YOU LOSE" in steel, 560 x 150 (the title takes its
// native size).
inline constexpr glm::vec2 kResultTitleSize{560, 150};
InterfaceSprite ResultTitle(bool win);
// The grade pictures, index 0 best: 0 "S" gold, 1 "A" red, 2 "B" blue, 3 "C"
// bronze, each a lettered rosette, 150 x 150. Other indexes give the nearest;
// note that the stage data keeps 4 for a stage not yet won, which should
// show no grade at all rather than GradeMark(4).
inline constexpr int kGradeCount = 4;
inline constexpr glm::vec2 kGradeSize{150, 150};
InterfaceSprite GradeMark(int grade);
// The light burst behind the grade ("score_bg"), 200 x 200.
inline constexpr glm::vec2 kGradeBackdropSize{200, 200};
InterfaceSprite GradeBackdrop();

enum class ResultLine
{
    Time,  // a clock
    Hp,    // a heart
    Combo, // a fist
    Coins, // a coin
};
// A result line's icon, 52 x 52.
inline constexpr glm::vec2 kResultIconSize{52, 52};
InterfaceSprite ResultIcon(ResultLine line);
// The strip under one result line, 400 x 60: the icon, a label, whether the
// line's goal was met ("mark"), the value ("value").
inline constexpr glm::vec2 kResultLineSize{400, 60};
inline constexpr ArtRect kResultLineIcon{{10, 4}, {52, 52}};
inline constexpr ArtRect kResultLineLabel{{74, 8}, {150, 44}};
inline constexpr ArtRect kResultLineMark{{234, 10}, {40, 40}};
inline constexpr ArtRect kResultLineValue{{280, 8}, {106, 44}};
InterfaceSprite ResultLinePlate();
// A result line's goal mark, 40 x 40: a green tick in a dark socket for a goal
// met, a dark red cross for one missed.
inline constexpr glm::vec2 kResultMarkSize{40, 40};
InterfaceSprite ResultMark(bool met);

// ---------------------------------------------------------------------------
// The main menu.

// "STREETFIGHT", the game's title, 980 x 260.
inline constexpr glm::vec2 kTitleLogoSize{980, 260};
InterfaceSprite TitleLogo();
// A street at night, blurred and dimmed behind the menus, 1280 x 720. Soft:
// kept at half size.
InterfaceSprite MenuBackground();

// ---------------------------------------------------------------------------
// Stage selection.

// A boss card, 180 x 240: the boss's portrait ("icon", with its button) goes
// in the window at kBossCardPortrait, the lock over it, and the price or free
// badge at kBossCardBadge.
inline constexpr glm::vec2 kBossCardSize{180, 240};
inline constexpr ArtRect kBossCardPortrait{{15, 75}, {150, 150}};
inline constexpr ArtRect kBossCardBadge{{20, 14}, {140, 46}};
InterfaceSprite BossCardFrame();
// The lock ("lock") over a locked boss's portrait, 150 x 150: a dark veil and a padlock.
inline constexpr glm::vec2 kLockOverlaySize{150, 150};
InterfaceSprite LockOverlay();
// The price badge ("coinbg"), 140 x 46: a coin at the left, the price
// ("coinbg/coin", gold) at kPriceBadgeText.
inline constexpr glm::vec2 kBadgeSize{140, 46};
inline constexpr ArtRect kPriceBadgeText{{50, 4}, {82, 38}};
InterfaceSprite PriceBadge();
// The "FREE" badge ("free"), 140 x 46, lettered.
InterfaceSprite FreeBadge();
// The glow round the selected card, 240 x 300, clear inside the card's
// edge: make it a child of the card on its centre, so it pulses with it.
inline constexpr glm::vec2 kSelectionGlowSize{240, 300};
InterfaceSprite SelectionGlow();
// A coin, 48 x 48.
inline constexpr glm::vec2 kCoinIconSize{48, 48};
InterfaceSprite CoinIcon();
// The coin total's plate ("Coin"), 230 x 64, a coin at its left and the
// total ("coin_text", gold) at kCoinPlateText.
inline constexpr glm::vec2 kCoinPlateSize{230, 64};
inline constexpr ArtRect kCoinPlateText{{68, 8}, {148, 48}};
InterfaceSprite CoinPlate();

// ---------------------------------------------------------------------------
// Other games.

// The panel behind the grid of other games' icons, 330 x 270 (its height
// eases between 200 and 340 with the rows; it is drawn at the middle).
inline constexpr glm::vec2 kOtherGamesPanelSize{330, 270};
InterfaceSprite OtherGamesPanel();
// A placeholder icon for another game, 60 x 60: a framed tile with a "?".
inline constexpr glm::vec2 kOtherGameIconSize{60, 60};
InterfaceSprite OtherGameIconFrame();

// ---------------------------------------------------------------------------
// Loading.

// The loading screen's backdrop, 1280 x 720. Soft: kept at half size.
InterfaceSprite LoadingBackground();
// The progress bar's frame, 820 x 44, and its fill ("processBar"), 800 x 24,
// centred in the frame; show the fill with a horizontal fill from the left.
inline constexpr glm::vec2 kLoadingBarFrameSize{820, 44};
inline constexpr glm::vec2 kLoadingBarFillSize{800, 24};
InterfaceSprite LoadingBarFrame();
InterfaceSprite LoadingBarFill();
// The strip under the loading tip, 960 x 80, a light bulb at its left and
// the tip's text at kTipPlateText.
inline constexpr glm::vec2 kTipPlateSize{960, 80};
inline constexpr ArtRect kTipPlateText{{84, 8}, {860, 64}};
InterfaceSprite TipPlate();

// ---------------------------------------------------------------------------
// The versus lobby and rounds.

// A lobby entry, 560 x 110: the player's icon at kLobbyEntryIcon (its
// backing and the portrait), the name at kLobbyEntryName, the ready button or
// the ready / not-ready marks at kLobbyEntryReady.
inline constexpr glm::vec2 kLobbyEntrySize{560, 110};
inline constexpr ArtRect kLobbyEntryIcon{{12, 10}, {90, 90}};
inline constexpr ArtRect kLobbyEntryName{{116, 30}, {240, 50}};
inline constexpr ArtRect kLobbyEntryReady{{372, 20}, {176, 70}};
InterfaceSprite LobbyEntryPlate();
// The host address field on the lobby's first panel, 440 x 56: a dark recess.
inline constexpr glm::vec2 kAddressFieldSize{440, 56};
InterfaceSprite AddressFieldPlate();
// The round backing of a player's icon, 90 x 90: the first entry's red
// (PlayerIconBgSprites[0]), the others' blue ([1]).
inline constexpr glm::vec2 kPlayerIconBackSize{90, 90};
InterfaceSprite PlayerIconBack(int slot);
// The ready mark (a green tick) and the not-ready mark (a grey hourglass), 60 x 60.
inline constexpr glm::vec2 kReadyMarkSize{60, 60};
InterfaceSprite ReadyTick();
InterfaceSprite WaitingMark();

enum class RoundMarkState
{
    None, // not played yet: an empty socket
    Won,  // a gold star
    Lost, // a dark red cross
};
// One round's mark in the rows of round results, 44 x 44.
inline constexpr glm::vec2 kRoundMarkSize{44, 44};
InterfaceSprite RoundMark(RoundMarkState state);
// The between-rounds menu's banners, "ROUND WON" / "ROUND LOST", 520 x 120.
inline constexpr glm::vec2 kRoundOutcomeSize{520, 120};
InterfaceSprite RoundOutcomeBanner(bool won);
// The lobby's status bar across the top of the screen, 1280 x 64.
inline constexpr glm::vec2 kStatusBarSize{1280, 64};
InterfaceSprite StatusBar();

// ---------------------------------------------------------------------------
// The controls editor.

// The editor's tool bar across the top of the screen, 1280 x 140, in the
// status bar's look (stretch it across wider or narrower screens).
inline constexpr glm::vec2 kToolBarSize{1280, 140};
InterfaceSprite ToolBar();
// A slider: its track, 240 x 24 (a dark recess in a gold rim), its fill,
// 228 x 12, centred in the track (show it with a horizontal fill from the
// left), and its handle, a gold knob 44 x 44.
inline constexpr glm::vec2 kSliderTrackSize{240, 24};
inline constexpr glm::vec2 kSliderFillSize{228, 12};
inline constexpr glm::vec2 kSliderKnobSize{44, 44};
InterfaceSprite SliderTrack();
InterfaceSprite SliderFill();
InterfaceSprite SliderKnob();
// The ring round the control being edited, 256 x 256 with its glow: scale
// it to the control (its ring's outer edge at kControlRingRadius).
inline constexpr glm::vec2 kControlRingSize{256, 256};
inline constexpr float kControlRingRadius = 118.0f;
InterfaceSprite ControlRing();

// Draws every picture above now, so no screen pays for its first use.
void PreloadInterfaceArt();

} // namespace content::art
