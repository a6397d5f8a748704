// Prints a hash of every picture the game paints, one line each ("name
// width x height hash"), so that a change to the painting code can be checked
// pixel for pixel: run it before and after and compare the two lists.
//
//   build/bin/sf_picture_hashes > after.txt && diff before.txt after.txt
//
// The last line counts the textures hashed against those made in the
// process, so a picture left out of the list below shows up as a gap.

#include "content/art/FightArt.h"
#include "content/art/FighterArt.h"
#include "content/art/InterfaceArt.h"
#include "content/art/NoticeArt.h"
#include "content/art/ShowcaseArt.h"
#include "content/art/bosses/BossArt.h"
#include "content/art/fighters/FigureBuild.h"
#include "content/art/fighters/FigureSprites.h"
#include "content/art/hero/HeroEffects.h"
#include "content/art/paint/ProofSheet.h"
#include "engine/render/Sprite.h"

#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using namespace content::art;

// FNV-1a in 64 bits: each byte is XORed in before the multiplication, so the order of the bytes
// counts as well as their values. The product wraps around, which is well defined for unsigned
// numbers. Changing either constant or the order of the two steps changes every line and makes
// lists saved earlier useless for comparison.
std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3ULL;
    return h;
}

// Prints a line as soon as a picture is added, and remembers texture ids so that a texture reached
// by several routes is printed and counted once.
class Hashes
{
public:
    // The label is the caller's word followed by the texture's own name, which helps tell apart
    // pictures added under the same word.
    void Add(const std::string& what, const SpritePtr& sprite)
    {
        // A missing picture prints nothing and is not counted, so in a comparison it shows as a
        // line that has gone.
        if (!sprite || !sprite->texture)
            return;
        const engine::Texture& t = *sprite->texture;
        // insert reports false for an id already in the set. The first label to reach a texture is
        // therefore the one printed, and changing the order of the calls can change the labels.
        if (!m_seen.insert(t.id()).second)
            return;
        // Reading the pixels is what makes a lazily drawn sprite paint itself, so the painting
        // code runs here at the latest. The hash covers the whole texture, whatever part of it the
        // sprite shows.
        const auto& px = t.pixels();
        std::printf("%-40s %5d x %-5d %016" PRIx64 "\n", (what + " " + t.name()).c_str(), t.width(),
                    t.height(), Fnv1a(px.data(), px.size()));
    }
    // Numbers the frames by their place in the list, as "name/0", "name/1". A skipped frame, null
    // or already seen, still uses up its number, so the others keep theirs.
    void Add(const std::string& what, const std::vector<SpritePtr>& sprites)
    {
        for (std::size_t i = 0; i < sprites.size(); ++i)
            Add(what + "/" + std::to_string(i), sprites[i]);
    }
    // A bare bitmap has no texture id, so it is printed on every call and left out of count().
    void Add(const std::string& what, const Bitmap& b)
    {
        const auto px = b.bytes();
        std::printf("%-40s %5d x %-5d %016" PRIx64 "\n", what.c_str(), b.width(), b.height(),
                    Fnv1a(px.data(), px.size()));
    }
    // Distinct textures only, which is what makes the number comparable with the ids handed out by
    // the engine.
    std::size_t count() const { return m_seen.size(); }

private:
    std::set<std::uint64_t> m_seen;
};

// The order of the calls is the order of the printed lines. Moving one shows up as a difference
// between two lists although no pixel has changed, so new pictures are best added without
// reordering the rest.
void InterfacePictures(Hashes& h)
{
    // The enum values are written out by hand here and in the loops below; a value added to one of
    // these enums is hashed only once it is listed.
    for (const ControlButton b : {ControlButton::Attack, ControlButton::Jump, ControlButton::Skill1,
                                  ControlButton::Skill2, ControlButton::Skill3}) {
        h.Add("ControlButtonBack", ControlButtonBack(b));
        h.Add("ControlIcon", ControlIcon(b));
    }
    h.Add("CooldownCover", CooldownCover());
    h.Add("JoystickBase", JoystickBase());
    h.Add("JoystickKnob", JoystickKnob());
    h.Add("PauseButton", PauseButton());
    for (const bool side : {true, false}) {
        h.Add("BarGroupFrame", BarGroupFrame(side));
        h.Add("SupplyArrow", SupplyArrow(side));
        h.Add("PlayerPointerArrow", PlayerPointerArrow(side));
        h.Add("ToggleBox", ToggleBox(side));
        h.Add("SoundIcon", SoundIcon(side));
        h.Add("MusicIcon", MusicIcon(side));
        h.Add("ResultTitle", ResultTitle(side));
        h.Add("RoundOutcomeBanner", RoundOutcomeBanner(side));
        // This one takes a number instead of a flag, so true asks for picture 0 and false for
        // picture 1.
        h.Add("PlayerIconBack", PlayerIconBack(side ? 0 : 1));
    }
    for (const BarKind k : {BarKind::Hp, BarKind::Mp}) {
        h.Add("BarBack", BarBack(k));
        h.Add("BarFill", BarFill(k));
    }
    h.Add("TimerPlate", TimerPlate());
    h.Add("ComboPlate", ComboPlate());
    h.Add("SupplyPickup", SupplyPickup());
    h.Add("BloodOverlay", BloodOverlay());
    h.Add("WindowPanel", WindowPanel());
    h.Add("DialogPanel", DialogPanel());
    for (const ButtonStyle s :
         {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Danger, ButtonStyle::Go}) {
        h.Add("WideButton", WideButton(s));
        h.Add("SmallButton", SmallButton(s));
    }
    h.Add("CloseButton", CloseButton());
    h.Add("BackButton", BackButton());
    h.Add("ToggleCheck", ToggleCheck());
    for (int g = 0; g < kGradeCount; ++g)
        h.Add("GradeMark", GradeMark(g));
    h.Add("GradeBackdrop", GradeBackdrop());
    for (const ResultLine l : {ResultLine::Time, ResultLine::Hp, ResultLine::Combo, ResultLine::Coins})
        h.Add("ResultIcon", ResultIcon(l));
    h.Add("ResultLinePlate", ResultLinePlate());
    h.Add("ResultMark", ResultMark(true));
    h.Add("ResultMark", ResultMark(false));
    h.Add("TitleLogo", TitleLogo());
    h.Add("MenuBackground", MenuBackground());
    h.Add("BossCardFrame", BossCardFrame());
    h.Add("LockOverlay", LockOverlay());
    h.Add("PriceBadge", PriceBadge());
    h.Add("FreeBadge", FreeBadge());
    h.Add("SelectionGlow", SelectionGlow());
    h.Add("CoinIcon", CoinIcon());
    h.Add("CoinPlate", CoinPlate());
    h.Add("OtherGamesPanel", OtherGamesPanel());
    h.Add("OtherGameIconFrame", OtherGameIconFrame());
    h.Add("LoadingBackground", LoadingBackground());
    h.Add("LoadingBarFrame", LoadingBarFrame());
    h.Add("LoadingBarFill", LoadingBarFill());
    h.Add("TipPlate", TipPlate());
    h.Add("LobbyEntryPlate", LobbyEntryPlate());
    h.Add("AddressFieldPlate", AddressFieldPlate());
    h.Add("ReadyTick", ReadyTick());
    h.Add("WaitingMark", WaitingMark());
    for (const RoundMarkState s : {RoundMarkState::None, RoundMarkState::Won, RoundMarkState::Lost})
        h.Add("RoundMark", RoundMark(s));
    h.Add("StatusBar", StatusBar());
    h.Add("ToolBar", ToolBar());
    h.Add("SliderTrack", SliderTrack());
    h.Add("SliderFill", SliderFill());
    h.Add("SliderKnob", SliderKnob());
    h.Add("ControlRing", ControlRing());
    h.Add("NoticeStrip", NoticeStrip());
}

void FightPictures(Hashes& h)
{
    // The returned sprite is a temporary that lasts until the end of the statement. This loop
    // therefore holds no stage picture while the next one is painted.
    for (int i = 0; i < kStagePictureCount; ++i)
        h.Add("StagePicture", StagePicture(i));
    for (const bool top : {true, false}) {
        // Each half is two pictures, the soft body and the sharp edge, and both have to be added
        // for the painting of the seam to be covered.
        h.Add("FaderPanel", FaderPanel(top).body);
        h.Add("FaderPanelEdge", FaderPanel(top).edge);
    }
    h.Add("FightBanner", FightBanner());
    h.Add("RoundBanner", RoundBanner());
    for (int i = 0; i < 3; ++i)
        h.Add("RoundNumber", RoundNumber(i));
    // Lists of frames go through the overload that numbers them, so each frame gets a line of its
    // own.
    h.Add("HitSparkFrames", HitSparkFrames(true));
    h.Add("HitSparkFrames", HitSparkFrames(false));
    h.Add("MysticBoltFrames", MysticBoltFrames());
    h.Add("CastGlow", CastGlow());
    h.Add("ImpactRing", ImpactRing(ImpactKind::Dust));
    h.Add("ImpactRing", ImpactRing(ImpactKind::Gold));
    h.Add("SlashArc", SlashArc());
    h.Add("SpeedLines", SpeedLines());
    h.Add("SkillRing", SkillRing());
    h.Add("SkillBomb", SkillBomb());
    h.Add("DarkOrb", DarkOrb());
    h.Add("DarkWave", DarkWave());
    h.Add("FlameColumnFrames", FlameColumnFrames());
    h.Add("GroundShadow", GroundShadow());
    // Every look contributes its portrait and then the separate parts of its figure. Parts drawn
    // from one shared texture come out as a single line.
    for (const FighterLook look : kAllLooks) {
        h.Add("Portrait", Portrait(look));
        const FigureSprites& parts = FigureSpritesOf(look);
        for (const SpritePtr& p : parts.parts)
            h.Add("Figure", p);
    }
}

void ShowcasePictures(Hashes& h)
{
    // Held in a local so that the whole set stays alive while its members are added one by one.
    const content::ShowcaseArt a = content::MakeShowcaseArt();
    for (const SpritePtr& s :
         {a.sky,      a.skyline,  a.buildings, a.pavement, a.road,     a.kerb,     a.crate,
          a.hydrant,  a.shadow,   a.head,      a.torso,    a.upperArm, a.lowerArm, a.fist,
          a.upperLeg, a.lowerLeg, a.foot,      a.panel,    a.disc,     a.ring})
        h.Add("Showcase", s);
    // The sign is a list of frames, so it cannot join the single sprites above and gets numbered
    // labels instead.
    h.Add("Showcase/sign", a.signFrames);
}

} // namespace

// The count is only right if the probe texture is made after all the pictures have been asked for.
int main()
{
    Hashes h;
    InterfacePictures(h);
    FightPictures(h);
    ShowcasePictures(h);
    // Goes through the bitmap overload: it adds a line to the list but nothing to the count of
    // textures.
    h.Add("ProofSheet", DrawProofSheet());
    // Texture ids count up from 1: the next one tells how many were made.
    const engine::Texture probe(1, 1, std::vector<std::uint8_t>(4, 0));
    // The probe takes an id itself, hence the minus one: if it gets 201, then 200 textures were
    // made before it.
    std::printf("textures hashed %zu of %" PRIu64 " made\n", h.count(), probe.id() - 1);
    return 0;
}
