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

// Build index of the developer showcase.
inline constexpr int kShowcaseSceneIndex = 10;

// The developer gallery of the interface pictures.
void BuildInterfaceScene();
inline constexpr int kInterfaceSceneIndex = 13;

} // namespace content
