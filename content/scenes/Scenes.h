#pragma once
// Scene builders, one per build index.

namespace content {

void BuildMainMenuScene();
void BuildSelectScene();
void BuildLoadingScene();
void BuildPlayScene();
void BuildLobbyScene();
// The developer showcase of the drawing layer.
void BuildShowcaseScene();

// The developer view of the fight's stages, banners, fader and sparks.
void BuildStagesScene();

// Build index of the developer showcase.
inline constexpr int kShowcaseSceneIndex = 10;
// Build index of the developer view of the stages.
inline constexpr int kStagesSceneIndex = 12;

} // namespace content
