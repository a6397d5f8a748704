// Set STREETFIGHT_STAGE_DUMP=DIR to write every fight picture to DIR as PAM files.

#include "content/art/FightArt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Dumps the stage pictures, fader panels, banners, round numbers and hit sparks as image files,
// one per sprite. The test does its work only when the environment names a directory; it then
// hands the sprites one by one to WritePam, which puts a short text header before the raw RGBA
// bytes. The directory has to exist already, since opening a file stream creates no folders, and
// files of the same name are overwritten.
void WritePam(const engine::Sprite& s, const std::string& path)
{
    const engine::Texture& t = *s.texture;
    // Binary mode keeps the pixel bytes as they are: text mode on Windows would write an extra
    // byte before each byte of value 10.
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << t.width() << "\nHEIGHT " << t.height()
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(t.pixels().data()),
              static_cast<std::streamsize>(t.pixels().size()));
}

TEST(StageDumpTest, WritesPicturesWhenAsked)
{
    const char* dir = std::getenv("STREETFIGHT_STAGE_DUMP");
    if (dir == nullptr)
        GTEST_SKIP();
    for (int i = 0; i < content::art::kStagePictureCount; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto s = content::art::StagePicture(i);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("stage %d: %.1f ms\n", i, took.count());
        WritePam(*s, std::string(dir) + "/stage" + std::to_string(i) + ".pam");
    }
    using namespace content::art;
    for (const bool top : {true, false}) {
        const FaderPanelPictures panel = FaderPanel(top);
        const std::string name = std::string(dir) + (top ? "/fader_top" : "/fader_bottom");
        WritePam(*panel.body, name + ".pam");
        WritePam(*panel.edge, name + "_edge.pam");
    }
    WritePam(*FightBanner(), std::string(dir) + "/fight.pam");
    WritePam(*RoundBanner(), std::string(dir) + "/round.pam");
    for (int i = 0; i < 3; ++i)
        WritePam(*RoundNumber(i), std::string(dir) + "/number" + std::to_string(i) + ".pam");
    for (const bool hero : {true, false}) {
        // The hero's frames become sparkh0.pam, sparkh1.pam and so on, the other set sparkb0.pam
        // upwards.
        const auto frames = HitSparkFrames(hero);
        for (std::size_t i = 0; i < frames.size(); ++i)
            WritePam(*frames[i],
                     std::string(dir) + "/spark" + (hero ? "h" : "b") + std::to_string(i) + ".pam");
    }
}

} // namespace
