#pragma once

#include "game/state/core/InitPhase.h"

#include <stdexcept>

namespace State
{

// Raised when a task joins a start-up phase that is not later than the current one.
class InvalidPhaseException : public std::logic_error
{
public:
    // The error for joining `phase` while the sequence is in `current`.
    InvalidPhaseException(InitPhase current, InitPhase phase);
    // The phase the sequence was in.
    InitPhase Current() const { return current; }
    // The phase that was asked for.
    InitPhase Phase() const { return phase; }

private:
    InitPhase current;
    InitPhase phase;
};

} // namespace State
