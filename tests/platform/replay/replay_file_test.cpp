/*
 * Checks that a replay survives being encoded and decoded, and that damaged or foreign bytes are
 * refused with a reason. sample() makes a replay with a bit of everything, expectSame() compares
 * two field by field, and reseal() repairs the checksum after a deliberate change so that decoding
 * gets past it to the damage itself. The tests run on bytes in memory, except the last, which goes
 * through real files in a scratch folder. A field added to ReplayData needs a value in sample()
 * and a line in expectSame(), or its loss goes unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/core/compat.h"
#include "platform/replay/replay_file.h"
#include "support/child_process.h"

namespace {

using eng::ReplayData;
using eng::ReplayEvent;
using eng::ReplayEventKind;
using eng::ReplayFile;
using eng::ReplayPhase;
using eng::ReplayReadStatus;
using eng::ReplayValue;

// Written into the samples and passed to decode(), which refuses a replay when the two differ.
constexpr const char* kVersion = "9.9.9";

// A replay with something of every kind in it.
ReplayData sample() {
    ReplayData d;
    d.gameVersion = kVersion;
    // Uses the upper half of the 64 bits as well, so a seed cut down to 32 bits would not compare
    // equal.
    d.seed = 0x0123456789abcdefULL;
    d.clock = {.time = 125.25, .unscaledTime = 130.5, .fixedTime = 125.24, .accumulator = 0.0133, .timeScale = 1.0f,
               .fixedDeltaTime = 0.02f, .maximumDeltaTime = 0.3333f};
    d.input.screen = {720, 1280};
    d.input.keys[static_cast<int>(eng::Key::Left)] = true;
    d.input.mouse[0] = true;
    d.input.mousePosition = {0.25f, 0.75f};
    d.input.pointerHeld = true;
    d.input.pointerFinger = 7;
    d.input.pointerPosition = {0.5f, 0.125f};
    d.input.acceleration = {0.1f, -0.2f, -0.97f};
    // Only the first touchCount entries mean anything, so it has to match the number filled in
    // below.
    d.input.touchCount = 2;
    d.input.touches[0] = {.fingerId = 7, .position = {0.5f, 0.125f}, .phase = eng::TouchPhase::Stationary};
    // Finger ids may be negative, so this one catches an encoding that drops the sign.
    d.input.touches[1] = {.fingerId = -3, .position = {0.9f, 0.1f}, .phase = eng::TouchPhase::Moved};
    // Pad 2 is used while the slots before it stay untouched, so a pad read back into the wrong
    // slot shows up.
    d.input.pads[2].connected = true;
    d.input.pads[2].buttons[static_cast<int>(eng::PadButton::A)] = true;
    d.input.pads[2].buttons[static_cast<int>(eng::PadButton::DpadRight)] = true;
    d.input.pads[2].stick = {-0.75f, 0.5f};
    d.input.pads[2].stickArmed = false;
    d.setup = {ReplayValue::integer("cat", 3), ReplayValue::integer("openingSection", 2), ReplayValue::number("runner.z", -46.6f)};
    d.save = {ReplayValue::integer("MagnetPower", 4), ReplayValue::integer("TotalCoins", 1234),
              ReplayValue::number("BestDistance", 5678.5f)};
    d.result = {ReplayValue::number("distance", 4321.75f), ReplayValue::integer("coins", 210)};
    // Equal frame times in a row are stored as one run, so 300 frames make one entry. The four
    // different times after them, including 0 and the largest 32-bit value, add one run each: 304
    // frames in 5 runs.
    for (int i = 0; i < 300; ++i) d.addFrame(100000);
    for (uint32_t t : {91234u, 120000u, 0u, 4294967295u}) d.addFrame(t);
    // Adds an event without a pad. What code, state and v mean depends on the kind: a key and
    // whether it is down, a finger and its phase, or the two screen lengths.
    auto ev = [&](uint32_t frame, ReplayPhase phase, ReplayEventKind kind, int32_t code, int32_t state, glm::vec3 v = {},
                  std::string button = {}) {
        d.events.push_back(ReplayEvent{frame, phase, kind, code, state, v, std::move(button)});
    };
    ev(1, ReplayPhase::BeforeFrame, ReplayEventKind::ScreenSize, 1280, 720);
    // Frames are counted from 1, and the same key kind is used in both phases so that the phase
    // has to be stored too.
    ev(1, ReplayPhase::BeforeFrame, ReplayEventKind::Key, static_cast<int>(eng::Key::Space), 1);
    ev(1, ReplayPhase::InFrame, ReplayEventKind::Key, static_cast<int>(eng::Key::Up), 1);
    ev(2, ReplayPhase::BeforeFrame, ReplayEventKind::MouseButton, 0, 1, {0.3f, 0.4f, 0.0f});
    ev(2, ReplayPhase::BeforeFrame, ReplayEventKind::MouseMove, 0, 0, {0.31f, 0.42f, 0.0f});
    ev(40, ReplayPhase::BeforeFrame, ReplayEventKind::Touch, -5, static_cast<int>(eng::TouchPhase::Began), {0.1f, 0.9f, 0.0f});
    ev(41, ReplayPhase::BeforeFrame, ReplayEventKind::Touch, -5, static_cast<int>(eng::TouchPhase::Ended), {0.1f, 0.2f, 0.0f});
    ev(41, ReplayPhase::BeforeFrame, ReplayEventKind::Acceleration, 0, 0, {0.05f, 0.0f, -1.0f});
    ev(200, ReplayPhase::BeforeFrame, ReplayEventKind::AppPause, 0, 1);
    ev(260, ReplayPhase::BeforeFrame, ReplayEventKind::AppPause, 0, 0);
    // Frame 304 is the last one, so these events sit right at the upper limit. The in-frame event
    // comes before a before-frame one on purpose: events are compared by position, so the list's
    // own order has to be kept.
    ev(304, ReplayPhase::InFrame, ReplayEventKind::UiClick, 0, 0, {}, "CoinsContinues");
    ev(304, ReplayPhase::BeforeFrame, ReplayEventKind::MouseWheel, 0, 0, {0.0f, -3.0f, 0.0f});
    // Like ev, but fills in the pad slot, the last member of the event.
    auto pad = [&](uint32_t frame, ReplayEventKind kind, uint8_t slot, int32_t code, int32_t state, glm::vec3 v = {}) {
        d.events.push_back(ReplayEvent{frame, ReplayPhase::BeforeFrame, kind, code, state, v, {}, slot});
    };
    pad(304, ReplayEventKind::PadConnect, 3, 0, 1);
    pad(304, ReplayEventKind::PadButton, 3, static_cast<int>(eng::PadButton::Start), 1);
    pad(304, ReplayEventKind::PadStick, 1, 0, 0, {1.0f, -0.25f, 0.0f});
    return d;
}

void expectSameValues(const std::vector<ReplayValue>& a, const std::vector<ReplayValue>& b) {
    // An ASSERT in a helper leaves only that helper, not the calling test. Here it keeps the loop
    // from indexing past the shorter list.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].value.type, b[i].value.type);
        EXPECT_EQ(a[i].value.intValue, b[i].value.intValue);
        // Compares the bits, not the values: == would take -0 and 0 as equal and a NaN as
        // different from itself, while a replay must give back exactly what was written.
        EXPECT_EQ(eng::compat::bitCast<uint32_t>(a[i].value.floatValue), eng::compat::bitCast<uint32_t>(b[i].value.floatValue));
    }
}

// Compares with exact equality throughout, doubles included, because a replay that is off by a
// rounding error would drift from the recorded run.
void expectSame(const ReplayData& a, const ReplayData& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.clock.time, b.clock.time);
    EXPECT_EQ(a.clock.unscaledTime, b.clock.unscaledTime);
    EXPECT_EQ(a.clock.fixedTime, b.clock.fixedTime);
    EXPECT_EQ(a.clock.accumulator, b.clock.accumulator);
    EXPECT_EQ(a.clock.timeScale, b.clock.timeScale);
    EXPECT_EQ(a.clock.fixedDeltaTime, b.clock.fixedDeltaTime);
    EXPECT_EQ(a.clock.maximumDeltaTime, b.clock.maximumDeltaTime);
    EXPECT_EQ(a.input.screen, b.input.screen);
    EXPECT_EQ(a.input.keys, b.input.keys);
    EXPECT_EQ(a.input.mouse, b.input.mouse);
    EXPECT_EQ(a.input.mousePosition, b.input.mousePosition);
    EXPECT_EQ(a.input.pointerHeld, b.input.pointerHeld);
    EXPECT_EQ(a.input.pointerFinger, b.input.pointerFinger);
    EXPECT_EQ(a.input.pointerPosition, b.input.pointerPosition);
    EXPECT_EQ(a.input.acceleration, b.input.acceleration);
    ASSERT_EQ(a.input.touchCount, b.input.touchCount);
    // Entries past touchCount are not compared; they carry no meaning.
    for (int i = 0; i < a.input.touchCount; ++i) {
        EXPECT_EQ(a.input.touches[i].fingerId, b.input.touches[i].fingerId);
        EXPECT_EQ(a.input.touches[i].position, b.input.touches[i].position);
        EXPECT_EQ(a.input.touches[i].phase, b.input.touches[i].phase);
    }
    // Compares all the slots, connected or not, so an empty pad must read back empty.
    for (int i = 0; i < eng::Input::kMaxPads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.input.pads[i].connected, b.input.pads[i].connected);
        EXPECT_EQ(a.input.pads[i].buttons, b.input.pads[i].buttons);
        EXPECT_EQ(a.input.pads[i].stick, b.input.pads[i].stick);
        EXPECT_EQ(a.input.pads[i].stickArmed, b.input.pads[i].stickArmed);
    }
    expectSameValues(a.setup, b.setup);
    expectSameValues(a.save, b.save);
    expectSameValues(a.result, b.result);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        // Compares the runs themselves, not just the total, so decoding must not split or join
        // them.
        EXPECT_EQ(a.frames[i].count, b.frames[i].count);
        EXPECT_EQ(a.frames[i].ticks, b.frames[i].ticks);
    }
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.events[i].frame, b.events[i].frame);
        EXPECT_EQ(a.events[i].phase, b.events[i].phase);
        EXPECT_EQ(a.events[i].kind, b.events[i].kind);
        EXPECT_EQ(a.events[i].code, b.events[i].code);
        EXPECT_EQ(a.events[i].state, b.events[i].state);
        EXPECT_EQ(a.events[i].value, b.events[i].value);
        EXPECT_EQ(a.events[i].button, b.events[i].button);
        EXPECT_EQ(a.events[i].pad, b.events[i].pad);
    }
}

// The CRC-32 the file ends with, recomputed after a deliberate change.
void reseal(std::vector<uint8_t>& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = c & 1u ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(c >> (8 * i));
}

TEST(ReplayFile, EverythingWrittenReadsBackTheSame) {
    const ReplayData d = sample();
    ASSERT_EQ(d.frameCount(), 304u);
    EXPECT_EQ(d.frames.size(), 5u) << "equal frame times share one run";
    ReplayData back;
    // Decoding reports problems through its result, with a status and a message, and fills back
    // only when it succeeds.
    const eng::ReplayReadResult r = ReplayFile::decode(ReplayFile::encode(d), kVersion, back);
    ASSERT_TRUE(r.ok()) << r.message;
    expectSame(d, back);
}

TEST(ReplayFile, AHeadlessMinuteTakesAFewBytes) {
    // The events go but the input state, setup, save and result stay, so the limit covers these as
    // well. 3600 equal frames are one run, and the size hardly depends on how long the minute is.
    ReplayData d = sample();
    d.frames.clear();
    d.events.clear();
    for (int i = 0; i < 3600; ++i) d.addFrame(100000);
    const std::size_t idle = ReplayFile::encode(d).size();
    EXPECT_LT(idle, 400u);
}

TEST(ReplayFile, RefusesWhatItCannotTrust) {
    const std::vector<uint8_t> good = ReplayFile::encode(sample());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string version;
        ReplayReadStatus status;
        const char* says;
    };
    // Sixteen bytes of plain text, longer than the eight that mark a replay, so it is the content
    // that gives it away and not the length.
    std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'};
    // Nine bytes take off the whole checksum and five bytes before it, so the last four that
    // remain are ordinary data and don't match.
    std::vector<uint8_t> cut(good.begin(), good.end() - 9);
    std::vector<uint8_t> flipped = good;
    // Not resealed, so the checksum is what catches the single changed bit.
    flipped[good.size() / 2] ^= 0x10;
    std::vector<uint8_t> newerFormat = good;
    // The format number is at byte 8, right after the marker. Resealing keeps the checksum right,
    // which leaves the format as the only thing wrong. Both 3 and 1 are refused, so the reader
    // takes one format and neither older nor newer ones.
    newerFormat[8] = 3;
    reseal(newerFormat);
    std::vector<uint8_t> olderFormat = good;
    olderFormat[8] = 1;  // before gamepads
    reseal(olderFormat);
    std::vector<uint8_t> trailing = good;
    // Goes in before the checksum, which is then made right again. The content parses in full and
    // the byte left over is the only fault.
    trailing.insert(trailing.end() - 4, 0);
    reseal(trailing);
    const std::vector<Case> cases = {
        {"empty", {}, kVersion, ReplayReadStatus::NotAReplay, "not a replay"},
        {"text", text, kVersion, ReplayReadStatus::NotAReplay, "not a replay"},
        {"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 8), kVersion, ReplayReadStatus::Damaged, "ends too early"},
        {"cut short", cut, kVersion, ReplayReadStatus::Damaged, "checksum"},
        {"one bit flipped", flipped, kVersion, ReplayReadStatus::Damaged, "checksum"},
        {"another game version", good, "1.0.0", ReplayReadStatus::OtherVersion, "'9.9.9'; this is version '1.0.0'"},
        {"a newer replay format", newerFormat, kVersion, ReplayReadStatus::OtherVersion, "replay format 3"},
        {"an older replay format", olderFormat, kVersion, ReplayReadStatus::OtherVersion, "replay format 1"},
        {"bytes after its end", trailing, kVersion, ReplayReadStatus::Damaged, "more in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayData out;
        const eng::ReplayReadResult r = ReplayFile::decode(c.bytes, c.version, out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // The caller's replay stays empty on a refusal, whichever stage found the fault.
        EXPECT_TRUE(out.events.empty() && out.frames.empty()) << "nothing half read is handed out";
    }
}

// Random cuts and byte changes, a few thousand of them: each is refused, never a crash. With
// the checksum made right again the parser itself meets the damage: it may read something that
// happens to be well formed, but never reads past the bytes or hands out values out of range.
TEST(ReplayFile, FuzzedFilesAreRefusedWithoutACrash) {
    const std::vector<uint8_t> good = ReplayFile::encode(sample());
    // A fixed seed gives the same run of numbers each time, so a failing case number can be
    // repeated with the same standard library. The distributions may differ between libraries,
    // which is why the totals at the end are loose limits.
    std::mt19937 rng(20240611);
    int refusedAsIs = 0, parsedResealed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bytes = good;
        // A third of the cases are cut short and the rest have one to four bytes changed. Of
        // these, kind 2 is also decoded a second time with a good checksum.
        const int kind = i % 3;
        if (kind == 0) {
            // The new length is at most one less than the full one, so something is always
            // missing; 0 is possible and gives an empty file.
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng));
        } else {
            const int flips = 1 + static_cast<int>(rng() % 4);
            for (int f = 0; f < flips; ++f) {
                const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
                // The value is 1 to 255, not 0, because XOR with 0 would leave the byte as it was.
                bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u + rng() % 255u));
            }
        }
        ReplayData out;
        const eng::ReplayReadResult plain = ReplayFile::decode(bytes, kVersion, out);
        EXPECT_FALSE(plain.ok()) << "case " << i;
        EXPECT_FALSE(plain.message.empty());
        refusedAsIs += !plain.ok();
        // Comes after the plain decode, since reseal() changes the bytes in place.
        if (kind == 2 && bytes.size() > 16) {
            reseal(bytes);
            const eng::ReplayReadResult sealed = ReplayFile::decode(bytes, kVersion, out);
            // Damage that still parses is allowed, but code that plays the replay uses these
            // numbers as indices and counts, so each must be in range: a pad slot, a button code,
            // a frame from 1 to frameCount(), and stick values within -1 to 1.
            if (sealed.ok()) {
                ++parsedResealed;
                EXPECT_LE(out.input.touchCount, eng::Input::kMaxTouches);
                EXPECT_TRUE(out.input.screen.x >= 1 && out.input.screen.y >= 1);
                for (const ReplayEvent& e : out.events) {
                    EXPECT_GE(e.frame, 1u);
                    EXPECT_LE(e.frame, out.frameCount());
                    EXPECT_LT(static_cast<int>(e.kind), static_cast<int>(ReplayEventKind::Count));
                    EXPECT_LT(e.pad, eng::Input::kMaxPads);
                    // The code is a button index only for this kind; for a touch, say, it is a
                    // finger id and may be anything.
                    if (e.kind == ReplayEventKind::PadButton) {
                        EXPECT_LT(e.code, eng::Input::kPadButtonCount);
                    }
                    if (e.kind == ReplayEventKind::PadStick) {
                        EXPECT_LE(std::fabs(e.value.x), 1.0f);
                    }
                }
                for (const eng::Input::PadHeld& p : out.input.pads) EXPECT_LE(std::fabs(p.stick.y), 1.0f);
            } else {
                EXPECT_FALSE(sealed.message.empty());
            }
        }
    }
    EXPECT_EQ(refusedAsIs, 3000);
    // Both ways through the parser were taken: damage it reads as other values, damage it refuses.
    EXPECT_GT(parsedResealed, 0);
    // A third of 3000 cases is 1000, so staying below it means the parser refused at least one.
    EXPECT_LT(parsedResealed, 1000);
}

TEST(ReplayFile, WritesWholeFilesAndReadsThemBack) {
    testsupport::ScratchDir dir;
    const std::string path = dir / "run.lcreplay";
    std::string why;
    ASSERT_TRUE(ReplayFile::write(path, sample(), &why)) << why;
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    ReplayData back;
    ASSERT_TRUE(ReplayFile::read(path, kVersion, back).ok());
    expectSame(sample(), back);

    const eng::ReplayReadResult missing = ReplayFile::read(dir / "nothing.lcreplay", kVersion, back);
    // A file that can't be opened has its own status, apart from a damaged one, and the message
    // names the path. A folder given as the path counts the same.
    EXPECT_EQ(missing.status, ReplayReadStatus::Unreadable);
    EXPECT_NE(missing.message.find("nothing.lcreplay"), std::string::npos);
    EXPECT_EQ(ReplayFile::read(dir.path(), kVersion, back).status, ReplayReadStatus::Unreadable);
    // Writing does not create missing folders; it fails and puts the reason in why.
    EXPECT_FALSE(ReplayFile::write(dir / "no/such/folder/run.lcreplay", sample(), &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
