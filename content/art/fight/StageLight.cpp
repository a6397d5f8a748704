/*
 * Holds the colours and light settings of the stage for day, dusk and night. Three builders each
 * fill a StageLight, and StageLightOf builds all three on its first call and then hands out
 * references to them. A field a builder doesn't set keeps what StageLight itself gives it.
 */
#include "content/art/fight/StageLight.h"

namespace content::art {
namespace {

StageLight MakeDay()
{
    StageLight l;
    l.hour = Hour::Day;
    l.skyTop = Hex(0x5E9ED8FF);
    l.skyMiddle = Hex(0x8FC0E6FF);
    l.skyLow = Hex(0xD2E6F0FF);
    l.farCity = Hex(0xA9C3D8FF);
    l.nearCity = Hex(0x8DA7C0FF);
    l.cityWindows = Hex(0xC9DAE8A0);
    l.lightTop = Hex(0xFFFDF6FF);
    l.lightBottom = Hex(0xF6F4EEFF);
    l.shade = Hex(0xA9B0C8FF);
    // Points the opposite way from dusk's in x and is far shorter there: 0.22 against 1.25.
    l.shadowReach = {0.22f, -0.16f};
    l.glassTop = Hex(0xB9D6E8FF);
    l.glassBottom = Hex(0x54728CFF);
    l.litWindows = 0.0f;
    l.clouds = 1.0f;
    l.saturation = 0.84f;
    l.contrast = 0.9f;
    return l;
}

StageLight MakeDusk()
{
    StageLight l;
    l.hour = Hour::Dusk;
    l.skyTop = Hex(0x6A5A92FF);
    l.skyMiddle = Hex(0xE8865EFF);
    l.skyLow = Hex(0xFFC878FF);
    l.farCity = Hex(0xC77E7EFF);
    l.nearCity = Hex(0x9A5E74FF);
    l.cityWindows = Hex(0xFFD08A90);
    l.lightTop = Hex(0xFFD2A6FF);
    l.lightBottom = Hex(0xE8B094FF);
    l.shade = Hex(0x6A5E98FF);
    // Only dusk sets this; day and night leave it as StageLight has it.
    l.wallShade = 0.55f;
    l.shadowReach = {-1.25f, -0.3f};
    l.glassTop = Hex(0xF6B27AFF);
    l.glassBottom = Hex(0x5A4B6EFF);
    l.litWindows = 0.22f;
    l.lampsOn = true;
    l.neonOn = true;
    l.clouds = 0.6f;
    l.saturation = 0.86f;
    l.contrast = 0.92f;
    return l;
}

StageLight MakeNight()
{
    StageLight l;
    l.hour = Hour::Night;
    l.skyTop = Hex(0x080C24FF);
    l.skyMiddle = Hex(0x18204AFF);
    l.skyLow = Hex(0x3A3466FF);
    l.farCity = Hex(0x262A52FF);
    l.nearCity = Hex(0x1B1F40FF);
    l.cityWindows = Hex(0xFFD58AFF);
    l.lightTop = Hex(0x4A5488FF);
    l.lightBottom = Hex(0x5A6494FF);
    l.shade = Hex(0xC0C4DCFF);
    // No reach at all, unlike the other two hours.
    l.shadowReach = {0.0f, 0.0f};
    l.glassTop = Hex(0x2A3560FF);
    l.glassBottom = Hex(0x141A34FF);
    l.litWindows = 0.45f;
    l.lampsOn = true;
    l.neonOn = true;
    l.stars = 1.0f;
    l.saturation = 0.9f;
    l.contrast = 0.96f;
    return l;
}

} // namespace

const StageLight& StageLightOf(Hour hour)
{
    static const StageLight day = MakeDay();
    static const StageLight dusk = MakeDusk();
    static const StageLight night = MakeNight();
    // Any value other than Day or Dusk gets the night light.
    return hour == Hour::Day ? day : (hour == Hour::Dusk ? dusk : night);
}

} // namespace content::art
