#pragma once
// The two rows of round marks under the bars in a versus match: one mark a
// round for each side, won, lost, or not played yet. Hidden in single play.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

class UIRoundResult : public engine::Component
{
public:
    static UIRoundResult* Instance();

    std::vector<engine::Ref<engine::Image>> Player_1Items; // index: round - 1
    std::vector<engine::Ref<engine::Image>> Player_2Items;
    std::shared_ptr<engine::Sprite> itemWinSprite;
    std::shared_ptr<engine::Sprite> itemLoseSprite;
    std::shared_ptr<engine::Sprite> itemNoneSprite;

    void SetPlayer1Result(int round, bool isWin);
    void SetPlayer2Result(int round, bool isWin);
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Mark(std::vector<engine::Ref<engine::Image>>& row, int round, bool isWin);

    static inline engine::Ref<UIRoundResult> _instance;
};
