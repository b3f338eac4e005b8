#include "host/numeric_text.h"

#include "host/text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zemrod {

namespace {

// Only these: a carriage return, like any other character, ends the number.
bool IsIgnored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Walks the text with the ignored characters skipped, so that "1 2" reads as "12".
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { Skip(); }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Next() {
        ++pos_;
        Skip();
    }

private:
    void Skip() {
        while (pos_ < text_.size() && IsIgnored(text_[pos_]))
            ++pos_;
    }
    std::string_view text_;
    size_t pos_ = 0;
};

// A digit of the radix, or a value no radix takes.
int DigitValue(char c) {
    const int d = HexDigit(c);
    return d < 0 ? 99 : d;
}

// "&H..." / "&O...": an integer that fits 16 bits is taken as a signed 16-bit value, one that
// fits 32 bits as a signed 32-bit value; a longer one keeps its unsigned size, so that a
// range check of the caller rejects it instead of seeing a wrapped number.
double RadixNumber(Cursor& in, int radix) {
    double value = 0;
    bool any = false;
    for (int d = DigitValue(in.Peek()); d < radix; d = DigitValue(in.Peek())) {
        value = value * radix + d;
        any = true;
        in.Next();
    }
    if (!any)
        return 0;
    if (value <= 0xFFFF)
        return value >= 0x8000 ? value - 0x10000 : value;
    if (value <= 0xFFFFFFFFu)
        return value >= 0x80000000u ? value - 4294967296.0 : value;
    return value;
}

} // namespace

double NumericText(std::string_view text) {
    Cursor in(text);
    if (in.Peek() == '&') {
        in.Next();
        const char kind = in.Peek();
        if (kind == 'h' || kind == 'H') {
            in.Next();
            return RadixNumber(in, 16);
        }
        if (kind == 'o' || kind == 'O') {
            in.Next();
            return RadixNumber(in, 8);
        }
        return 0;
    }

    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
        negative = in.Peek() == '-';
        in.Next();
    }
    std::string whole, fraction;
    while (in.Peek() >= '0' && in.Peek() <= '9') {
        whole += in.Peek();
        in.Next();
    }
    if (in.Peek() == '.') {
        in.Next();
        while (in.Peek() >= '0' && in.Peek() <= '9') {
            fraction += in.Peek();
            in.Next();
        }
    }
    if (whole.empty() && fraction.empty())
        return 0;

    long long exponent = 0;
    const char e = in.Peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        in.Next();
        bool expNegative = false;
        if (in.Peek() == '+' || in.Peek() == '-') {
            expNegative = in.Peek() == '-';
            in.Next();
        }
        while (in.Peek() >= '0' && in.Peek() <= '9') {
            if (exponent < 100000) // far beyond the double range; stop growing
                exponent = exponent * 10 + (in.Peek() - '0');
            in.Next();
        }
        if (expNegative)
            exponent = -exponent;
    }
    // Overflow and underflow are told apart by the decimal magnitude of the first significant
    // digit; from_chars reports both as out of range.
    const size_t firstWhole = whole.find_first_not_of('0');
    const size_t firstFraction = fraction.find_first_not_of('0');
    if (firstWhole == std::string::npos && firstFraction == std::string::npos)
        return 0;
    const long long magnitude = firstWhole != std::string::npos
                                    ? static_cast<long long>(whole.size() - firstWhole) + exponent
                                    : exponent - static_cast<long long>(firstFraction);
    if (magnitude > 400)
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (magnitude < -400)
        return negative ? -0.0 : 0.0;

    // from_chars ignores the C locale, which a GUI may have set to one with a decimal comma.
    std::string clean = (whole.empty() ? std::string("0") : whole);
    if (!fraction.empty())
        clean += '.' + fraction;
    if (exponent != 0)
        clean += 'e' + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0;
    return negative ? -value : value;
}

std::optional<int32_t> RoundToInt32(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

} // namespace zemrod
