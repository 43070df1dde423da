#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Bootstrap
{

// The state snapshot that the automation driver dumps and compares: one JSON object whose members
// come from registered providers ("phase", "save", "windows", ...). Members keep the order their
// provider gives, so "save" reads exactly as the record is written.
class StateSnapshot
{
public:
    // Adds (or replaces) the provider of the member `name`.
    static void Register(std::string name, std::function<nlohmann::ordered_json()> provider);
    // Every member, taken now; a provider that throws gives {"error": message} for its member.
    static nlohmann::ordered_json Take();
    // Forgets every provider (tests only).
    static void ResetForTests();
};

} // namespace Bootstrap
