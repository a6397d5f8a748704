// "UI/SaveNotice": the line that tells the player about their saved game, on
// a canvas of its own above every screen's, near the top.

#include "content/art/NoticeArt.h"
#include "content/templates/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/UISaveNotice.h"

namespace content {
namespace {

using engine::GameObject;

// Above every screen's canvas, the fader's included.
constexpr int kNoticeSortOrder = 1000;
// Below the top edge, under the bars and the coin plate.
constexpr float kFromTop = 166.0f;

GameObject* BuildSaveNotice()
{
    GameObject* root = GameObject::New("SaveNotice");
    root->AddComponent<engine::Canvas>()->sortOrder = kNoticeSortOrder;
    root->AddComponent<engine::RectTransform>()->Stretch();

    GameObject* panel = GameObject::New("panel", &root->transform());
    auto* strip = panel->AddComponent<engine::Image>();
    strip->sprite = art::NoticeStrip();
    strip->raycastTarget = false;
    strip->SetNativeSize();
    engine::RectTransform& r = strip->rectTransform();
    r.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r.pivot = {0.5f, 0.5f};
    r.SetAnchoredPosition({0.0f, -kFromTop});

    GameObject* label = GameObject::New("text", &panel->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 22;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->SetColor(art::kTextWhite);
    text->outlineColor = art::kTextOutline;
    text->outlineWidth = 2.0f;
    text->raycastTarget = false;
    engine::RectTransform& t = text->rectTransform();
    t.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.pivot = {0.0f, 0.0f};
    t.SetSize(art::kNoticeStripText.size);
    t.SetAnchoredPosition(art::kNoticeStripText.min);

    root->AddComponent<UISaveNotice>();
    return root;
}

} // namespace

void RegisterNoticeTemplate() { engine::Resources::RegisterTemplate("UI/SaveNotice", BuildSaveNotice); }

} // namespace content
