#pragma once

#include "game/content/tables/ContentStages.h"
#include "game/state/stages/StageState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace State
{

// The player's view of one stage: its saved progress joined with its content row and the stage
// before it.
class Stage
{
public:
    using ParsedStage = Content::ContentStages::ParsedStage;

    // Joins entry `index` of the saved stages with the content row; `prev` is the stage before it.
    Stage(const ParsedStage& content, StageState& saved, size_t index, const Stage* prev);

    // The stage's content row.
    const ParsedStage* content;
    // The stage before it in content order, or none for the first.
    const Stage* prev;

    // The saved entry.
    StageState::Stage& Saved() const { return saved->stages[index]; }

    // The content id.
    const std::string& Id() const { return content->id; }
    // Won at least once.
    bool Done() const { return Saved().done; }
    // The first stage, or one whose predecessor has been won.
    bool Unlocked() const { return prev == nullptr || prev->Done(); }
    // Always true.
    bool CanClaimSide() const { return true; }

    // The content row's values.
    const auto& ColorWeights() const { return content->colorWeights; }
    const auto& Enemies() const { return content->enemies; }
    const auto& JokerColors() const { return content->jokerColors; }
    const auto& Formation() const { return content->formation; }
    const auto& Objectives() const { return content->objectives; }
    const auto& RewardMain() const { return content->rewardMain; }
    const auto& RewardSide() const { return content->rewardSide; }
    int TimerSide() const { return content->timerSide; }
    // The distinct colours of the enemies in enemy order, then the joker colours not yet listed.
    std::vector<Content::BlockColor> EnemyColors() const;

private:
    StageState* saved;
    size_t index;
};

} // namespace State
