#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"

#include <string>

namespace Presentation::Screens
{

// A colour tab of the weapon list and the loadout editor: shows whether it is the current tab and
// whether its colour is effective against the stage, and tells its listener when it is pressed.
class ColorCategoryElement : public Engine::Component
{
public:
    // The tab listener.
    class ICategoryParent
    {
    public:
        virtual ~ICategoryParent() = default;
        // A tab was pressed.
        virtual void ActionCategorySelected(Content::BlockColor category) = 0;
    };

    Engine::Ref<Engine::Node> activeGroup;
    Engine::Ref<Engine::Node> inactiveGroup;
    Content::BlockColor category = Content::BlockColor::Colorless;
    Engine::Ref<Engine::UI::Button> button;
    // May be absent.
    Engine::Ref<Engine::Node> effectiveGroup;
    ICategoryParent* parent = nullptr;

    // Builds a tab `size` units large for a colour: the colour's block on a frame, brighter while current,
    // with the effective mark at its corner.
    static ColorCategoryElement& Build(Engine::UI::Widget& parentWidget, const std::string& name,
                                       Content::BlockColor color, Engine::UI::Vec2 size);

    // Keeps the listener.
    void Init(ICategoryParent* listener);
    // Shows the current look when `currentCategory` is this tab's; only another tab can be pressed.
    void Set(Content::BlockColor currentCategory);
    // Shows or hides the effective mark.
    void SetEffective(bool effective);
    // The button's press handler: tells the listener.
    void ActionSelect();
};

} // namespace Presentation::Screens
