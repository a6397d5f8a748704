#pragma once
// Registers everything the game ships (data files, scenes, templates) with
// the current engine context. Call once per context, before the first scene.

namespace content {

void RegisterAll();

// The parts of RegisterAll, for tests that need only some of it.
void RegisterShippedData();
void RegisterScenes();

} // namespace content
