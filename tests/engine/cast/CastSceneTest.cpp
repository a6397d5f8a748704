// The cast sheet drawn through the SDL back end: every figure in every row
// shows on screen. Set STREETFIGHT_CAST_PROOF=1 to also write close-ups of
// each row (at the close fight camera's zoom) and each look's part pictures
// to <build>/cast-proof/.

#include "content/art/fighters/FigureSprites.h"
#include "content/art/fighters/Portraits.h"
#include "content/art/fighters/RigPoses.h"
#include "content/scenes/Scenes.h"
#include "tests/engine/backend/SdlBackendFixture.h"

#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace content::art;

// Renders the cast sheet at 1280 by 720 and judges the picture that comes back by its pixels. The
// cell arithmetic in the test is tied to that size and to the sheet's layout, so a change to the
// window, the columns or the row spacing must be matched there. The pixel check comes first; the
// close-ups after it move the camera and add figures to the scene.
class CastSceneTest : public sftest::SdlBackendTest
{
protected:
    CastSceneTest() : SdlBackendTest({1280, 720}) {}

    // An empty path means that no proof pictures are wanted, and the test returns early on it.
    // Unset and exactly "0" both count as no.
    static std::filesystem::path ProofDir()
    {
        const char* want = std::getenv("STREETFIGHT_CAST_PROOF");
        if (!want || std::string(want) == "0")
            return {};
        // The first parent_path drops the program's file name and the second its folder, so a
        // program at build/bin/game gives build/cast-proof.
        const auto dir = std::filesystem::path(STREETFIGHT_BIN).parent_path().parent_path() / "cast-proof";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

TEST_F(CastSceneTest, EveryFigureShowsInEveryRow)
{
    StartScene(content::kCastSceneIndex, content::BuildCastScene);
    Frames(2);
    const engine::Screenshot& shot = Draw();
    ASSERT_EQ(shot.width, 1280);
    // In each figure's cell, many pixels unlike the plain backdrop beside them
    // (the backdrop changes only from row to row; its left edge is bare).
    const float columnPx = 1280.0f / 8.0f;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 3; ++row) {
            // Cells are 160 by 200 pixels: column 3 spans x 480 to 639, and row 2 spans y 500 to
            // 699.
            const int x0 = static_cast<int>(column * columnPx);
            int figure = 0;
            for (int y = 100 + row * 200; y < 100 + (row + 1) * 200; ++y) {
                // Read again for each line of pixels, so a backdrop that changes with height is
                // not counted as figure.
                const glm::ivec4 bare{shot.Pixel(1, y)};
                for (int x = x0; x < x0 + static_cast<int>(columnPx); ++x) {
                    const glm::ivec4 p{shot.Pixel(x, y)};
                    // The three channel differences are added before the test: 25, 20 and 20 make
                    // 65 and count, while 20 in each makes 60 and does not.
                    figure +=
                        std::abs(p.r - bare.r) + std::abs(p.g - bare.g) + std::abs(p.b - bare.b) > 60 ? 1 : 0;
                }
            }
            // A cell has 32000 pixels, so a figure must fill a little over nine per cent of it.
            // EXPECT lets the remaining cells report too.
            EXPECT_GT(figure, 3000) << "column " << column << " row " << row;
        }

    const std::filesystem::path dir = ProofDir();
    if (dir.empty())
        return;
    std::string error;
    EXPECT_TRUE(shot.SavePng((dir / "cast.png").string(), &error)) << error;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float grounds[3] = {4.55f, 2.35f, 0.15f};
    for (int row = 0; row < 3; ++row)
        for (int pair = 0; pair < 4; ++pair) {
            // The four views are centred at x -5.4, -1.8, 1.8 and 5.4, so each row is covered
            // evenly about the middle.
            cam->orthographicSize = 1.15f;
            cam->transform().SetPosition(
                {(static_cast<float>(pair) - 1.5f) * 3.6f, grounds[row] + 1.0f, -10});
            const engine::Screenshot& close = Draw();
            const std::string name = "row" + std::to_string(row) + "-" + std::to_string(pair) + ".png";
            EXPECT_TRUE(close.SavePng((dir / name).string(), &error)) << error;
        }
    // The kick and the knock-down, on figures of their own below the sheet.
    const RigPose* extra[2] = {&KickPose(), &KnockDownPose()};
    for (int row = 0; row < 2; ++row) {
        // The two rows stand at -5.0 and -7.5. The kicking figures stay in the scene while the
        // knocked-down ones are photographed, so the rows need this gap.
        const float ground = -5.0f - 2.5f * static_cast<float>(row);
        for (int i = 0; i < kLookCount; ++i) {
            engine::GameObject* root = engine::GameObject::New("extra");
            // Figures stand 2.2 apart from -7.7 to 7.7. The camera below steps by 4.4, twice that,
            // so its first stop at -6.6 lies midway between the figures at -7.7 and -5.5.
            root->transform().SetPosition({(static_cast<float>(i) - 3.5f) * 2.2f, ground, 0});
            engine::GameObject* body = engine::GameObject::New("body", &root->transform());
            BuildFigure(kAllLooks[i], *body);
            ApplyPose(*body, kAllLooks[i], *extra[row]);
        }
        for (int pair = 0; pair < 4; ++pair) {
            cam->orthographicSize = 1.15f;
            cam->transform().SetPosition({(static_cast<float>(pair) - 1.5f) * 4.4f, ground + 0.95f, -10});
            const engine::Screenshot& close = Draw();
            const std::string name = std::string(extra[row]->name) + "-" + std::to_string(pair) + ".png";
            EXPECT_TRUE(close.SavePng((dir / name).string(), &error)) << error;
        }
    }
    for (const FighterLook look : kAllLooks) {
        Bitmap sheet(1400, 520, ToRgba8(Hex(0x707888FF)));
        int x = 4;
        // Pictures go side by side with six pixels between them; x moves on by each picture's own
        // width because the parts differ in size.
        for (int p = 0; p < kPartPictureCount; ++p) {
            const PartBitmap pic = DrawPartPicture(look, static_cast<PartPicture>(p));
            EXPECT_FALSE(pic.clipped) << LookName(look) << " part " << p;
            sheet.Blit(pic.bitmap, x, 4);
            x += pic.bitmap.width() + 6;
        }
        EXPECT_TRUE(sheet.WritePpm((dir / (std::string("parts-") + LookName(look) + ".ppm")).string()));
    }
    Bitmap portraits(4 * 260, 2 * 260);
    // Four portraits to a line: number 5 goes to column 1 of the second line, at (260, 260).
    for (int i = 0; i < kLookCount; ++i) {
        const Bitmap p = DrawPortraitPicture(kAllLooks[i]);
        portraits.Blit(p, (i % 4) * 260, (i / 4) * 260);
    }
    EXPECT_TRUE(portraits.WritePpm((dir / "portraits.ppm").string()));
}

} // namespace
