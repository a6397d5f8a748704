/*
 * Holds the body proportions and label of each look in two constant tables and hands them out by
 * look. Both lookups turn the enumerator into a row number through the same bounds check, so a
 * value outside the tables gets the dummy's row from both. The rows carry no key of their own:
 * their order has to follow the enumerator values, which is also the order of kAllLooks.
 */
#include "content/art/fighters/FigureBuild.h"

namespace content::art {
namespace {

// clang-format off
constexpr FigureBuild kBuilds[kLookCount] = {
    // shoulderY neckY  shB    shF     chest  waist  belly  hip    legB   legF    thighR kneeR  ankleR toe    heel   upper  fore   shR    elbR   wriR   hand   head            neckR
    {  0.40f,    0.45f, 0.07f, -0.03f, 0.18f, 0.16f, 0.01f, 0.17f, 0.05f, -0.04f, 0.10f, 0.08f, 0.06f, 0.15f, 0.07f, 0.28f, 0.26f, 0.08f, 0.07f, 0.06f, 0.08f, {0.12f, 0.12f},  0.055f}, // dummy
    {  0.40f,    0.43f, 0.07f, -0.03f, 0.17f, 0.14f, 0.0f,  0.16f, 0.05f, -0.04f, 0.095f,0.07f, 0.05f, 0.17f, 0.06f, 0.28f, 0.26f, 0.075f,0.058f,0.048f,0.066f,{0.108f, 0.128f},0.05f},  // hero
    {  0.43f,    0.49f, 0.08f, -0.03f, 0.20f, 0.17f, 0.02f, 0.17f, 0.05f, -0.04f, 0.105f,0.078f,0.058f,0.17f, 0.07f, 0.29f, 0.27f, 0.092f,0.074f,0.06f, 0.085f,{0.112f, 0.124f},0.068f}, // thug
    {  0.46f,    0.51f, 0.09f, -0.03f, 0.22f, 0.19f, 0.04f, 0.18f, 0.05f, -0.04f, 0.11f, 0.08f, 0.064f,0.18f, 0.07f, 0.30f, 0.27f, 0.10f, 0.078f,0.06f, 0.076f,{0.115f, 0.128f},0.066f}, // biker
    {  0.42f,    0.46f, 0.07f, -0.03f, 0.16f, 0.13f, 0.0f,  0.15f, 0.05f, -0.04f, 0.09f, 0.065f,0.046f,0.16f, 0.06f, 0.29f, 0.28f, 0.07f, 0.055f,0.045f,0.064f,{0.104f, 0.124f},0.046f}, // mystic
    {  0.57f,    0.60f, 0.11f, -0.04f, 0.28f, 0.23f, 0.09f, 0.21f, 0.06f, -0.05f, 0.15f, 0.11f, 0.078f,0.19f, 0.08f, 0.32f, 0.29f, 0.125f,0.10f, 0.075f,0.095f,{0.13f, 0.138f}, 0.09f},  // wrestler
    {  0.40f,    0.45f, 0.07f, -0.03f, 0.15f, 0.12f, 0.0f,  0.14f, 0.05f, -0.04f, 0.085f,0.062f,0.045f,0.16f, 0.06f, 0.28f, 0.26f, 0.066f,0.052f,0.042f,0.062f,{0.1f, 0.12f},   0.045f}, // ninja
    {  0.47f,    0.51f, 0.09f, -0.03f, 0.22f, 0.20f, 0.05f, 0.19f, 0.05f, -0.04f, 0.11f, 0.085f,0.065f,0.18f, 0.07f, 0.30f, 0.27f, 0.095f,0.075f,0.06f, 0.076f,{0.114f, 0.13f}, 0.06f},  // crime boss
};
// clang-format on

constexpr const char* kNames[kLookCount] = {"DUMMY",  "HERO",     "THUG",  "BIKER",
                                            "MYSTIC", "WRESTLER", "NINJA", "BOSS"};

// Row 0, the dummy, stands in for anything outside 0 to kLookCount - 1: with 8 looks, both -1 and
// 8 give 0, while 7 gives the crime boss.
int IndexOf(FighterLook look)
{
    const int i = static_cast<int>(look);
    return i >= 0 && i < kLookCount ? i : 0;
}

} // namespace

// The reference points into a constant table, so it stays valid for the whole run and callers may
// keep it.
const FigureBuild& BuildOf(FighterLook look) { return kBuilds[IndexOf(look)]; }

// Returns a string literal, which the caller must not free.
const char* LookName(FighterLook look) { return kNames[IndexOf(look)]; }

} // namespace content::art
