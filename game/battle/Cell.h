#pragma once

#include "engine/core/Event.h"
#include "game/battle/Block.h"

#include <cstdint>
#include <string>

namespace State
{

// A cell's place on the grid; records name cells by it.
struct CellPos
{
    int32_t row = 0;
    int32_t col = 0;
    bool operator==(const CellPos&) const = default;
};

// One place of the grid and the block it holds.
class Cell
{
public:
    Cell(int32_t row, int32_t col) : row(row), col(col) {}

    // Row from 0 (top; blocks fall toward the highest row).
    int32_t row;
    // Column from 0.
    int32_t col;
    // The block; empty only inside generation and refill.
    BlockPtr block;
    // The block was replaced in a way the view must redraw at once.
    Engine::Event<> EventBlockChanged;
    // The cell joined or left a chain.
    Engine::Event<> EventLinkChanged;

    // Where the cell is.
    CellPos Pos() const { return {row, col}; }
    // Stores a block without notice.
    void SetBlock(BlockPtr newBlock) { block = std::move(newBlock); }
    // Raises EventBlockChanged.
    void BlockChanged() { EventBlockChanged.Raise(); }
    // Raises EventLinkChanged.
    void LinkChanged() { EventLinkChanged.Raise(); }
    // "{row+1}x{col+1}".
    std::string ToString() const { return std::to_string(row + 1) + "x" + std::to_string(col + 1); }
};

} // namespace State
