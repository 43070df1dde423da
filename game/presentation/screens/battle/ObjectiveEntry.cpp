/*
 * Builds a square tile of background, icon and count, then fills it from an objective that is
 * either wrapped here or owned elsewhere. Build has to come before Init, because Init writes to
 * the parts without checking them.
 */
#include "game/presentation/screens/battle/ObjectiveEntry.h"

#include "game/foundation/EnumInfo.h"

namespace Presentation::Battle::Arena
{

void ObjectiveEntry::Build(float size)
{
    sizeDelta = {size, size};
    Element().preferredWidth = size;
    Element().preferredHeight = size;
    auto& back = Add<Engine::UI::Image>("Background");
    back.Stretch();
    back.raycastTarget = false;
    bg = &back;
    auto& head = Add<Engine::UI::Image>("Icon");
    head.Stretch(size * 0.14f, size * 0.2f, size * 0.14f, size * 0.08f);
    head.preserveAspect = true;
    head.raycastTarget = false;
    icon = &head;
    auto& text = Add<Engine::UI::Label>("Count");
    text.anchorMin = {0, 0};
    text.anchorMax = {1, 0};
    text.pivot = {0.5f, 0};
    text.sizeDelta = {0, size * 0.4f};
    text.fontSize = size * 0.3f;
    text.bold = true;
    text.color = Engine::Render::Color::Rgb(0xFFF8E8);
    text.shadowColor = Engine::Render::Color::Rgb(0x2A1F3D).WithAlpha(0.9f);
    text.horizontal = Engine::UI::Label::HAlign::Center;
    label = &text;
}

void ObjectiveEntry::Init(const State::ParsedObjective& content)
{
    owned = std::make_unique<State::Objective>(content);
    Init(*owned);
}

void ObjectiveEntry::Init(const State::Objective& shown)
{
    // The overload above passes *owned itself, which must survive this call; a wrapper left from
    // an earlier Init is released.
    if (owned && owned.get() != &shown)
    {
        owned.reset();
    }
    // Just the address is kept, so a live objective has to outlive this entry or its last Refresh.
    objective = &shown;
    bg->SetSprite("bg_obj_" + std::string(Utility::EnumName(shown.Color())));
    icon->SetSprite("icon_enemy_head_" + shown.Id());
    Refresh();
}

void ObjectiveEntry::Refresh()
{
    if (objective != nullptr)
    {
        label->SetText(std::to_string(std::max(0, objective->remaining)));
    }
}

} // namespace Presentation::Battle::Arena
