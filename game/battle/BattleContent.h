#pragma once

#include "game/battle/BattleTypes.h"

#include <string_view>
#include <vector>

namespace State
{

// The content tables the battle rules read: the game's packaged tables, or records a test or tool
// injects. The rules read through it every time and never change the records.
struct BattleContent
{
    const ParsedConstants* constants = nullptr;
    const ParsedBlocks* blocks = nullptr;
    const std::vector<ParsedEnemy>* enemies = nullptr;

    const ParsedConstants& Constants() const { return *constants; }
    const ParsedBlocks& Blocks() const { return *blocks; }
    // The first enemy kind with the id, or none.
    const ParsedEnemy* FindEnemy(std::string_view id) const
    {
        if (enemies == nullptr)
        {
            return nullptr;
        }
        for (const auto& enemy : *enemies)
        {
            if (enemy.id == id)
            {
                return &enemy;
            }
        }
        return nullptr;
    }
};

} // namespace State
