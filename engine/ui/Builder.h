#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"

#include <concepts>
#include <functional>
#include <string>
#include <utility>

namespace Engine::UI
{

// A small fluent builder for screens: creates a widget under a parent and sets it up in one
// expression, children included.
//
//   Build<Image>(root, "Panel").Stretch().Sprite("ui_frame_panel").Sliced()
//       .Child<Label>("Title", [](auto& b) { b.Top(120).Text("Hello").FontSize(64); });
template <class T>
class Builder
{
public:
    Builder(Widget& parent, std::string name) : widget(parent.Add<T>(std::move(name))) {}
    explicit Builder(T& existing) : widget(existing) {}

    // The widget being built.
    T& Get() { return widget; }
    operator T&() { return widget; }

    Builder& Anchors(Vec2 min, Vec2 max)
    {
        widget.SetAnchors(min, max);
        return *this;
    }
    // Anchors and pivot at one point of the parent (0..1 on each axis).
    Builder& At(Vec2 anchor)
    {
        widget.anchorMin = widget.anchorMax = widget.pivot = anchor;
        return *this;
    }
    Builder& Pivot(Vec2 p)
    {
        widget.pivot = p;
        return *this;
    }
    Builder& Position(Vec2 p)
    {
        widget.anchoredPosition = p;
        return *this;
    }
    Builder& Size(Vec2 s)
    {
        widget.sizeDelta = s;
        return *this;
    }
    Builder& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0)
    {
        widget.Stretch(left, bottom, right, top);
        return *this;
    }
    // A band across the top of the parent, `height` tall, `offset` below its top edge.
    Builder& Top(float height, float offset = 0)
    {
        widget.anchorMin = {0, 1};
        widget.anchorMax = {1, 1};
        widget.pivot = {0.5f, 1};
        widget.sizeDelta = {0, height};
        widget.anchoredPosition = {0, -offset};
        return *this;
    }
    Builder& Scale(float s)
    {
        widget.scale = {s, s};
        return *this;
    }
    Builder& Rotation(float degrees)
    {
        widget.rotation = degrees;
        return *this;
    }
    Builder& Active(bool a)
    {
        widget.SetActive(a);
        return *this;
    }
    Builder& Canvas(int order, bool overrideSorting = true)
    {
        widget.MakeCanvas(order, overrideSorting);
        return *this;
    }
    Builder& Alpha(float a)
    {
        widget.Group().alpha = a;
        return *this;
    }
    Builder& Raycast(bool on)
    {
        widget.raycastTarget = on;
        return *this;
    }
    Builder& Clip(bool on = true)
    {
        widget.clipsChildren = on;
        return *this;
    }
    Builder& Preferred(float w, float h)
    {
        widget.Element().preferredWidth = w;
        widget.Element().preferredHeight = h;
        return *this;
    }
    // Images.
    Builder& Sprite(std::string id)
        requires std::derived_from<T, Image>
    {
        widget.SetSprite(std::move(id));
        return *this;
    }
    Builder& Sliced()
        requires std::derived_from<T, Image>
    {
        widget.type = Image::Type::Sliced;
        return *this;
    }
    Builder& Tint(Color c)
        requires(std::derived_from<T, Image> || std::derived_from<T, Label>)
    {
        widget.color = c;
        return *this;
    }
    // Labels.
    Builder& Text(std::string text)
        requires std::derived_from<T, Label>
    {
        widget.SetText(std::move(text));
        return *this;
    }
    Builder& FontSize(float size)
        requires std::derived_from<T, Label>
    {
        widget.fontSize = size;
        return *this;
    }
    Builder& Align(Label::HAlign h, Label::VAlign v = Label::VAlign::Middle)
        requires std::derived_from<T, Label>
    {
        widget.horizontal = h;
        widget.vertical = v;
        return *this;
    }
    // Buttons.
    Builder& OnClick(std::function<void()> fn)
        requires std::derived_from<T, Button>
    {
        widget.onClick.Add(std::move(fn));
        return *this;
    }
    // Any further set-up.
    Builder& Do(const std::function<void(T&)>& fn)
    {
        fn(widget);
        return *this;
    }
    // A child built by a function.
    template <class U>
    Builder& Child(std::string name, const std::function<void(Builder<U>&)>& fn)
    {
        Builder<U> child(widget, std::move(name));
        fn(child);
        return *this;
    }

private:
    T& widget;
};

// Starts building a widget of type T under a parent.
template <class T = Widget>
Builder<T> Build(Widget& parent, std::string name)
{
    return Builder<T>(parent, std::move(name));
}

} // namespace Engine::UI
