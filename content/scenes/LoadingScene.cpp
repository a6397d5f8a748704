// The loading scene (build index 2): the title over its backdrop, the
// animated caption and the percentage over the progress bar, and one tip.

#include "content/art/InterfaceArt.h"
#include "content/art/paint/PaintJobs.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/Scenes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NarrowScreenFit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSetting.h"
#include "game/flow/Loading.h"

#include <algorithm>
#include <span>
#include <vector>

namespace content {
namespace {

constexpr float kTipMargin = 20.0f;

// The loading screen's frames wait for its bar anyway: they paint the next
// scene's pictures meanwhile, a batch a frame (a job for each painting
// thread), so that its build finds them made. What is left when the bar is
// full, the build paints.
class PaintAhead : public engine::Component
{
public:
    std::vector<art::PaintJob> jobs;

protected:
    void Update() override
    {
        const std::size_t batch =
            std::min(jobs.size() - m_next, static_cast<std::size_t>(art::PaintThreads()));
        art::PaintAll(std::span<const art::PaintJob>(jobs).subspan(m_next, batch));
        m_next += batch;
        if (m_next == jobs.size())
            SetEnabled(false);
    }

private:
    std::size_t m_next = 0;
};

} // namespace

void BuildLoadingScene()
{
    using namespace engine;
    using namespace content::menu;
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    FullScreen(*canvas, "background", art::LoadingBackground());
    Image* logo = Pic(*canvas, "title", art::TitleLogo(), {0.5f, 0.5f}, {0, 150});
    logo->rectTransform().SetSize(art::kTitleLogoSize * 0.7f);

    Text* caption = Label(*canvas, "LoadingText", "Loading", {0.5f, 0}, {-250, 262}, {300, 40}, 30,
                          TextAnchor::MiddleLeft);
    Text* percent = Label(*canvas, "ProgressText", "0/%", {0.5f, 0}, {300, 262}, {200, 40}, 30,
                          TextAnchor::MiddleRight, art::kTextGold);
    Pic(*canvas, "frame", art::LoadingBarFrame(), {0.5f, 0}, {0, 215});
    Image* bar = Pic(*canvas, "ProcessBar", art::LoadingBarFill(), {0.5f, 0}, {0, 215});
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0.0f);

    GameObject& plate = Pic(*canvas, "tip", art::TipPlate(), {0.5f, 0}, {0, 100})->gameObject();
    // As wide as a 4:3 screen: it keeps a margin there.
    plate.AddComponent<NarrowScreenFit>()->fullWidth = art::kTipPlateSize.x + 2 * kTipMargin;
    Text* tip = LabelIn(plate, "TipText", "", art::kTipPlateText, 22, TextAnchor::MiddleLeft);
    tip->wrap = true;

    auto* loading = GameObject::New("Loading")->AddComponent<Loading>();
    loading->processBar = bar;
    loading->loadingText = caption;
    loading->progressText = percent;
    loading->text_tip = tip;

    if (GameSetting::nextLevelIndex == GameSetting::level_play)
        GameObject::New("PaintAhead")->AddComponent<PaintAhead>()->jobs = FightPictureJobs();
}

} // namespace content
