#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

#include <string>

namespace Presentation::Battle::Arena
{

// A battle figure's animation: the state machine of its clips ("Idle", "Attack" or "AttackDistance",
// "Damage", "Death") driven by the triggers "Attack", "Damage" and "Death", stepped with scaled time.
class CharacterAnimator : public Engine::Component
{
public:
    // The state machine.
    Engine::Anim::Animator animator;
    // The effect shown over the figure when it strikes (a flash image), hidden while idle.
    Engine::Ref<Engine::UI::Image> attackFx;
    // The fraction of the attack after which the effect shows.
    float attackFxDelay = 0.4f;

    // Builds a figure under a parent: a node named after the template id whose body shows the sprite,
    // with its attack effect and clips.
    static CharacterAnimator& Spawn(Engine::UI::Widget& parent, const std::string& templateId,
                                    const std::string& sprite, float size, bool ranged, bool facesLeft);
    // Builds the clips and states of a figure whose art is `body`; a ranged figure's attack clip is
    // named "AttackDistance".
    void Build(Engine::UI::Widget& body, bool ranged, bool facesLeft);
    // Sets a trigger ("Attack", "Damage", "Death").
    void SetTrigger(const std::string& trigger) { animator.SetTrigger(trigger); }
    // Plays the idle loop from a normalised time.
    void PlayIdle(float normalizedTime) { animator.Play("Base.Idle", normalizedTime); }
    // The length of the first clip whose name holds a word (0 without one).
    float ClipLength(const std::string& word) const { return animator.ClipLength(word); }
    // The name of the first clip whose name holds a word ("" without one).
    std::string ClipName(const std::string& word) const;
    // The hero's attack: trigger, effect after a part of the clip, sound after a fifth; its length.
    float PlayHeroAttack();

protected:
    void Update() override;

private:
    float fxTimer = -1;
    float fxShown = 0;
};

} // namespace Presentation::Battle::Arena
