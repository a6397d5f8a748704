#pragma once
// The loading scene: loads GameSetting::nextLevelIndex in the background while
// a bar and a percentage run up one percent a frame at most, an animated
// "Loading..." caption plays and one random tip shows. It switches when the
// display reaches 100, so it lasts at least 100 frames however fast the load.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Loading : public engine::Component
{
public:
    engine::Ref<engine::Image> processBar;  // optional
    engine::Ref<engine::Text> loadingText;  // optional
    engine::Ref<engine::Text> progressText; // optional
    engine::Ref<engine::Text> text_tip;
    std::shared_ptr<engine::AsyncOperation> async;
    std::uint32_t _nowprocess = 0;
    std::vector<std::string> tipList;
    std::uint32_t toProcess = 0;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task LoadScene();
    engine::Task ShowLoadingText();
};
