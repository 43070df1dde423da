#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Render
{

// Decodes the code point at `pos` and advances `pos`; U+FFFD for a malformed sequence.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace Engine::Render
