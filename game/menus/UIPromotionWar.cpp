/*
 * Fills a fixed-column grid with icon copies and resizes the panel behind it. AddIcon and
 * ClearIcon change just the list and its counts; Update reads those counts each frame, picks a
 * target height and eases towards it. InitGrid must have found the grid before an icon can be
 * created.
 */
#include "game/menus/UIPromotionWar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
// Height with no icon; the rows' height is added on top of it.
constexpr float kEmptyHeight = 200.0f;
}

void UIPromotionWar::Awake()
{
    share = this;
    mRectTransform = GetComponent<engine::RectTransform>();
}

void UIPromotionWar::Start() { InitGrid(); }

void UIPromotionWar::InitGrid()
{
    // Without this child otherGameIconParent stays unset, and CreateIcon then returns null.
    engine::Transform* child = transform().Find("otherGameIcon");
    if (!child) {
        engine::Debug::LogError("The other-games panel has no \"otherGameIcon\" grid.");
        return;
    }
    otherGameIconParent = child->gameObject().GetComponent<engine::RectTransform>();
    otherGameIconGridGroup = child->gameObject().GetComponent<engine::GridLayoutGroup>();
    if (otherGameIconParent)
        OtherGameIconParentWidth = otherGameIconParent->size().x;
    if (engine::GridLayoutGroup* grid = otherGameIconGridGroup.Get()) {
        grid->cellSize = {iconSize, iconSize};
        grid->spacing = {static_cast<float>(gridRate), static_cast<float>(gridRate)};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = iconColumn;
        grid->padding.left = static_cast<float>(offsetPosX);
    }
}

void UIPromotionWar::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Q))
        AddIcon();
    if (engine::Input::GetKeyDown(engine::KeyCode::P))
        ClearIcon();

    // One row's pitch is the icon plus the gap: 60 + 10 = 70 by default. Five icons in four
    // columns take two rows, so the target is 2 * 70 + 200 = 340; eight icons give the same.
    // iconColumn must not be 0, as it divides the count.
    const float row = iconSize + static_cast<float>(gridRate);
    if (allIconCount <= 0)
        SetBGHeight(kEmptyHeight);
    else if (allIconCount % iconColumn != 0)
        SetBGHeight(static_cast<float>(curRowCount) * row + kEmptyHeight);
    else
        // A full last row needs no new one: ease on to the rows there are, so
        // that icons added faster than the panel eases still end at the right height.
        SetBGHeight(static_cast<float>(allIconCount / iconColumn) * row + kEmptyHeight);

    // Equal values mean the hint is in the wrong state, so SetActive is called on a change and not
    // each frame.
    if (engine::GameObject* hint = emptyHint.Get(); hint && hint->activeSelf() == IsShowOtherGameIcon())
        hint->SetActive(!IsShowOtherGameIcon());
}

void UIPromotionWar::AddIcon()
{
    engine::GameObject* icon = CreateIcon();
    if (!icon)
        return;
    myGridList.emplace_back(icon);
    allIconCount = static_cast<int>(myGridList.size());
    // Right for a part-filled last row: 5 / 4 + 1 = 2. For a full one it is one too many (4 icons
    // give 2), which is why Update works that case out from allIconCount.
    curRowCount = allIconCount / iconColumn + 1;
}

// curRowCount keeps its old value here; Update tests allIconCount first and does not read it while
// there are no icons.
void UIPromotionWar::ClearIcon()
{
    for (const auto& icon : myGridList)
        if (engine::GameObject* go = icon.Get())
            engine::Destroy(go);
    myGridList.clear();
    allIconCount = 0;
}

engine::GameObject* UIPromotionWar::CreateIcon()
{
    if (!otherGameIcon || !otherGameIconParent)
        return nullptr;
    engine::GameObject* icon = engine::Instantiate(*otherGameIcon, &otherGameIconParent->transform());
    auto* rect = icon->GetComponent<engine::RectTransform>();
    if (!rect)
        rect = icon->AddComponent<engine::RectTransform>();
    rect->SetSize({iconSize, iconSize});
    icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return icon;
}

void UIPromotionWar::SetBGHeight(float val)
{
    engine::RectTransform* rect = mRectTransform.Get();
    if (!rect)
        return;
    // The share is capped at 1 so that a long frame cannot overshoot: at speed 4, a 0.5 s frame
    // would give 2 and throw the height past val.
    const float t = std::min(engine::Time::deltaTime() * stretchSpeed, 1.0f);
    const glm::vec2 size = rect->size();
    rect->SetSize({size.x, size.y + (val - size.y) * t});
}
