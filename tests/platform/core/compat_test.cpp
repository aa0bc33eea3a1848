/*
 * Checks the text written for floating-point numbers and the bit cast between floats and integers.
 * Three helpers turn a value into text: one by the portable routine, one by the standard library
 * and one by the public entry point. A fixed table pins the entry point's output, and the portable
 * routine is held against the library wherever that has float to_chars.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/compat.h"

namespace {

// The value is widened to double, so the last argument tells the routine that it began as a float.
// Without it 0.1f would come out as 0.10000000149011612, the digits a double needs to read back.
template <class T>
std::string portable(T v) {
    char buf[400];
    const auto r = eng::compat::detail::shortestText(buf, buf + sizeof buf, static_cast<double>(v), std::is_same_v<T, float>);
    EXPECT_EQ(r.ec, std::errc()) << v;
    return std::string(buf, r.ptr);
}

// What the standard library writes; only called where it has float to_chars.
template <class T>
std::string library(T v) {
    char buf[400];
    // The call depends on T, so the untaken branch is never instantiated and this still compiles
    // where the library lacks the float overload.
    if constexpr (eng::compat::kLibraryFloatToChars) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    } else {
        return "";
    }
}

template <class T>
std::string compatText(T v) {
    char buf[64];
    const auto r = eng::compat::toChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(CompatToChars, WritesTheShortestTextThatReadsBack) {
    // The shorter of the fixed and scientific forms wins, and fixed wins a tie. 1e10f takes 11
    // characters fixed but 5 as 1e+10, while -0.001 and -1e-03 both take 6, so the fixed one is
    // written.
    const struct {
        float value;
        const char* text;
    } cases[] = {{46.6f, "46.6"},    {0.1f, "0.1"},      {100.0f, "100"},           {1e10f, "1e+10"},
                 {1e-5f, "1e-05"},   {-0.001f, "-0.001"}, {16777216.0f, "16777216"}, {1.5f, "1.5"},
                 {0.0f, "0"},        {-0.0f, "-0"},       {123456.0f, "123456"},     {3.4028235e38f, "3.4028235e+38"},
                 {1e-45f, "1e-45"}};
    for (const auto& c : cases) EXPECT_EQ(compatText(c.value), c.text);
    EXPECT_EQ(compatText(0.1), "0.1");
    EXPECT_EQ(compatText(1.0 / 3.0), "0.3333333333333333");
}

// The browser build's libc++ has no float to_chars, so the portable form must write exactly what
// GCC's library does: the same shortest digits and the same choice of fixed or scientific.
TEST(CompatToChars, PortableFormMatchesTheLibraryOnAwkwardFloats) {
    if (!eng::compat::kLibraryFloatToChars) GTEST_SKIP() << "this standard library has no float to_chars";
    // 16777217 has no float of its own and rounds to 16777216, the point where floats stop holding
    // every integer.
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 46.6f, 100.0f, 123456.0f, 1234567.0f, 1e7f, 1e10f, 1.5e10f,
                           1e-4f, 1e-5f, 0.001f, -0.001f, 3.14159265f, 16777216.0f, 16777217.0f, 0.3f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float v : cases) EXPECT_EQ(portable(v), library(v)) << "bits " << eng::compat::bitCast<std::uint32_t>(v);
}

TEST(CompatToChars, PortableFormMatchesTheLibraryOnRandomFloatsAndDoubles) {
    if (!eng::compat::kLibraryFloatToChars) GTEST_SKIP() << "this standard library has no float to_chars";
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Raw random bits reach denormals, infinities and extreme exponents, which random decimal
        // values would seldom hit.
        const float f = eng::compat::bitCast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isnan(f)) continue;  // the sign of a NaN is not printed the same everywhere
        ASSERT_EQ(portable(f), library(f)) << "bits " << eng::compat::bitCast<std::uint32_t>(f);
        // Game-sized values, where the fixed form usually wins.
        const float g = std::ldexp(static_cast<float>(rng() % 100000), -static_cast<int>(rng() % 20));
        ASSERT_EQ(portable(g), library(g));
        const double d = eng::compat::bitCast<double>((static_cast<std::uint64_t>(rng()) << 32) | rng());
        if (std::isnan(d)) continue;
        ASSERT_EQ(portable(d), library(d));
    }
}

TEST(CompatToChars, TooSmallABufferIsRefused) {
    char buf[3];
    // The text 46.6 needs four characters and the buffer has three. As with to_chars, the error
    // comes with a pointer to the buffer's end.
    const auto r = eng::compat::detail::shortestText(buf, buf + sizeof buf, 46.6, false);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(CompatBitCast, KeepsEveryBitOfANaN) {
    const std::uint32_t bits = 0x7fc01234u;
    // Compared as integers, since a NaN never equals itself; this also shows that the low bits
    // survive.
    EXPECT_EQ(eng::compat::bitCast<std::uint32_t>(eng::compat::bitCast<float>(bits)), bits);
}

}  // namespace
