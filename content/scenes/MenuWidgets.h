#pragma once
// Builders for the menu screens' interface: pictures at their own size,
// outlined labels, captioned buttons with their click sound, and the menu
// music. Positions are canvas units from an anchor point of the parent
// (0..1 of its rectangle) to the element's centre.

#include "content/art/InterfaceArt.h"
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace content::menu {

engine::RectTransform& Place(engine::GameObject& go, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);

// A picture centred at `pos` from the parent's `anchor`, at its own size; no raycast target.
engine::Image* Pic(engine::GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                   glm::vec2 anchor, glm::vec2 pos);
// A picture on a place inside another picture.
engine::Image* PicIn(engine::GameObject& picture, const char* name, const art::InterfaceSprite& sprite,
                     const art::ArtRect& r);
// A picture over the whole of its parent.
engine::Image* FullScreen(engine::GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                          glm::vec4 color = glm::vec4(1.0f));

// White bold text with the house outline, on one line unless told to wrap.
engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size, float fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    glm::vec4 color = art::kTextWhite);
engine::Text* LabelIn(engine::GameObject& picture, const char* name, const std::string& text,
                      const art::ArtRect& r, float fontSize,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      glm::vec4 color = art::kTextWhite);

// A button on its picture with a caption raised onto its face, and its click sound.
engine::Button* CaptionButton(engine::GameObject& parent, const char* name,
                              const art::InterfaceSprite& sprite, const std::string& caption,
                              glm::vec2 anchor, glm::vec2 pos, float fontSize = 30);
// A button that is its picture alone (round icons), with its click sound.
engine::Button* IconButton(engine::GameObject& parent, const char* name, const art::InterfaceSprite& sprite,
                           glm::vec2 anchor, glm::vec2 pos);

// The interface click on every press of `button`, while sound effects are on.
// It plays from a source that outlives the scene, so that a button that
// changes the scene is heard too.
void AddClickSound(engine::Button& button);

// The menus' music loop on its own object, playing from the start; muted while music is off.
engine::AudioSource* AddMenuMusic();

} // namespace content::menu
