#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"

namespace Presentation::Generic
{

// A scroll view inside another: a mostly horizontal drag scrolls this view, a mostly vertical one
// scrolls the parent view, and a diagonal one (30° to 60°) scrolls neither.
class NestedScrollRect : public Engine::UI::ScrollView
{
public:
    explicit NestedScrollRect(std::string name = "NestedScrollRect") : ScrollView(std::move(name)) {}

    // The view drags are passed to; giving the view itself clears it.
    void SetParentScrollRect(Engine::UI::ScrollView* parent);
    // Whether drags go to the parent now.
    bool IsDraggingParent() const { return isDraggingParent; }
    // Whether this view scrolls itself now.
    bool IsDraggingSelf() const { return isDraggingSelf; }

    void OnInitializePotentialDrag(Engine::UI::PointerEvent& e) override;
    void OnBeginDrag(Engine::UI::PointerEvent& e) override;
    void OnDrag(Engine::UI::PointerEvent& e) override;
    void OnEndDrag(Engine::UI::PointerEvent& e) override;

private:
    void UpdateState(Engine::UI::PointerEvent& e);
    void SetSelf(bool on, Engine::UI::PointerEvent& e);
    void SetParent(bool on, Engine::UI::PointerEvent& e);

    bool isDraggingParent = false;
    bool isDraggingSelf = false;
    Engine::Ref<Engine::UI::ScrollView> parentScrollRect;
};

} // namespace Presentation::Generic
