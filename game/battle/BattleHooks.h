#pragma once

#include "game/battle/BattleTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace State
{

// One authored cell of a grid template.
struct BlockTemplate
{
    BlockColor color = BlockColor::Colorless;
    BlockStatus status = BlockStatus::None;
};

// An authored grid layout; the entry of row r and column c is blocks[c + r * cols].
struct GridTemplate
{
    int32_t cols = 0;
    int32_t rows = 0;
    std::vector<BlockTemplate> blocks;
};

// The battle's calls into the rest of the game (sound, assets, windows, tutorial, stages, save).
// The default answers do nothing, find no template and report the tutorial as finished.
class BattleHooks
{
public:
    virtual ~BattleHooks() = default;
    // Plays a sound at once.
    virtual void PlaySound(std::string_view /*soundId*/) {}
    // The grid template registered under an asset id ("stage_" + stage id), or none.
    virtual std::optional<GridTemplate> GetGridTemplate(std::string_view /*assetId*/) { return std::nullopt; }
    // Opens a window now (an ability that empties the arena, debug wins).
    virtual void OpenWindow(WindowType /*windowType*/) {}
    // Whether the tutorial has reached its end phase.
    virtual bool TutorialFinished() { return true; }
    // Completes the current tutorial step (a battle finished during the tutorial).
    virtual void TutorialCompleteStep() {}
    // Grants a won stage's rewards.
    virtual void CompleteStage(Stage& /*stage*/, bool /*sideVictory*/) {}
    // Queues a save of the game state.
    virtual void EnqueueSave() {}
};

} // namespace State
