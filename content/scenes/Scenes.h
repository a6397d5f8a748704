#pragma once
// Scene builders, one per build index.

#include <functional>
#include <vector>

class BGMManager;

namespace content {

void BuildMainMenuScene();
void BuildSelectScene();
void BuildLoadingScene();
void BuildPlayScene();
void BuildLobbyScene();
// The pictures the fight scene paints before it is built (what it shows and
// spawns), as painting jobs, the longest first: the loading screen paints
// them on its frames, so that the build finds them made.
std::vector<std::function<void()>> FightPictureJobs();
// The fight scene's music player (BGMManager with its source and jingles).
BGMManager* AddFightMusic();
// The developer showcase of the drawing layer.
void BuildShowcaseScene();

// The developer scenes and their build indices.
inline constexpr int kShowcaseSceneIndex = 10; // the drawing layer's showcase
void BuildCastScene();                         // every fighter's figure, poses and portrait
inline constexpr int kCastSceneIndex = 11;
void BuildStagesScene(); // the fight's stages, banners, fader and sparks
inline constexpr int kStagesSceneIndex = 12;
void BuildInterfaceScene(); // the interface pictures
inline constexpr int kInterfaceSceneIndex = 13;
void BuildControlsMenuScene(); // the controls editor over the main menu
inline constexpr int kControlsMenuSceneIndex = 14;
void BuildControlsFightScene(); // the controls editor over a paused fight
inline constexpr int kControlsFightSceneIndex = 15;

} // namespace content
