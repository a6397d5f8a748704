#pragma once
// Owning handles for SDL objects: each frees its object with the right SDL call.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace engine::sdl {

struct Free
{
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, Free>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Free>;
using TexturePtr = std::unique_ptr<SDL_Texture, Free>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Free>;
using FontPtr = std::unique_ptr<TTF_Font, Free>;

} // namespace engine::sdl
