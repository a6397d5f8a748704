#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Loading.h"

namespace content {

void BuildLoadingScene()
{
    using namespace engine;
    GameObject* canvas = GameObject::New("Canvas");

    GameObject* bar = GameObject::New("ProcessBar", &canvas->transform());
    auto* barImage = bar->AddComponent<Image>();
    barImage->SetFillAmount(0.0f);
    barImage->SetColor({0.93f, 0.74f, 0.18f, 1.0f});

    auto* caption = GameObject::New("LoadingText", &canvas->transform())->AddComponent<Text>();
    caption->SetText("Loading");
    auto* percent = GameObject::New("ProgressText", &canvas->transform())->AddComponent<Text>();
    percent->SetText("0/%");
    auto* tip = GameObject::New("TipText", &canvas->transform())->AddComponent<Text>();

    auto* loading = GameObject::New("Loading")->AddComponent<Loading>();
    loading->processBar = barImage;
    loading->loadingText = caption;
    loading->progressText = percent;
    loading->text_tip = tip;
}

} // namespace content
