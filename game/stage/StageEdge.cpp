/*
 * Copies the parent piece's colour every frame, but builds and places a mirrored sprite only when
 * the parent's picture changes.
 */
#include "game/stage/StageEdge.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void StageEdge::Awake()
{
    m_Renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::Transform* parent = transform().parent())
        m_Piece = parent->gameObject().GetComponent<engine::SpriteRenderer>();
}

void StageEdge::Follow()
{
    engine::SpriteRenderer* mine = m_Renderer.Get();
    const engine::SpriteRenderer* piece = m_Piece.Get();
    if (!mine || !piece)
        return;
    mine->color = piece->color;
    if (piece->sprite == m_shown)
        return;
    // Stored before the checks, so an unusable picture is also handled just once. Holding the
    // pointer keeps the old picture alive, so a new one cannot turn up at its address and pass as
    // unchanged.
    m_shown = piece->sprite;
    if (!m_shown || !m_shown->texture || m_shown->rect.w <= 0) {
        mine->sprite.reset();
        return;
    }
    // The same picture hanging from the edge it continues, then mirrored
    // about that edge (the renderer's origin): the rows next to the edge meet.
    const engine::Sprite& picture = *m_shown;
    auto mirror = std::make_shared<engine::Sprite>(picture);
    mirror->pivot = {picture.pivot.x, top ? 1.0f : 0.0f};
    mirror->name = picture.name + (top ? " above" : " below");
    mine->sprite = std::move(mirror);
    mine->flipY = true;
    const float pictureHeight = static_cast<float>(picture.rect.w) / picture.pixelsPerUnit;
    // For 720 rows at 100 pixels per unit and a pivot y of 0.5, the height is 7.2 and the edges
    // lie at 3.6 and -3.6.
    const float edgeY = top ? (1.0f - picture.pivot.y) * pictureHeight : -picture.pivot.y * pictureHeight;
    transform().SetLocalPosition({0.0f, edgeY, 0.0f});
}
