/*
 * Draws the gold-rimmed strip that sits behind a notice, slightly see-through, on the first call
 * and keeps it, so later calls return the same finished sprite.
 */
#include "content/art/NoticeArt.h"
#include "content/art/interface/InterfaceDraw.h"

namespace content::art {

using namespace ui;

InterfaceSprite NoticeStrip()
{
    static const InterfaceSprite s = [] {
        Bitmap b(static_cast<int>(kNoticeStripSize.x), static_cast<int>(kNoticeStripSize.y));
        Canvas c(b);
        DrawPanel(c, {6, 4}, kNoticeStripSize - vec2{12, 12},
                  {.radius = 18, .opacity = 0.9f, .goldRim = true});
        return Finish(b, "notice_strip");
    }();
    return s;
}

} // namespace content::art
