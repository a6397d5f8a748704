/*
 * Loads the next scene in the background and holds its activation back until a counted display is
 * full. One coroutine starts the load, another cycles the caption, and Update moves the display
 * and finally releases the scene. They meet in async, and Update does nothing while that is empty.
 */
#include "game/flow/Loading.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "game/data/XMLManager.h"
#include "game/flow/GameSetting.h"

void Loading::Start()
{
    // The tips always come from the shipped file.
    if (auto tips = XMLManager::GetXmlNodeList("Tips", "/Infos/Info"))
        for (const auto& node : *tips)
            tipList.push_back(node.Attribute("tip"));

    // A missing or empty tips file shows no tip; the loading itself goes on.
    if (text_tip && !tipList.empty())
        text_tip->SetText(
            tipList[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(tipList.size())))]);

    _nowprocess = 0;
    StartCoroutine(LoadScene());
    if (loadingText)
        StartCoroutine(ShowLoadingText());
}

engine::Task Loading::LoadScene()
{
    async = engine::SceneManager::LoadSceneAsync(GameSetting::nextLevelIndex);
    if (!async)
        co_return;
    // Without this the new scene could take over before the display has run its course.
    async->allowSceneActivation = false;
    const auto op = async;
    while (!op->isDone())
        co_await engine::NextFrame{};
}

// One round of the caption takes 0.1 + 0.2 + 0.3 + 0.4 = 1 second. The text is tested again after
// each wait, since it may have gone meanwhile.
engine::Task Loading::ShowLoadingText()
{
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        if (loadingText)
            loadingText->SetText("Loading.");
        co_await engine::WaitForSeconds(0.2f);
        if (loadingText)
            loadingText->SetText("Loading..");
        co_await engine::WaitForSeconds(0.3f);
        if (loadingText)
            loadingText->SetText("Loading...");
        co_await engine::WaitForSeconds(0.4f);
    }
}

void Loading::Update()
{
    if (!async)
        return;
    const float p = async->progress();
    // From 0.9 on the load counts as finished: 0.5 sets the target to 50, 0.9 sets it to 100.
    if (p < 0.9f)
        toProcess = static_cast<std::uint32_t>(p * 100.0f);
    else
        toProcess = 100;

    if (_nowprocess < toProcess)
        ++_nowprocess;

    if (processBar)
        processBar->SetFillAmount(static_cast<float>(_nowprocess) / 100.0f);
    if (progressText)
        progressText->SetText(std::to_string(_nowprocess) + "/%");

    if (_nowprocess == 100)
        async->allowSceneActivation = true;
}
