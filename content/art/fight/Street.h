#pragma once
// The street every stage shows, and the painters of its parts. One street,
// laid out once; each hour of the day paints it in its own light.
//
// Heights (world y), back to front: the roofs and the sky; the shop fronts,
// standing on the back pavement at kPavementBackY; the back pavement down to
// its kerb at kRoadBackY; the road with its centre line; the front kerb round
// kKerbY; the front pavement down to the picture's foot. Along the street (u,
// one repeat 0..12): five shops and an alley; the picture itself starts at
// StagePainter::kLeftU, in the middle of the noodle bar.

#include "content/art/fight/StageLight.h"
#include "content/art/fight/StagePainter.h"

#include <array>
#include <cstdint>

namespace content::art::street {

// ------------------------------------------------------------ heights

inline constexpr float kWallBase = kPavementBackY;
inline constexpr float kGroundFloorTop = 1.6f; // the shop fronts end, the first floor begins
inline constexpr float kFloorHeight = 0.95f;
inline constexpr float kBackKerbTop = -0.72f; // the back kerb stone, down to kRoadBackY
inline constexpr float kBackKerbFace = -0.87f;
inline constexpr float kCentreLine = -1.46f;
inline constexpr float kRoadFront = -2.09f; // where the front kerb stone begins
inline constexpr float kFrontKerbBack = -2.21f;

// ------------------------------------------------------------ plots

enum class Wall
{
    Brick,
    Render, // painted plaster
};

enum class ShopKind
{
    Pizza,
    Cafe,
    Market,
    Barber,
    Noodles,
};

struct Plot
{
    float u0, u1;
    float roof; // the top of the parapet; above the picture for tall buildings
    Wall wall;
    std::uint32_t wallColor;
    std::uint32_t trimColor;  // cornices, sills, pilasters
    std::uint32_t frameColor; // window frames
    int windowColumns;
    ShopKind shop;
    const char* sign;
    std::uint32_t fasciaColor;
    std::uint32_t letterColor;
    std::uint32_t awningA, awningB; // 0: no awning
    float doorAt;                   // 0..1 across the shop front
    std::uint32_t seed;
};

inline constexpr float kAlleyU0 = 4.6f;
inline constexpr float kAlleyU1 = 5.15f;

inline constexpr std::array<Plot, 5> kPlots{{
    {0.0f, 2.5f, 3.75f, Wall::Brick, 0xA45A45FF, 0xD8CDB8FF, 0xE9E2D2FF, 3, ShopKind::Pizza, "PIZZA",
     0x2F4A3EFF, 0xF2E4C4FF, 0xC2463CFF, 0xF1E9DAFF, 0.82f, 11},
    {2.5f, kAlleyU0, 2.1f, Wall::Render, 0xE2D3B4FF, 0xF1EAD8FF, 0x5D6E62FF, 3, ShopKind::Cafe, "CAFE",
     0xF1EAD8FF, 0x3B5A4AFF, 0x4F7D5EFF, 0xEDE4CFFF, 0.14f, 23},
    {kAlleyU1, 7.75f, 3.75f, Wall::Brick, 0x7E5446FF, 0xC9BFA9FF, 0x2F3338FF, 3, ShopKind::Market,
     "24H MARKET", 0x2B3F66FF, 0xF4D27AFF, 0, 0, 0.88f, 37},
    {7.75f, 9.8f, 2.02f, Wall::Render, 0x7FA4A0FF, 0xE4E0D2FF, 0xF2EEE2FF, 2, ShopKind::Barber, "BARBER",
     0x27333AFF, 0xF2EEE2FF, 0x3E68A0FF, 0xF0ECE2FF, 0.16f, 41},
    {9.8f, 12.0f, 2.86f, Wall::Brick, 0xB68A58FF, 0xE6DCC6FF, 0x7A2E2AFF, 3, ShopKind::Noodles, "NOODLES",
     0x8E2A26FF, 0xF6E2B0FF, 0, 0, 0.8f, 53},
}};

// ------------------------------------------------------------ street things

// Lamp posts stand at the back of the pavement, one every half picture.
inline constexpr std::array<float, 2> kLampU{1.95f, 7.95f};
inline constexpr float kLampBaseY = -0.52f;
inline constexpr float kLampHeadY = 2.38f;

inline constexpr float kHydrantU = 3.35f;
inline constexpr float kHydrantY = -0.62f;

// Which shops are open (lit inside) at an hour; the others are shut.
bool IsOpen(ShopKind shop, Hour hour);

// ------------------------------------------------------------ painters

// The whole picture of the street at an hour (what StagePicture shows).
Bitmap PaintStreet(Hour hour);

// The sky and the far city, on the sky layer.
void DrawSky(StagePainter& p, const StageLight& light);
// The street in its own colours: walls, windows, shop fronts, signs and what
// hangs on them; pavements, road and kerbs; lamp posts and what stands about.
void DrawFacades(StagePainter& p, const StageLight& light);
void DrawGround(StagePainter& p, const StageLight& light);
void DrawStreetThings(StagePainter& p, const StageLight& light);
// The light map: the shade of awnings, cornices and cast shadows, and the
// light that windows, signs and lamps throw round them.
void ShadeFacades(StagePainter& p, const StageLight& light);
void ShadeGround(StagePainter& p, const StageLight& light);
// After the light: what shines by itself. Lit rooms and the signs on the
// walls go under the front layer; lanterns, blade signs, lamp heads and
// their reflections on the wet road go over it.
void LightFacades(StagePainter& p, const StageLight& light);
void LightFronts(StagePainter& p, const StageLight& light);
void LightStreet(StagePainter& p, const StageLight& light);

} // namespace content::art::street
