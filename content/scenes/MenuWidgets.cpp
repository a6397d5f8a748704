/*
 * Builds menu widgets in layers: a picture or label is created under its parent and positioned, a
 * button is a picture that also takes taps, and a captioned button adds a label on top. Pictures
 * and labels ignore taps unless a caller turns that on, so a caption does not block its button.
 * Each builder returns a component of the new object, and callers adjust size, wrapping or
 * handlers on it afterwards. Clicks share one source that survives scene loads, while menu music
 * gets a new object per call.
 */
#include "content/scenes/MenuWidgets.h"

#include "content/templates/ClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Both the name given to the object and the key it is found by, so no other object should carry
// it.
constexpr const char* kInterfaceSoundsName = "InterfaceSounds";
constexpr float kMenuMusicVolume = 0.8f;

// The one source of interface sounds, kept across scene loads.
engine::AudioSource* InterfaceSounds()
{
    // The source is looked up by name at each call and made when the lookup fails, so nothing has
    // to set it up beforehand.
    if (GameObject* go = GameObject::Find(kInterfaceSoundsName))
        if (auto* source = go->GetComponent<engine::AudioSource>())
            return source;
    GameObject* go = GameObject::New(kInterfaceSoundsName);
    auto* source = go->AddComponent<engine::AudioSource>();
    // Clicks keep their normal sound while the game's time is slowed or stopped.
    source->ignoreTimeScale = true;
    engine::DontDestroyOnLoad(go);
    return source;
}

} // namespace

// Reuses the object's RectTransform if it has one, so it can also move something already placed.
// Both anchors fall on one point, which makes `size` the real size whatever the parent measures.
// Example: anchor {0.5, 0}, pos {0, 100} and size {200, 40} in a parent 1280 wide cover x 540 to
// 740 and y 80 to 120.
engine::RectTransform& Place(GameObject& go, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size)
{
    auto* rt = go.GetComponent<engine::RectTransform>();
    if (!rt)
        rt = go.AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = {0.5f, 0.5f};
    rt->SetSize(size);
    rt->SetAnchoredPosition(pos);
    return *rt;
}

engine::Image* Pic(GameObject& parent, const char* name, const art::InterfaceSprite& sprite, glm::vec2 anchor,
                   glm::vec2 pos)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    // The sprite is dereferenced for its size, so it must not be null.
    Place(*go, anchor, pos, art::ShownSize(*sprite));
    return image;
}

engine::Image* PicIn(GameObject& picture, const char* name, const art::InterfaceSprite& sprite,
                     const art::ArtRect& r)
{
    // The rectangle is measured from the picture's bottom-left corner. Pic gives the sprite's own
    // size first; the pivot is in the middle, so resizing afterwards leaves the centre where it
    // is.
    engine::Image* image = Pic(picture, name, sprite, {0, 0}, r.center());
    image->rectTransform().SetSize(r.size);
    return image;
}

engine::Image* FullScreen(GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                          glm::vec4 color)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    go->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->coverRect = true; // cropped, never stretched, on a screen of another shape
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(GameObject& parent, const char* name, const std::string& text, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size, float fontSize, engine::TextAnchor align, glm::vec4 color)
{
    GameObject* go = GameObject::New(name, &parent.transform());
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->wrap = false;
    t->SetColor(color);
    t->outlineColor = art::kTextOutline;
    // Large text gets the thicker outline: a title of 38 still has 2, one of 40 has 3.
    t->outlineWidth = fontSize >= 40 ? 3.0f : 2.0f;
    t->raycastTarget = false;
    Place(*go, anchor, pos, size);
    return t;
}

engine::Text* LabelIn(GameObject& picture, const char* name, const std::string& text, const art::ArtRect& r,
                      float fontSize, engine::TextAnchor align, glm::vec4 color)
{
    return Label(picture, name, text, {0, 0}, r.center(), r.size, fontSize, align, color);
}

engine::Button* IconButton(GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                           glm::vec2 anchor, glm::vec2 pos)
{
    engine::Image* image = Pic(parent, name, sprite, anchor, pos);
    // Pic turned this off, and without it the button would get no taps.
    image->raycastTarget = true;
    auto* button = image->gameObject().AddComponent<engine::Button>();
    AddClickSound(*button);
    return button;
}

// The caption's child is named "Text", and the lobby's message window finds it by that name.
engine::Button* CaptionButton(GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                              const std::string& caption, glm::vec2 anchor, glm::vec2 pos, float fontSize)
{
    engine::Button* button = IconButton(parent, name, sprite, anchor, pos);
    // The face stands on a lip: the caption sits a little above the middle.
    Label(button->gameObject(), "Text", caption, {0.5f, 0.5f}, {0, 4}, sprite->pixelSize(), fontSize);
    return button;
}

void AddClickSound(engine::Button& button)
{
    // The listener captures nothing and reads the setting at each press, so switching sounds on or
    // off works at once on existing buttons. A clip that cannot be found leaves the press silent.
    // Each call adds another listener, and IconButton has already made one for its buttons.
    button.onClick.Add([] {
        if (!GameSetting::isSound)
            return;
        if (auto clip = CachedClip("Audio/UI/click"))
            InterfaceSounds()->PlayOneShot(clip);
    });
}

engine::AudioSource* AddMenuMusic()
{
    auto* music = GameObject::New("Music")->AddComponent<engine::AudioSource>();
    music->clip = CachedClip("Audio/Music/menu");
    music->loop = true;
    music->ignoreTimeScale = true;
    music->volume = kMenuMusicVolume;
    music->playOnAwake = true;
    // Read once, when the source is made: a later change of the setting has to be applied to the
    // returned source, which is why callers keep it.
    music->mute = !GameSetting::isMusic;
    return music;
}

} // namespace content::menu
