// The one place for what the two standard libraries we build with do not both offer. GCC's
// (desktop) has all we use; LLVM's 13 (the browser build) lacks <coroutine>, std::bit_cast and
// floating-point to_chars, and its ranges views are incomplete (keep to loops and <algorithm>).
// Code names these, never the gaps, so neither build needs an #ifdef of its own.
#pragma once
#include <charconv>
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#define ENG_COROUTINE_NS std
#else
#include <experimental/coroutine>
#define ENG_COROUTINE_NS std::experimental
#endif

#if __has_include(<bit>)
#include <bit>
#endif

namespace eng::compat {

// Whether the standard library has floating-point to_chars (toChars then is just that).
#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
#define ENG_LIBRARY_FLOAT_TO_CHARS 1
inline constexpr bool kLibraryFloatToChars = true;
#else
#define ENG_LIBRARY_FLOAT_TO_CHARS 0
inline constexpr bool kLibraryFloatToChars = false;
#endif

using ENG_COROUTINE_NS::coroutine_handle;
using ENG_COROUTINE_NS::noop_coroutine;
using ENG_COROUTINE_NS::suspend_always;
using ENG_COROUTINE_NS::suspend_never;

template <class To, class From>
To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

// The shortest text that reads back as the same value, as std::to_chars(first, last, value)
// writes it ("46.6", "1e+10", "-0.001"); { last, value_too_large } when it does not fit.
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);

namespace detail {
// The portable form behind toChars where the library has none; built everywhere so desktop
// tests can hold it to the library's own.
std::to_chars_result shortestText(char* first, char* last, double value, bool isFloat);
}  // namespace detail

}  // namespace eng::compat

#undef ENG_COROUTINE_NS
