// Windows-1252 <-> UTF-8 for all 256 byte values (the five undefined bytes map to the C1 code
// points of the same number), so that text shown and stored back keeps every byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zemrod {

std::string Cp1252ToUtf8(std::string_view bytes);
// The bytes as UTF-8 between double quotes, as messages name a class or a value.
std::string QuotedUtf8(std::string_view bytes);
// nullopt when the text holds a character that has no Windows-1252 byte, or is not UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace zemrod
