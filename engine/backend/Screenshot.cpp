#include "engine/backend/Screenshot.h"

#include "engine/backend/SdlHandles.h"

#include <SDL2/SDL_image.h>

#include <cassert>

namespace engine {

glm::u8vec4 Screenshot::Pixel(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < width && y < height);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Screenshot::SavePng(const std::string& path, std::string* error) const
{
    if (width <= 0 || height <= 0) {
        if (error)
            *error = "there is no picture to save";
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not change them.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
