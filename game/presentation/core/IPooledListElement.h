#pragma once

namespace Presentation
{

// An element view of a pooled list: redraws itself from the value it was bound to.
class IPooledListElement
{
public:
    virtual ~IPooledListElement() = default;
    // Redraws the element.
    virtual void Refresh() = 0;
};

} // namespace Presentation
