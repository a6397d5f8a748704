/*
 * Converts between screen pixels and canvas units, and finds canvases by walking up the Transform
 * parents. Sizes and conversions go through the root canvas, so nested canvases share one
 * coordinate space. The sort order is found by climbing too, stopping at the first canvas that
 * overrides it. A canvas is registered with the UISystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenShape.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const { return CanvasScale({Screen::width(), Screen::height()}); }

// On a 1440 x 1080 screen the scale is 1080 / 720 = 1.5, which gives 960 x 720 units.
glm::vec2 Canvas::size() const
{
    const float s = rootCanvas()->scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const { return screen / rootCanvas()->scaleFactor(); }
glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvas) const { return canvas * rootCanvas()->scaleFactor(); }

glm::vec2 Canvas::WorldToCanvasPoint(const glm::vec3& world, const Camera* camera) const
{
    if (!camera)
        camera = Camera::main();
    if (!camera)
        return size() * 0.5f;
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return ScreenToCanvasPoint({s.x, s.y});
}

bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>())
            return false;
    return true;
}

const Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so the last one seen is
    // the outermost.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    return root;
}

int Canvas::effectiveSortOrder() const
{
    const Canvas* c = this;
    // Each step moves to the nearest canvas above, which exists because c is not a root. If a root
    // of order 5 holds an overriding canvas of order 2, a plain canvas inside that one draws with
    // 2, whatever its own sortOrder.
    while (!c->isRootCanvas() && !c->overrideSorting) {
        const Canvas* above = nullptr;
        for (const Transform* t = c->transform().parent(); t && !above; t = t->parent())
            above = t->gameObject().GetComponent<Canvas>();
        c = above;
    }
    return c->sortOrder;
}

Canvas* Canvas::Of(const Component& c)
{
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

Canvas* Canvas::Main()
{
    if (GameObject* go = GameObject::Find("Canvas"))
        if (Canvas* c = go->GetComponent<Canvas>())
            return c;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            return c;
    return nullptr;
}

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>())
        gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    if (UISystem* ui = UISystem::Current())
        ui->Register(*this);
}

void Canvas::OnDisable()
{
    if (UISystem* ui = UISystem::Current())
        ui->Unregister(*this);
}

} // namespace engine
