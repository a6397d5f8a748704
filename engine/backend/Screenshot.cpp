#include "engine/backend/Screenshot.h"

#include "engine/backend/SdlHandles.h"
#include "engine/data/Files.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <string_view>

namespace engine {
namespace {

// An SDL stream that writes into a string, so that the picture reaches the
// disk through the same checked write as every other file.
struct MemorySink
{
    std::string bytes;
    std::size_t at = 0;
};

MemorySink& SinkOf(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenSink(MemorySink& sink)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(SinkOf(c).bytes.size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        MemorySink& s = SinkOf(c);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                    : static_cast<Sint64>(s.bytes.size());
        if (base + offset < 0)
            return -1;
        s.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(s.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
        MemorySink& s = SinkOf(c);
        const std::string_view data(static_cast<const char*>(p), size * num);
        if (s.at > s.bytes.size())
            s.bytes.resize(s.at);
        s.bytes.replace(s.at, std::min(data.size(), s.bytes.size() - s.at), data);
        s.at += data.size();
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

} // namespace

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
    // The surface only borrows the pixels; IMG_SavePNG_RW does not change them.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    MemorySink png;
    SDL_RWops* sink = surface ? OpenSink(png) : nullptr;
    if (!sink || IMG_SavePNG_RW(surface.get(), sink, 1) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // Through a temporary file and a rename: a full disk or a device at the
    // path fails here, and says so.
    return files::WriteTextAtomic(path, png.bytes, error);
}

} // namespace engine
