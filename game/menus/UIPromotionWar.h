#pragma once
// The main menu's panel of other games' icons: a grid of copies of an icon
// template under the child "otherGameIcon", and a background that eases its
// height to fit the rows (200 with no icon, 70 more a row of four). Nothing
// in the game gives the icons pictures or actions; on a desktop Q adds an
// icon and P clears them, to try the panel out.
//
// Keep the panel's pivot at its top so that it grows downwards.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Template;
} // namespace engine

class UIPromotionWar : public engine::Component
{
public:
    static inline engine::Ref<UIPromotionWar> share; // set when created

    engine::Ref<engine::RectTransform> mRectTransform;
    float stretchSpeed = 4.0f;
    engine::Ref<engine::RectTransform> otherGameIconParent;
    engine::Ref<engine::GridLayoutGroup> otherGameIconGridGroup;
    float OtherGameIconParentWidth = 0.0f;
    float iconSize = 60.0f;
    int iconRow = 2;
    int iconColumn = 4;
    int gridRate = 10;
    int allIconCount = 0;
    int offsetPosX = 0;
    std::shared_ptr<engine::Template> otherGameIcon; // one icon image
    std::vector<engine::Ref<engine::GameObject>> myGridList;
    int curRowCount = 0;
    engine::Ref<engine::GameObject> emptyHint; // optional: shown while there is no icon

    void InitGrid();
    void AddIcon();
    void ClearIcon();
    engine::GameObject* CreateIcon();
    bool IsShowOtherGameIcon() const { return allIconCount > 0; }
    // Eases the panel's height towards `val` by this frame's share.
    void SetBGHeight(float val);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
