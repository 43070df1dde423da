#pragma once

#include "engine/ui/Widget.h"

namespace Engine::UI
{

// A panel whose anchors follow the screen's safe area (stretching over the part of its root
// canvas that no notch covers). Put it directly under a root canvas.
class SafeAreaPanel : public Widget
{
public:
    explicit SafeAreaPanel(std::string name = "SafeArea");
    void OnBeforeLayout() override;
};

} // namespace Engine::UI
