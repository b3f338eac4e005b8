// The numeric-text rule shared by the settings store and the editor's number boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zemrod {

// The number a text begins with: blanks, tabs and line feeds are ignored anywhere; then sign,
// digits, decimal point and exponent up to the first other character; "&H"/"&O" introduce
// hexadecimal or octal digits. A text without a number gives 0.
double NumericText(std::string_view text);

// Rounded to the nearest 32-bit signed integer, halves to the even neighbour; nullopt when the
// value lies outside the 32-bit range or is not finite.
std::optional<int32_t> RoundToInt32(double value);

} // namespace zemrod
