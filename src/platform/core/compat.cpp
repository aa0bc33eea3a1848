#include "platform/core/compat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace eng::compat {
namespace detail {
namespace {

std::to_chars_result put(char* first, char* last, const char* text, std::size_t n) {
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

bool readsBack(const char* text, double value, bool isFloat) {
    return isFloat ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
}

}  // namespace

std::to_chars_result shortestText(char* first, char* last, double value, bool isFloat) {
    if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    if (value == 0.0) return put(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);

    // Fewest significant digits that read back: printf rounds correctly, so when any string of
    // that many digits reads back, its own does.
    const int maxDigits = isFloat ? 9 : 17;
    char sci[40];
    int digits = 1;
    for (; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (readsBack(sci, value, isFloat)) break;
    }
    // sci is "[-]d[.ddd]e[+-]xx": pull out the digits and the exponent.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char mantissa[20] = {};
    int n = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa[n++] = *p;
    const int exponent = std::atoi(p + 1);

    // Scientific: d[.ddd]e±xx, two exponent digits at least.
    char a[48];
    int an = 0;
    if (negative) a[an++] = '-';
    a[an++] = mantissa[0];
    if (n > 1) {
        a[an++] = '.';
        for (int i = 1; i < n; ++i) a[an++] = mantissa[i];
    }
    an += std::snprintf(a + an, sizeof a - static_cast<std::size_t>(an), "e%c%02d", exponent < 0 ? '-' : '+',
                        exponent < 0 ? -exponent : exponent);

    // Fixed: the same digits with the point moved. A whole number is written with all its exact
    // digits, not the shortest ones padded with zeros ("12091960320", not "12091960000").
    char b[400];
    int bn = 0;
    if (exponent + 1 >= n) {
        bn = std::snprintf(b, sizeof b, "%.0f", value);
    } else {
        if (negative) b[bn++] = '-';
        if (exponent >= 0) {
            for (int i = 0; i < n; ++i) {
                if (i == exponent + 1) b[bn++] = '.';
                b[bn++] = mantissa[i];
            }
        } else {
            b[bn++] = '0';
            b[bn++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) b[bn++] = '0';
            for (int i = 0; i < n; ++i) b[bn++] = mantissa[i];
        }
    }
    // The shorter wins; fixed on a tie.
    return bn <= an ? put(first, last, b, static_cast<std::size_t>(bn)) : put(first, last, a, static_cast<std::size_t>(an));
}

}  // namespace detail

#if ENG_LIBRARY_FLOAT_TO_CHARS
std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::to_chars_result toChars(char* first, char* last, float value) {
    return detail::shortestText(first, last, value, true);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return detail::shortestText(first, last, value, false);
}
#endif

}  // namespace eng::compat
