#pragma once

namespace Presentation
{

// The base of the authored data templates kept in the asset registry.
class Template
{
public:
    virtual ~Template() = default;
};

} // namespace Presentation
