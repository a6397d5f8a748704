/*
 * Writes a clip as a 44-byte RIFF header followed by its samples. Every number goes out byte by
 * byte through the two helpers, low byte first, so the file is little-endian on any host.
 */
#include "tests/engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sftest {
namespace {

void Put16(std::ofstream& f, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void Put32(std::ofstream& f, std::uint32_t v)
{
    Put16(f, static_cast<std::uint16_t>(v & 0xffff));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

bool WriteWav(const engine::AudioClip& clip, const std::string& path)
{
    std::ofstream f(path, std::ios::binary);
    if (!f)
        return false;
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const auto bytes = static_cast<std::uint32_t>(clip.data().size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes, so the 44-byte header counts as 36.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, channels);
    Put32(f, rate);
    // Bytes a second, then bytes a frame: 48000 Hz stereo gives 192000 and 4.
    Put32(f, rate * channels * 2);
    Put16(f, static_cast<std::uint16_t>(channels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (const std::int16_t s : clip.data())
        Put16(f, static_cast<std::uint16_t>(s));
    return static_cast<bool>(f);
}

} // namespace sftest
