#pragma once
// Packs many small pictures into a few large ones (texture atlases), so the
// renderer uploads a handful of textures and makes sprites from regions.
// Skyline packing, bottom-left rule: each picture goes where its top edge ends
// up highest, which keeps pages dense for the mixed sizes of figure parts.
// `padding` transparent pixels separate every region from its neighbours and
// from the page edges, so filtering at a sprite's edge never samples another.

#include "content/art/paint/Bitmap.h"

#include <optional>
#include <span>
#include <vector>

namespace content::art {

// One page's packing.
class AtlasPacker
{
public:
    AtlasPacker(int width, int height, int padding);

    // The place of a w x h picture, or nothing when it does not fit.
    std::optional<IRect> Insert(int w, int h);
    // The part of the page used so far, trailing padding included.
    int usedWidth() const { return m_usedWidth; }
    int usedHeight() const { return m_usedHeight; }

private:
    struct Segment
    {
        int x;
        int y; // the lowest free row over [x, x + w)
        int w;
    };
    // The row a w x h box would sit at from segment i, or -1.
    int FitAt(std::size_t i, int w, int h) const;

    int m_width;
    int m_height;
    int m_padding;
    int m_usedWidth = 0;
    int m_usedHeight = 0;
    std::vector<Segment> m_skyline;
};

struct AtlasOptions
{
    int pageWidth = 2048;
    int pageHeight = 2048;
    int padding = 2;
    // Round finished pages up to powers of two (older GPUs and some mip chains want it).
    bool powerOfTwo = false;
};

struct AtlasRegion
{
    int page = 0;
    IRect rect;
};

struct Atlas
{
    std::vector<Bitmap> pages;
    std::vector<AtlasRegion> regions; // one per input picture, in input order
};

// Packs the pictures (none may be null) into as few pages as fit. Pages are
// cut down to what they use. A picture bigger than a page gets a page of its own.
Atlas PackAtlas(std::span<const Bitmap* const> pictures, const AtlasOptions& options = {});

} // namespace content::art
