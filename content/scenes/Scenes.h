#pragma once
// Scene builders, one per build index.

class BGMManager;

namespace content {

void BuildMainMenuScene();
void BuildSelectScene();
void BuildLoadingScene();
void BuildPlayScene();
void BuildLobbyScene();
// The fight scene's music player (BGMManager with its source and jingles).
BGMManager* AddFightMusic();
// The developer showcase of the drawing layer.
void BuildShowcaseScene();

// The developer sheet of every fighter's figure, poses and portrait.
void BuildCastScene();

// Build index of the developer showcase.
inline constexpr int kShowcaseSceneIndex = 10;
// Build index of the cast sheet.
inline constexpr int kCastSceneIndex = 11;

// The developer gallery of the interface pictures.
void BuildInterfaceScene();
inline constexpr int kInterfaceSceneIndex = 13;

} // namespace content
