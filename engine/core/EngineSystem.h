#pragma once
// A module that takes part in the frame loop (physics, animation, tweens,
// networking, input, drawing). The engine calls each system's phases in the
// order the systems were added. See Engine::Frame for the loop.

namespace engine {

class EngineSystem
{
public:
    virtual ~EngineSystem() = default;

    // Start of a frame: read devices and scripted input.
    virtual void BeginFrame() {}
    // One physics step, after every FixedUpdate hook: step the world and
    // deliver contact reports.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the Update hooks: network dispatch and the like.
    virtual void Update() {}
    // After timed sequences: animation controllers (dt is scaled frame time).
    virtual void Animate(float /*dt*/) {}
    // After LateUpdate: tweens.
    virtual void LateTick() {}
    // Last in the frame, after deferred destruction: drawing.
    virtual void Render() {}
    // The scene's objects are gone; drop what refers to them.
    virtual void SceneUnloaded() {}
    // The engine is closing down; its objects are still there, and go next.
    virtual void Shutdown() {}
};

} // namespace engine
