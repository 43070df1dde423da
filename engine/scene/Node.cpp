/*
 * Keeps the scene tree, in which each parent owns its children and raw parent pointers lead back
 * up. The top of every scene is a hidden holder node, the one with its scene field set; upward
 * walks stop there, and Parent hides it from callers. Changes that can affect whether components
 * are active end with a Sync call to the runtime, after the tree is consistent again.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

Node::Node(Runtime& owner, std::string nodeName) : runtime(&owner), name(std::move(nodeName))
{
}

Node::~Node()
{
    // Handles read as null before the subtree goes, so a destructor below never sees a half-gone parent.
    ReleaseHandle();
    // Components go before the children, while the other fields of this node still exist.
    components.clear();
    children.clear();
}

Node* Node::Parent() const
{
    return parent && !parent->scene ? parent : nullptr;
}

Scene& Node::GetScene() const
{
    const Node* at = this;
    while (!at->scene)
    {
        at = at->parent;
    }
    return *at->scene;
}

Node* Node::Holder()
{
    Node* at = this;
    while (!at->scene)
    {
        at = at->parent;
    }
    return at;
}

Node& Node::AddChild(std::string childName)
{
    std::unique_ptr<Node> child(new Node(*runtime, std::move(childName)));
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

void Node::SetParent(Node* newParent)
{
    if (scene)
    {
        throw std::invalid_argument("a scene's holder node cannot move");
    }
    Node* target = newParent ? newParent : GetScene().holder.get();
    // Walks up from the new parent. Meeting this node on the way would mean a cycle, cut off from
    // the scene and owning itself.
    for (Node* at = target; at; at = at->parent)
    {
        if (at == this)
        {
            throw std::invalid_argument("a node cannot move below itself");
        }
    }
    if (target == parent)
    {
        return;
    }
    auto& siblings = parent->children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the slot is erased, since erasing it first would delete the
    // node and its subtree.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent = target;
    target->children.push_back(std::move(self));
    runtime->Sync(*this);
}

std::size_t Node::SiblingIndex() const
{
    const auto& siblings = parent->children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void Node::SetSiblingIndex(std::size_t index)
{
    auto& siblings = parent->children;
    std::size_t from = SiblingIndex();
    // The index is the final position, because the node is inserted after its removal. In A, B, C,
    // D, moving A to 2 gives B, C, A, D, and an index of 9 is clamped to 3.
    std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to)
    {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

bool Node::ActiveInHierarchy() const
{
    for (const Node* at = this; at; at = at->parent)
    {
        if (!at->activeSelf)
        {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool value)
{
    if (activeSelf == value)
    {
        return;
    }
    activeSelf = value;
    runtime->Sync(*this);
}

Component& Node::Attach(std::unique_ptr<Component> component)
{
    component->node = this;
    components.push_back(std::move(component));
    // The reference is to the component itself, so it stays valid if a hook run by Sync adds more
    // components and the vector grows.
    Component& added = *components.back();
    runtime->Sync(added);
    return added;
}

Node* Node::Find(std::string_view path) const
{
    const Node* at = this;
    while (!path.empty())
    {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are refused, so "/Grid", "Grid/" and "Grid//Slot" all give null.
        if (segment.empty() || (slash != std::string_view::npos && path.empty()))
        {
            return nullptr;
        }
        const Node* next = nullptr;
        for (const auto& child : at->children)
        {
            if (child->name == segment)
            {
                // The first sibling with the name wins, and the search does not come back to try a
                // later one of the same name.
                next = child.get();
                break;
            }
        }
        if (!next)
        {
            return nullptr;
        }
        at = next;
    }
    return at == this ? nullptr : const_cast<Node*>(at);
}

std::string Node::Path() const
{
    std::string path = name;
    for (const Node* at = Parent(); at; at = at->Parent())
    {
        path = at->name + "/" + path;
    }
    return path;
}

void Node::Destroy()
{
    if (destroying)
    {
        return;
    }
    // The flag keeps a node from being queued twice. Descendants are not flagged; IsDestroying
    // finds this one by walking up.
    destroying = true;
    runtime->pendingNodes.emplace_back(this);
}

bool Node::IsDestroying() const
{
    for (const Node* at = this; at; at = at->parent)
    {
        if (at->destroying)
        {
            return true;
        }
    }
    return false;
}

CancellationToken Node::DestroyToken()
{
    if (!destroySource)
    {
        destroySource = std::make_unique<CancellationSource>();
    }
    return destroySource->Token();
}

} // namespace Engine
