#pragma once
// Scene builders, one per build index.

namespace content {

void BuildMainMenuScene();
void BuildSelectScene();
void BuildLoadingScene();
void BuildPlayScene();
void BuildLobbyScene();

} // namespace content
