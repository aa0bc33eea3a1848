/*
 * Checks the data one frame hands to drawing: items, matrix batches, UI quads and texts, plus the
 * table of named shader values. A RenderFrame is filled, read and cleared again and again, so it
 * copies what it is given and keeps its buffers across clear(). Batches and texts refer to shared
 * storage by position and length, and the UI list alone decides the order of quads and texts.
 * ShaderGlobals is a fixed-size table that drops what it can't hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/render_frame.h"

namespace {

TEST(RenderFrame, ClearKeepsCapacitySoRebuildingDoesNotAllocate) {
    eng::RenderFrame f;
    const glm::mat4 m[4] = {};
    for (int i = 0; i < 100; ++i) {
        f.add(eng::DrawItem{.mesh = 1});
        f.addBatch(2, m);
        f.addText("label " + std::to_string(i), {});
        f.add(eng::UiQuad{});
    }
    // Comparing the buffer's address before and after shows that clear() kept the memory; equal
    // contents alone would not prove it.
    const auto* items = f.items.data();
    const std::size_t textCapacity = f.textStorage.capacity();
    f.clear();
    EXPECT_TRUE(f.items.empty() && f.batches.empty() && f.instanceMatrices.empty() && f.ui.empty() && f.texts.empty());
    EXPECT_TRUE(f.textStorage.empty());
    f.add(eng::DrawItem{.mesh = 1});
    EXPECT_EQ(f.items.data(), items);
    EXPECT_EQ(f.textStorage.capacity(), textCapacity);
}

TEST(RenderFrame, TextsAreCopiedAndPlacedInTheUiOrder) {
    eng::RenderFrame f;
    f.add(eng::UiQuad{.sprite = 3});
    {
        std::string temporary = "PLAY";
        f.addText(temporary, {.fontSize = 30, .colour = {1, 0, 0, 1}, .rect = {1, 2, 3, 4}});
        // Overwriting the string, which then goes out of scope, would show up below if the frame
        // only kept a view of it.
        temporary = "xxxx";
    }
    f.addText("\xc3\x97 2", {});
    ASSERT_EQ(f.ui.size(), 3u);
    // A UI entry's text is an index into texts, and -1 marks a plain quad.
    EXPECT_EQ(f.ui[0].text, -1);
    ASSERT_EQ(f.ui[1].text, 0);
    EXPECT_EQ(f.text(f.texts[0]), "PLAY");
    EXPECT_EQ(f.text(f.texts[1]), "\xc3\x97 2");
    EXPECT_EQ(f.texts[0].fontSize, 30.0f);
    EXPECT_EQ(f.texts[0].rect.width, 3.0f);

    // The offset lies inside the stored text but 2 + 100 runs past its end, so both ends of the
    // range have to be checked.
    eng::UiText broken;
    broken.offset = 2;
    broken.length = 100;
    EXPECT_EQ(f.text(broken), "") << "a text past the storage reads empty";
}

TEST(RenderFrame, BatchesCopyTheirMatricesIntoTheFrame) {
    eng::RenderFrame f;
    std::vector<glm::mat4> coins(3, glm::mat4(2.0f));
    f.addBatch(7, coins, {1, 1, 0, 1});
    // Reuses the caller's vector, so the first batch must already have its own copy. The frame
    // then holds matrices 0 to 2 for it and 3 to 4 for the second.
    coins.assign(2, glm::mat4(3.0f));
    f.addBatch(7, coins);
    ASSERT_EQ(f.batches.size(), 2u);
    EXPECT_EQ(f.batches[1].firstMatrix, 3u);
    EXPECT_EQ(f.batches[1].matrixCount, 2u);
    EXPECT_EQ(f.instanceMatrices[0], glm::mat4(2.0f));
    EXPECT_EQ(f.instanceMatrices[4], glm::mat4(3.0f));
}

TEST(ShaderGlobals, NamedValuesReadBackAndUnsetNamesReadZero) {
    eng::ShaderGlobals g;
    g.setFloat("_CurvatureX", 3.5f);
    g.setVector("_Offset", {18, -12, 0, 0});
    g.setFloat("_CurvatureX", -2.0f);
    EXPECT_EQ(g.getFloat("_CurvatureX"), -2.0f);
    EXPECT_EQ(g.getVector("_Offset"), glm::vec4(18, -12, 0, 0));
    EXPECT_EQ(g.getFloat("_CurvatureY"), 0.0f);
    EXPECT_FALSE(g.has("_CurvatureY"));
    // Three sets but two names: setting a name again reuses its entry, and reading an unset one
    // adds none.
    EXPECT_EQ(g.size(), 2u);
}

TEST(ShaderGlobals, OverflowAndBadNamesAreDroppedWithALogLine) {
    eng::Log::startCapture();
    eng::ShaderGlobals g;
    for (std::size_t i = 0; i < eng::ShaderGlobals::capacity; ++i) g.setFloat("_V" + std::to_string(i), 1.0f);
    g.setFloat("_OneTooMany", 1.0f);
    EXPECT_FALSE(g.has("_OneTooMany"));
    EXPECT_TRUE(eng::Log::contains("shader globals: table full", eng::LogLevel::Warning));
    g.setFloat("_V0", 5.0f);
    EXPECT_EQ(g.getFloat("_V0"), 5.0f) << "existing names still update when full";
    // Makes room first, so the next two names can only be dropped for being too long or empty.
    g.clear();
    g.setFloat(std::string(40, 'x'), 1.0f);
    g.setFloat("", 1.0f);
    EXPECT_EQ(g.size(), 0u);
    EXPECT_TRUE(eng::Log::contains("shader globals: bad name", eng::LogLevel::Warning));
    eng::Log::reset();
}

}  // namespace
