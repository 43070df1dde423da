/*
 * Runs named states one at a time and hands the current clip's normalised time to its sample
 * function. AddState looks its clip up by name when it is called, so clips must be added before
 * the states that use them. Update tries waiting triggers before it moves time. A trigger, a
 * finished clip and Play all change state through Enter, which sets the time and samples at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim
{

void Animator::AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }

void Animator::AddState(std::string name, std::string clip, std::string next)
{
    // The search runs to the end, so the last clip of that name wins. An unknown name leaves -1:
    // the state can be entered, but its time stands still and nothing is sampled.
    int index = -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip)
            index = static_cast<int>(i);
    states.push_back({std::move(name), index, std::move(next)});
    // The first state added becomes current and is sampled here, so its clip's function must be
    // ready to run by now.
    if (current < 0)
        Enter(0, 0);
}

void Animator::AddTrigger(std::string trigger, std::string to, std::vector<std::string> from)
{
    transitions.push_back({std::move(trigger), std::move(to), std::move(from)});
}

void Animator::SetTrigger(const std::string& trigger)
{
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end())
        triggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(triggers, trigger); }

int Animator::FindState(const std::string& name) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::Enter(int state, float normalized)
{
    // Entering the current state again restarts its clip without raising onStateExit. Otherwise
    // current moves before the signal, so a listener that asks for CurrentState already gets the
    // new one.
    if (current >= 0 && current != state)
    {
        const std::string left = states[static_cast<size_t>(current)].name;
        current = state;
        onStateExit.Invoke(left);
    }
    current = state;
    const int clip = states[static_cast<size_t>(state)].clip;
    const float length = clip >= 0 ? clips[static_cast<size_t>(clip)].length : 0;
    // For a clip of 2 s, 0.25 gives 0.5 s and 1.5 is clamped to 2 s. A state without a clip gets
    // 0.
    time = std::clamp(normalized, 0.0f, 1.0f) * length;
    Sample();
}

bool Animator::Play(const std::string& state, float normalizedTime)
{
    const int s = FindState(state);
    if (s < 0)
        return false;
    Enter(s, normalizedTime);
    return true;
}

void Animator::Sample()
{
    if (current < 0)
        return;
    const int clip = states[static_cast<size_t>(current)].clip;
    if (clip < 0)
        return;
    const auto& c = clips[static_cast<size_t>(clip)];
    if (c.sample)
        c.sample(NormalizedTime());
}

void Animator::Update(float dt)
{
    if (current < 0)
        return;
    // Triggers first: a trigger set this frame starts its state from the beginning.
    for (const auto& t : transitions)
    {
        // Transitions are tried in the order added and at most one is taken per Update. A trigger
        // that no transition accepts stays set for later updates.
        if (std::find(triggers.begin(), triggers.end(), t.trigger) == triggers.end())
            continue;
        const std::string& now = states[static_cast<size_t>(current)].name;
        if (!t.from.empty() && std::find(t.from.begin(), t.from.end(), now) == t.from.end())
            continue;
        const int to = FindState(t.to);
        if (to < 0)
            continue;
        ResetTrigger(t.trigger);
        Enter(to, 0);
        return;
    }
    const int clip = states[static_cast<size_t>(current)].clip;
    if (clip < 0)
        return;
    const auto& c = clips[static_cast<size_t>(clip)];
    time += dt;
    // Checked before the loop case because fmod with a zero length gives NaN. For a looping clip
    // of 1.5 s, 1.6 s wraps to 0.1 s.
    if (c.length <= 0)
        time = 0;
    else if (c.loop)
        time = std::fmod(time, c.length);
    else if (time >= c.length)
    {
        // Without a next state the time is held here, so later updates keep sampling the last
        // frame at 1.
        time = c.length;
        const int next = FindState(states[static_cast<size_t>(current)].next);
        if (next >= 0)
        {
            const float over = 0;
            Enter(next, over);
            return;
        }
    }
    Sample();
}

const std::string& Animator::CurrentState() const
{
    static const std::string none;
    return current >= 0 ? states[static_cast<size_t>(current)].name : none;
}

float Animator::NormalizedTime() const
{
    if (current < 0)
        return 0;
    const int clip = states[static_cast<size_t>(current)].clip;
    if (clip < 0 || clips[static_cast<size_t>(clip)].length <= 0)
        return 0;
    return time / clips[static_cast<size_t>(clip)].length;
}

float Animator::ClipLength(const std::string& nameContains) const
{
    const AnimationClip* c = FindClip(nameContains);
    return c ? c->length : 0;
}

const AnimationClip* Animator::FindClip(const std::string& nameContains) const
{
    // A plain substring test: "run" also finds "run_fast" if that was added first. The pointer
    // leads into the clip vector, so a later AddClip can invalidate it.
    for (const auto& c : clips)
        if (c.name.find(nameContains) != std::string::npos)
            return &c;
    return nullptr;
}

} // namespace Engine::Anim
