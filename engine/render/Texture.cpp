/*
 * Holds the pixel buffer behind a texture and tracks who has it. The pixels are given at
 * construction, drawn later by a source function, or handed away while m_released is set.
 * Releasing and taking are refused while keepPixels is set, a source is still pending or the
 * buffer is already gone; SetPixels and RestorePixels end the released state.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : m_width(width), m_height(height), m_pixels(std::move(rgba)), m_name(std::move(name)),
      m_id(g_nextTextureId++)
{
    assert(width > 0 && height > 0);
    assert(m_pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Texture::Texture(int width, int height, PixelSource source, std::string name)
    : m_width(width), m_height(height), m_source(std::move(source)), m_name(std::move(name)),
      m_id(g_nextTextureId++)
{
    assert(width > 0 && height > 0 && m_source);
}

const std::vector<std::uint8_t>& Texture::pixels() const
{
    assert(!m_released && "the pixels are with the back end: set keepPixels to read them");
    if (m_source) {
        // The source is moved out and cleared before it runs, so it runs once and what it captured
        // is freed when this block ends.
        PixelSource source = std::move(m_source);
        m_source = nullptr;
        m_pixels = source();
        assert(m_pixels.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    }
    return m_pixels;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba)
{
    assert(rgba.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    m_source = nullptr;
    m_pixels = std::move(rgba);
    m_released = false;
    ++m_version;
}

bool Texture::ReleasePixels()
{
    if (keepPixels || m_source || m_released)
        return false;
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_pixels);
    m_released = true;
    return true;
}

std::vector<std::uint8_t> Texture::TakePixels()
{
    std::vector<std::uint8_t> taken;
    if (keepPixels || m_source || m_released)
        return taken;
    taken.swap(m_pixels);
    m_released = true;
    return taken;
}

void Texture::RestorePixels(std::vector<std::uint8_t> rgba)
{
    assert(rgba.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    // Unlike SetPixels, m_version stays as it is: the picture is the same, so nothing needs
    // uploading again.
    m_pixels = std::move(rgba);
    m_released = false;
}

} // namespace engine
