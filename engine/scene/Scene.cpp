/*
 * Wraps one hidden, nameless holder node, to which adding roots and finding paths are passed on.
 */
#include "engine/scene/Scene.h"

namespace Engine
{

Scene::Scene(Runtime& owner, std::string sceneName, bool isPersistent)
    : runtime(&owner), name(std::move(sceneName)), holder(new Node(owner, "")), persistent(isPersistent)
{
    holder->scene = this;
}

Scene::~Scene()
{
    // Handles to the scene read as null before the holder and its nodes are destroyed.
    ReleaseHandle();
}

Node& Scene::AddRoot(std::string nodeName)
{
    return holder->AddChild(std::move(nodeName));
}

Node* Scene::Find(std::string_view path) const
{
    return holder->Find(path);
}

} // namespace Engine
