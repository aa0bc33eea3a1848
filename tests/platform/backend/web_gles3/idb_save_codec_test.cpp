// The browser save's text: what the page hands over at open and what each batch sends back.
// Built for the browser build only (its unit suite runs under node).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backend/web_gles3/idb_save_codec.h"
#include "platform/core/compat.h"

namespace {

using eng::SaveChange;
using eng::SaveRecord;
using eng::SaveValue;
using eng::SaveValueType;

SaveValue intValue(int v) { return SaveValue{.type = SaveValueType::Int, .intValue = v}; }
SaveValue floatValue(float v) { return SaveValue{.type = SaveValueType::Float, .floatValue = v}; }

TEST(IdbSaveCodec, ReadsIntsAndFloatsBitForBit) {
    // A NaN with extra bits set in its low half. It is unequal to itself, so the check further
    // down compares bit patterns instead of float values.
    const std::uint32_t nanBits = 0x7fc01234u;
    // A float travels as the unsigned integer that has its bit pattern, not as a decimal, so no
    // rounding can creep in between the page and the store.
    const std::string json = R"([["TotalCoins","i",-1250],["BestDistance","f",)" +
                             std::to_string(eng::compat::bitCast<std::uint32_t>(46.6f)) + R"(],["Odd","f",)" +
                             std::to_string(nanBits) + "]]";
    std::vector<SaveRecord> records;
    int skipped = 0;
    ASSERT_TRUE(eng::idb::parseRecords(json, records, skipped));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(records[0].key, "TotalCoins");
    EXPECT_EQ(records[0].value.type, SaveValueType::Int);
    EXPECT_EQ(records[0].value.intValue, -1250);
    EXPECT_EQ(records[1].value.type, SaveValueType::Float);
    EXPECT_EQ(records[1].value.floatValue, 46.6f);
    EXPECT_EQ(eng::compat::bitCast<std::uint32_t>(records[2].value.floatValue), nanBits);
}

TEST(IdbSaveCodec, SkipsRecordsItCannotTrustAndKeepsTheRest) {
    // Each row breaks one rule: a missing value, a key that is no string, an unknown type letter,
    // a value given as text, an int one above 2147483647, negative float bits, a fractional int, a
    // row that is no array, and float bits one above 4294967295.
    const char* rows[] = {
        R"(["short","i"])",          R"([7,"i",1])",               R"(["kind","x",1])",
        R"(["text","i","12"])",      R"(["big","i",2147483648])",  R"(["negbits","f",-1])",
        R"(["fraction","i",1.5])",   R"("not a row")",             R"(["toobig","f",4294967296])",
    };
    std::string json = "[";
    for (const char* r : rows) json += std::string(r) + ",";
    // The valid row comes last, so it is found only if parsing goes on after every bad row.
    json += R"(["good","i",3]])";
    std::vector<SaveRecord> records;
    int skipped = 0;
    ASSERT_TRUE(eng::idb::parseRecords(json, records, skipped));
    EXPECT_EQ(skipped, static_cast<int>(std::size(rows)));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, "good");
}

TEST(IdbSaveCodec, RefusesTextThatIsNoListOfRecords) {
    // Here the text as a whole fails: it is empty, cut short, or valid JSON that is not an array.
    // That returns false, unlike a bad row inside a complete array, which is only counted as
    // skipped.
    for (const char* json : {"", "{", R"({"a":1})", "null", "[1,"}) {
        std::vector<SaveRecord> records;
        int skipped = 0;
        EXPECT_FALSE(eng::idb::parseRecords(json, records, skipped)) << json;
        EXPECT_TRUE(records.empty());
    }
}

TEST(IdbSaveCodec, ABatchSendsItsClearPutsAndDeletesInOrder) {
    // The middle field marks a delete; its value is left at the default and must not be sent.
    const std::vector<SaveChange> changes = {{"TotalCoins", false, intValue(40)}, {"Gone", true, {}},
                                             {"BestDistance", false, floatValue(2.5f)}};
    const nlohmann::json sent = nlohmann::json::parse(eng::idb::encodeBatch({.clearAll = true, .changes = changes}));
    EXPECT_EQ(sent["clear"], true);
    // A put is sent as key, type letter and value, a delete as the key alone. The float 2.5 goes
    // out as 1075838976, which is 0x40200000.
    EXPECT_EQ(sent["ops"], nlohmann::json::parse(R"([["TotalCoins","i",40],["Gone"],["BestDistance","f",)" +
                                                 std::to_string(eng::compat::bitCast<std::uint32_t>(2.5f)) + "]]"));
}

// After the browser loses a batch the whole mirror is written again: it must read back as the
// store holds it once every batch so far applied.
TEST(IdbSaveCodec, TheMirrorFollowsEveryBatchAndReadsBackWhole) {
    eng::idb::Mirror mirror;
    const std::vector<SaveChange> first = {{"A", false, intValue(1)}, {"B", false, floatValue(-0.25f)}, {"C", false, intValue(3)}};
    eng::idb::apply({.changes = first}, mirror);
    // The second delete of C meets a key that is already gone and must change nothing.
    const std::vector<SaveChange> second = {{"A", false, intValue(10)}, {"C", true, {}}, {"C", true, {}}};
    eng::idb::apply({.changes = second}, mirror);
    const nlohmann::json all = nlohmann::json::parse(eng::idb::encodeAll(mirror));
    // The full rewrite clears first, so a key deleted earlier, such as C, cannot linger in the
    // browser's store.
    EXPECT_EQ(all["clear"], true);
    std::vector<SaveRecord> records;
    int skipped = 0;
    // The rewrite's rows have the same shape as the records read at open, so the parser can check
    // them directly.
    ASSERT_TRUE(eng::idb::parseRecords(all["ops"].dump(), records, skipped));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].key, "A");
    EXPECT_EQ(records[0].value.intValue, 10);
    EXPECT_EQ(records[1].key, "B");
    EXPECT_EQ(records[1].value.floatValue, -0.25f);

    const std::vector<SaveChange> third = {{"D", false, intValue(4)}};
    // The clear has to take effect before the changes of the same batch: A and B go, and D stays.
    // In the other order D would be lost too.
    eng::idb::apply({.clearAll = true, .changes = third}, mirror);
    ASSERT_EQ(mirror.size(), 1u);
    EXPECT_EQ(mirror.begin()->first, "D");
}

}  // namespace
