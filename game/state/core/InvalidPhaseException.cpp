/*
 * Builds the error for a late join, naming both phases in its text; a phase out of range shows as
 * an empty name.
 */
#include "game/state/core/InvalidPhaseException.h"

#include <string>

namespace State
{

namespace
{
std::string Message(InitPhase current, InitPhase phase)
{
    return std::string(
               "InvalidPhaseException. Phase provided needs to be later than currently active one. ") +
           "Current " + std::string(InitPhaseName(current)) + " - Phase " + std::string(InitPhaseName(phase));
}
} // namespace

// The base is initialised before the members, so Message reads the parameters.
InvalidPhaseException::InvalidPhaseException(InitPhase current, InitPhase phase)
    : std::logic_error(Message(current, phase)), current(current), phase(phase)
{
}

} // namespace State
