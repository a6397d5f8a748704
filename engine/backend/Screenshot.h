#pragma once
// A picture of the game's window: straight RGBA8, rows from the top. Taken by
// the SDL back end before a frame is shown; saved as PNG.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // A pixel, x from the left and y from the top.
    glm::u8vec4 Pixel(int x, int y) const;
    bool SavePng(const std::string& path, std::string* error) const;
};

} // namespace engine
