/*
 * Exercises the log: checks that warn once per call site, building text from mixed values,
 * assertions that depend on the build type, and listeners. Lines are read back through the log's
 * capture, which has to be started again after Log::reset. The memory of which call sites have
 * already warned spans tests, so the fixture resets the log on both sides of each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace {

// Counts captured lines of Warning level only, so the same text logged at another level does not
// add to the result.
int warnings(const std::string& fragment) {
    int n = 0;
    for (const eng::LogLine& l : eng::Log::captured())
        if (l.level == eng::LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Two call sites of the same check, and a void one.
int halve(int v) {
    // When the condition fails, the macro logs the remaining arguments and returns the second one
    // from this function: halve(3) gives -1 and never reaches the division.
    ENG_CHECK(v % 2 == 0, -1, "test: odd value ", v);
    return v / 2;
}
int third(int v) {
    ENG_CHECK(v % 3 == 0, -1, "test: not a multiple of three ", v);
    return v / 3;
}
void store(int* out, int v) {
    // The second argument is left empty because a void function has no value to return; the early
    // return still keeps the null pointer from being written through.
    ENG_CHECK(out, , "test: nowhere to store ", v);
    *out = v;
}

class LogOnce : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::reset();
        eng::Log::startCapture(false);
    }
    void TearDown() override { eng::Log::reset(); }
};

TEST_F(LogOnce, ACheckReturnsItsValueAndWarnsOncePerCallSite) {
    EXPECT_EQ(halve(8), 4);
    EXPECT_EQ(warnings("test:"), 0);
    EXPECT_EQ(halve(3), -1);
    // A second failure at the same site still returns -1 but adds no line, so the text keeps the
    // value 3 from the first.
    EXPECT_EQ(halve(5), -1);
    EXPECT_EQ(third(4), -1);
    EXPECT_EQ(third(9), 3);
    int slot = 0;
    store(nullptr, 2);
    store(&slot, 2);
    EXPECT_EQ(slot, 2);
    // The first failure of each site, with its own values.
    EXPECT_EQ(warnings("test: odd value 3"), 1);
    EXPECT_EQ(warnings("test: odd value"), 1);
    EXPECT_EQ(warnings("test: not a multiple of three 4"), 1);
    EXPECT_EQ(warnings("test: nowhere to store 2"), 1);
}

TEST_F(LogOnce, LogResetAndEngineResetReArmEverySite) {
    // Uses up the site in halve, so the warning for 7 further down can only appear if the reset
    // re-armed it.
    halve(1);
    // The loop passes one call site three times, and only the line for i = 0 is logged.
    for (int i = 0; i < 3; ++i) ENG_WARN_ONCE("test: said once ", i);
    EXPECT_EQ(warnings("test: said once 0"), 1);
    EXPECT_EQ(warnings("test: said once"), 1);
    eng::Log::reset();
    eng::Log::startCapture(false);
    halve(7);
    for (int i = 0; i < 3; ++i) ENG_WARN_ONCE("test: said once ", i);
    EXPECT_EQ(warnings("test: odd value 7"), 1);
    EXPECT_EQ(warnings("test: said once 0"), 1);

    // An engine reset re-arms them too, and keeps capturing.
    eng::Engine::reset();
    halve(9);
    EXPECT_EQ(warnings("test: odd value 9"), 1);
}

TEST(LogText, JoinsStringsCharactersNumbersAndFlags) {
    const std::string name = "38";
    EXPECT_EQ(eng::logText("pool: no template '", name, '\'', " x", 3, " at ", 1.5f, ' ', -2LL, ' ', true),
              "pool: no template '38' x3 at 1.5 -2 true");
    // A null C string is written as "(null)" instead of being read.
    const char* none = nullptr;
    EXPECT_EQ(eng::logText(none, std::string_view("!")), "(null)!");
}

TEST(LogAssert, StopsOnlyInDebugBuilds) {
#ifdef NDEBUG
    int evaluated = 0;
    ENG_ASSERT(++evaluated < 0, "never");
    EXPECT_EQ(evaluated, 0) << "release builds do not even evaluate the condition";
#else
    // This style runs the death test in a freshly started process, which suits a test program that
    // also starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ENG_ASSERT(1 + 1 == 3, "sum ", 2), "assertion failed: 1 \\+ 1 == 3 .*sum 2");
#endif
}

}  // namespace

TEST(LogListeners, HearMainThreadLinesAtOnceAndOtherThreadsOnTheMainThreadLater) {
    eng::Log::reset();
    eng::Log::markMainThread();
    eng::Log::startCapture();
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    // The listener holds references to the two vectors above, so it must be removed before they go
    // out of scope.
    const int id = eng::Log::addListener([&](eng::LogLevel, std::string_view text) {
        heard.emplace_back(text);
        threads.push_back(std::this_thread::get_id());
    });
    eng::Log::info("main one");
    // Joining first guarantees that the warning has been logged, so its absence from heard means
    // it was held back, not that it was late. The capture already has it.
    std::thread([] { eng::Log::warning("from the network thread"); }).join();
    EXPECT_EQ(heard, (std::vector<std::string>{"main one"}));
    EXPECT_TRUE(eng::Log::contains("from the network thread", eng::LogLevel::Warning));
    eng::Log::deliverPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"main one", "from the network thread"}));
    for (std::thread::id t : threads) EXPECT_EQ(t, std::this_thread::get_id());
    eng::Log::removeListener(id);
    eng::Log::info("after removal");
    EXPECT_EQ(heard.size(), 2u);
    eng::Log::reset();
}
