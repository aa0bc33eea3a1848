// The pieces every service leans on: the answer queue's timing, JSON read within limits, and
// the checks on ids and addresses that come from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/services/json_text.h"
#include "platform/services/service_queue.h"
#include "platform/services/shell_hooks.h"
#include "platform/services/social_network.h"
#include "support/engine_fixture.h"

namespace {

class QueueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The queue is attached once the base set-up is done; the reset test attaches it again
        // after Engine::reset.
        eng::ServiceQueue::attach();
    }
    std::vector<std::string> heard;
};

// Frames of 0.1 s: the first answers both zero-delay posts in posting order, the second the nested
// one. After four frames 0.4 s have passed and the 0.5 s answer is still waiting; the two frames
// after that carry the clock past it.
TEST_F(QueueTest, AnswersArriveAfterTheirDelayInRealTimeAndInOrder) {
    eng::Time::setTimeScale(0.0f);  // a paused game still hears back
    eng::ServiceQueue::post(0.5f, [this] { heard.push_back("late"); });
    eng::ServiceQueue::post(0.0f, [this] { heard.push_back("first"); });
    // A post made while answering waits for the next frame, so an answer that keeps posting cannot
    // hold one frame forever.
    eng::ServiceQueue::post(0.0f, [this] {
        heard.push_back("second");
        eng::ServiceQueue::post(0.0f, [this] { heard.push_back("posted while answering"); });
    });
    EXPECT_TRUE(heard.empty());  // never at once
    step(1, 0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    step(1, 0.1);
    EXPECT_EQ(heard.back(), "posted while answering");
    step(2, 0.1);
    EXPECT_EQ(heard.size(), 3u);
    step(2, 0.1);
    EXPECT_EQ(heard.back(), "late");
}

TEST_F(QueueTest, AResetDropsWhatIsWaiting) {
    eng::ServiceQueue::post(0.0f, [this] { heard.push_back("dropped"); });
    eng::Engine::reset();
    // The systems and the queue are put back so that the frames below could deliver a leftover
    // answer; without them an empty heard would prove nothing.
    eng::Engine::addStandardSystems();
    eng::ServiceQueue::attach();
    step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(eng::ServiceQueue::pending(), 0u);
}

TEST(JsonText, IsReadWithinLimits) {
    nlohmann::json j;
    std::string why;
    EXPECT_TRUE(eng::parseJsonText(R"({"a":[1,{"b":"[[[["}]})", j, why));
    EXPECT_EQ(j["a"][1]["b"], "[[[[");  // brackets inside strings are not nesting
    EXPECT_FALSE(eng::parseJsonText(std::string(100000, '[') + std::string(100000, ']'), j, why));
    EXPECT_NE(why.find("nested too deeply"), std::string::npos);
    // 2 << 20 is 2,097,152 spaces, refused for its length.
    EXPECT_FALSE(eng::parseJsonText(std::string(2 << 20, ' '), j, why));
    EXPECT_NE(why.find("too long"), std::string::npos);
    // A failed parse leaves j null and why filled, so a caller cannot go on with half a document.
    EXPECT_FALSE(eng::parseJsonText("{\"a\":", j, why));
    EXPECT_TRUE(j.is_null());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(eng::printable("a\nb\x01"), "a\\x0ab\\x01");
    EXPECT_EQ(eng::printable(std::string(100, 'x'), 10), "xxxxxxxxxx...");
}

TEST(SafeIds, OnlyPlainIdsAreAccepted) {
    for (const char* ok : {"1001", "100200300400500", "inv_AbC9", "a"}) EXPECT_TRUE(eng::isSafeSocialId(ok)) << ok;
    for (const char* bad : {"", "../1", "1/scores", "1?score=5", "1&x", "1 2", "1%2F", "a.b", "1\n", "é"})
        EXPECT_FALSE(eng::isSafeSocialId(bad)) << bad;
    // The characters are all allowed here; 65 of them is too many.
    EXPECT_FALSE(eng::isSafeSocialId(std::string(65, '1')));
}

TEST(WebAddresses, OnlyHttpAndHttpsAreOpened) {
    for (const char* ok : {"https://play.google.com/store/apps/details?id=com.lanecats.runner", "HTTP://example.com/a"})
        EXPECT_TRUE(eng::isWebAddress(ok)) << ok;
    // The right scheme alone is not enough: an address with nothing after it, a space or a line
    // break is refused too.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                            "https://a b", "https://a\nb", "ftp://x", "/usr/bin/xterm"})
        EXPECT_FALSE(eng::isWebAddress(bad)) << bad;
}

}  // namespace
