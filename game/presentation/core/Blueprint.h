#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <utility>

namespace Presentation
{

// A template object: a named factory that builds a copy of the object under a parent and returns
// the copy's root node. Screens, popups, buttons and battle figures are cloned from these.
class Blueprint
{
public:
    using Factory = std::function<Engine::Node&(Engine::Node& parent)>;

    // A template named `name` built by `factory`.
    Blueprint(std::string name, Factory factory) : name(std::move(name)), factory(std::move(factory)) {}
    virtual ~Blueprint() = default;

    // The template's name (the copies' default name).
    const std::string& Name() const { return name; }
    // Builds a copy under `parent`.
    Engine::Node& Spawn(Engine::Node& parent) const { return factory(parent); }

private:
    std::string name;
    Factory factory;
};

} // namespace Presentation
