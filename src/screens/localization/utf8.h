#pragma once
// The little UTF-8 handling the localization table needs: validating cells and walking code
// points (a glyph atlas needs whole characters, not bytes).
#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// Decodes the code point starting at text[pos]; returns its length in bytes, or 0 when the bytes
// there are not well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace fw
