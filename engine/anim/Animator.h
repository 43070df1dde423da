#pragma once

#include "engine/ui/Signal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Anim
{

// One clip of a character: a name, a length in seconds, and what it does to the character at
// a normalised time (0..1).
struct AnimationClip
{
    std::string name;
    float length = 1;
    bool loop = false;
    std::function<void(float)> sample;
};

// A state machine of clips driven by named triggers. A state plays its clip; a clip that does
// not loop goes on to the state's `next` when it ends (or stays at its last frame when there is
// none). A trigger moves to its state from the states it lists (from any state when none).
// Leaving a state raises `onStateExit` with its name.
class Animator
{
public:
    // Adds a clip (the controller's clip list keeps the order added).
    void AddClip(AnimationClip clip);
    // Adds a state that plays a clip; `next` is where it goes when the clip ends.
    void AddState(std::string name, std::string clip, std::string next = {});
    // A trigger that moves to `to`, from any state or only from those listed.
    void AddTrigger(std::string trigger, std::string to, std::vector<std::string> from = {});

    // Sets a trigger; it is used at the next Update by the first transition that accepts it.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Jumps to a state at a normalised time of its clip; false for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0);
    // Advances time and follows transitions.
    void Update(float dt);

    const std::string& CurrentState() const;
    float NormalizedTime() const;
    // The clips, in order.
    const std::vector<AnimationClip>& Clips() const { return clips; }
    // The length of the first clip whose name contains a word; 0 when none does.
    float ClipLength(const std::string& nameContains) const;
    // The clip of the first state whose clip name contains a word, or null.
    const AnimationClip* FindClip(const std::string& nameContains) const;

    UI::Signal<const std::string&> onStateExit;

private:
    struct State
    {
        std::string name;
        int clip = -1;
        std::string next;
    };
    struct Transition
    {
        std::string trigger;
        std::string to;
        std::vector<std::string> from;
    };
    int FindState(const std::string& name) const;
    void Enter(int state, float normalized);
    void Sample();

    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<std::string> triggers;
    int current = -1;
    float time = 0;
};

} // namespace Engine::Anim
