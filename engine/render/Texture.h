#pragma once
// Pixels that sprites show: straight-alpha RGBA8, rows from the top.
// Drawn by code at start-up; the back end uploads a texture on first use and
// again whenever its version changes. A window's back end that keeps its own
// copy lets go of these pixels once uploaded (a picture's memory is not held
// twice) and gives them back when it goes; headless, they stay.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Texture
{
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    // A texture whose pixels are drawn the first time anything reads them (a
    // back end uploading it, a test looking at it): pictures that may never be
    // shown, like the stages not chosen for a fight, cost nothing.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;
    Texture(int width, int height, PixelSource source, std::string name = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Not to be read while a back end holds the only copy (see keepPixels).
    const std::vector<std::uint8_t>& pixels() const;
    bool drawn() const { return !m_source; }
    const std::string& name() const { return m_name; }
    // Unique per texture in the process; back ends key their caches on it.
    std::uint64_t id() const { return m_id; }
    // Bumped by SetPixels.
    std::uint32_t version() const { return m_version; }
    void SetPixels(std::vector<std::uint8_t> rgba);
    // Nearest-neighbour sampling for pixel art; bilinear otherwise.
    bool pointFilter = false;
    // Kept after upload, for code that reads the pixels of a picture once it is shown.
    bool keepPixels = false;

    // For back ends: the pixels are let go of (unless keepPixels) once the
    // back end holds them; RestorePixels gives the same pixels back.
    bool ReleasePixels();
    // The same, handing the pixels over to be used up (empty if they stay).
    std::vector<std::uint8_t> TakePixels();
    bool released() const { return m_released; }
    void RestorePixels(std::vector<std::uint8_t> rgba);

private:
    int m_width;
    int m_height;
    mutable std::vector<std::uint8_t> m_pixels;
    mutable PixelSource m_source;
    std::string m_name;
    std::uint64_t m_id;
    std::uint32_t m_version = 1;
    bool m_released = false;
};

} // namespace engine
