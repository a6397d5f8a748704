// The proof sheet: every sample drawn, always the same picture. Set
// STREETFIGHT_ART_PROOF=1 to also write it to the build folder
// (art-proof-sheet.pam with alpha, art-proof-sheet.ppm for any viewer).

#include "content/art/paint/ProofSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace content::art;

namespace {

const Bitmap& Sheet()
{
    static const Bitmap sheet = DrawProofSheet();
    return sheet;
}

// A cell's pixels, to ask what it holds.
Bitmap Cell(int col, int row)
{
    return Sheet().Crop({col * kProofCell, row * kProofCell, kProofCell, kProofCell});
}

TEST(ProofSheetTest, IsOpaqueRepeatableAndFillsEveryCell)
{
    const Bitmap& sheet = Sheet();
    ASSERT_EQ(sheet.width(), kProofCell * kProofColumns);
    ASSERT_EQ(sheet.height(), kProofCell * kProofRows);
    EXPECT_EQ(sheet.TotalAlpha(), static_cast<double>(sheet.width()) * sheet.height())
        << "no hole in the sheet";
    EXPECT_TRUE(DrawProofSheet() == sheet) << "every texture is seeded";

    // Every cell draws something more than a flat backdrop.
    for (int row = 0; row < kProofRows; ++row)
        for (int col = 0; col < kProofColumns; ++col) {
            const Bitmap cell = Cell(col, row);
            int differing = 0;
            for (int y = 0; y < cell.height(); y += 4)
                for (int x = 0; x < cell.width(); x += 4)
                    differing += cell.At(x, y) == cell.At(0, 0) ? 0 : 1;
            EXPECT_GT(differing, 200) << "cell " << col << "," << row;
        }

    if (const char* want = std::getenv("STREETFIGHT_ART_PROOF");
        want != nullptr && std::string(want) != "0") {
        // The test binary lives in <build>/bin, next to the game.
        const std::filesystem::path build =
            std::filesystem::path(STREETFIGHT_BIN).parent_path().parent_path();
        EXPECT_TRUE(sheet.WritePam((build / "art-proof-sheet.pam").string()));
        EXPECT_TRUE(sheet.WritePpm((build / "art-proof-sheet.ppm").string()));
        std::printf("proof sheet written to %s\n", (build / "art-proof-sheet.ppm").c_str());
    }
}

} // namespace
