/*
 * Packs a replay into bytes, unpacks it again, and moves those bytes to and from disk. Writer
 * appends fields to a growing buffer and Reader takes them back in the same order, so each write
 * function has a read function that must mirror it; a change to one side needs the other side and
 * a new format version. decode() checks the start, the length and the checksum before it parses
 * anything. Reader's first failure sticks, which lets the parsing run on without a test after each
 * field: decode() asks at a few points, and a refusal leaves the output empty but for the game
 * version, if that was read.
 */
#include "platform/replay/replay_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/compat.h"
#include "platform/core/log.h"

namespace eng {
namespace {

constexpr char kMagic[8] = {'L', 'C', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::size_t kHeadBytes = sizeof(kMagic) + 2;  // magic, format version
constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kMaxVersionLength = 200;
constexpr uint32_t kMaxFrames = 50'000'000;  // over nine days at 60 frames a second
// ReplayTape::screenSize() clamps what it records to the same 1 to 65535, so a recorded resize
// passes the checks made with this limit.
constexpr int kMaxScreenSide = 65535;

// Entry i is what eight one-bit steps of the reflected CRC-32 make of byte i. Byte 0x80 shifts
// down to 1 in seven steps and the eighth turns that into 0xEDB88320, which is entry 128.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1u ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The common CRC-32, as zlib and PNG use it: the register starts as all ones, so leading zero
// bytes change the result, and is inverted at the end. The text "123456789" gives 0xCBF43926, and
// no bytes at all give 0.
uint32_t crc32(std::span<const uint8_t> bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends fields low byte first, built by shifts and not by copying memory, so the file is the
// same whatever the byte order of the machine. Nothing is checked on the way out: the ranges that
// Reader enforces are for the caller to keep.
class Writer {
public:
    std::vector<uint8_t> bytes;

    // Keeps the low eight bits and drops the rest without a word, so callers pass values that fit.
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) {
        u8(v & 0xFFu);
        u8((v >> 8) & 0xFFu);
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8((v >> (8 * i)) & 0xFFu);
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<uint32_t>((v >> (8 * i)) & 0xFFu));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Stores the exact bits, not a rounded decimal, so a replay starts from the very same number
    // as the run it was made from.
    void f32(float v) { u32(compat::bitCast<uint32_t>(v)); }
    void f64(double v) { u64(compat::bitCast<uint64_t>(v)); }
    // Seven bits a byte, low group first, with the top bit set while more follow. 300 is written
    // as 0xAC 0x02: 300 & 0x7F is 44, plus 0x80, then 300 >> 7 is 2. Values below 128 take one
    // byte.
    void varint(uint64_t v) {
        while (v >= 0x80u) {
            u8(static_cast<uint32_t>(v & 0x7Fu) | 0x80u);
            v >>= 7;
        }
        u8(static_cast<uint32_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. As a plain varint, -1 would take five bytes. The left shift is done
    // unsigned, where losing the top bit is well defined.
    void zigzag(int32_t v) { varint((static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31)); }
    // The length goes first, counted in bytes. A text longer than maxLength is cut there without
    // an error, so the length written stays within the limit the reader is given for the same
    // field.
    void text(std::string_view s, std::size_t maxLength) {
        const std::size_t n = std::min(s.size(), maxLength);
        varint(n);
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void vec2(glm::vec2 v) {
        f32(v.x);
        f32(v.y);
    }
};

// Reads within the bytes it was given; the first read past the end (or a bad value) fails it,
// and every read after that returns zero.
class Reader {
public:
    // Holds a view and not a copy: the bytes must outlive the reader.
    explicit Reader(std::span<const uint8_t> b) : mBytes(b) {}

    bool failed() const { return mFailed; }
    const std::string& why() const { return mWhy; }
    std::size_t left() const { return mBytes.size() - mPos; }
    bool atEnd() const { return mPos == mBytes.size(); }
    // Keeps the first reason. Later ones tend to be consequences of it, since reads after a
    // failure give zeros that can fail range checks of their own.
    void fail(std::string why) {
        if (!mFailed) mWhy = std::move(why);
        mFailed = true;
    }

    // Every read but the characters of a text comes down to this one, so the end of the bytes is
    // guarded here. It also refuses once a bad value has failed the reader, even with bytes left.
    uint32_t u8() {
        if (mFailed || mPos >= mBytes.size()) {
            fail("it ends too early");
            return 0;
        }
        return mBytes[mPos++];
    }
    uint32_t u16() {
        // The low byte is read in a statement of its own: the operands of | may be evaluated in
        // either order, and two calls in one expression could swap the bytes.
        const uint32_t lo = u8();
        return lo | (u8() << 8);
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= u8() << (8 * i);
        return v;
    }
    uint64_t u64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(u8()) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() { return compat::bitCast<float>(u32()); }
    double f64() { return compat::bitCast<double>(u64()); }
    // Undoes Writer::varint(). Ten bytes carry 70 bits, enough for any 64-bit value, and the last
    // shift is 63, still inside the type. A smaller maxBytes stops an overlong number sooner;
    // running out of bytes fails with the message u8() gives.
    uint64_t varint(int maxBytes = 10) {
        uint64_t v = 0;
        for (int i = 0; i < maxBytes; ++i) {
            const uint32_t b = u8();
            if (mFailed) return 0;
            v |= static_cast<uint64_t>(b & 0x7Fu) << (7 * i);
            if (!(b & 0x80u)) return v;
        }
        fail("a number in it is too long");
        return 0;
    }
    // Five bytes carry 35 bits, so a value can still be above 32 bits and is tested for it. The
    // cut-down value is returned even then; the failure is what callers go by.
    uint32_t varint32() {
        const uint64_t v = varint(5);
        if (v > 0xFFFFFFFFu) fail("a number in it is out of range");
        return static_cast<uint32_t>(v);
    }
    // The lowest bit picks the sign: 3 becomes 1 ^ 0xFFFFFFFF, which is -2, and 4 becomes 2.
    int32_t zigzag() {
        const uint32_t v = varint32();
        return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1u)));
    }
    // A count of items that each take at least `minBytes`: never more than the bytes left allow.
    uint32_t count(std::size_t minBytes, uint32_t max) {
        // Callers reserve memory for the count they get, so it is tied to the bytes really there:
        // 1000 items of at least six bytes are refused with 5999 left. The product is taken in 64
        // bits, where it cannot wrap. A failed reader gives 0, so the loops after it do not run.
        const uint32_t n = varint32();
        if (!mFailed && (n > max || static_cast<uint64_t>(n) * minBytes > left())) fail("a count in it runs past its end");
        return mFailed ? 0 : n;
    }
    std::string text(std::size_t maxLength) {
        // Three bytes reach 2,097,151, well above the limits of 200 and 255 that callers pass.
        const uint64_t n = varint(3);
        if (mFailed) return {};
        if (n > maxLength || n > left()) {
            fail("a name in it runs past its end");
            return {};
        }
        std::string s(reinterpret_cast<const char*>(mBytes.data() + mPos), static_cast<std::size_t>(n));
        mPos += static_cast<std::size_t>(n);
        return s;
    }
    // Hands the value back even when it fails, so it can wrap a read in place.
    float finite(float v) {
        if (!std::isfinite(v)) fail("a number in it is not finite");
        return v;
    }
    glm::vec2 vec2() {
        const float x = finite(f32());
        return {x, finite(f32())};
    }

private:
    std::span<const uint8_t> mBytes;
    std::size_t mPos = 0;
    bool mFailed = false;
    std::string mWhy;
};

// An entry is a name, a type byte and four bytes of value, so the smallest takes six bytes. The
// order of the list and any duplicate names are kept.
void writeValues(Writer& w, const std::vector<ReplayValue>& list) {
    w.varint(list.size());
    for (const ReplayValue& v : list) {
        w.text(v.name, 255);
        w.u8(v.value.type == SaveValueType::Float ? 1u : 0u);
        if (v.value.type == SaveValueType::Float) {
            w.f32(v.value.floatValue);
        } else {
            w.i32(v.value.intValue);
        }
    }
}

void readValues(Reader& r, std::vector<ReplayValue>& list) {
    // Six is the smallest entry: one length byte for an empty name, one for the type, four for the
    // value. A larger minimum here would refuse valid lists.
    const uint32_t n = r.count(6, 1u << 20);
    list.clear();
    list.reserve(n);
    for (uint32_t i = 0; i < n && !r.failed(); ++i) {
        ReplayValue v;
        v.name = r.text(255);
        const uint32_t type = r.u8();
        // After an unknown type the code still falls into the integer branch, which reads zero,
        // and the loop ends at its next test. The half-read entry goes when decode() clears its
        // output.
        if (type > 1) r.fail("a value in it has an unknown type");
        if (type == 1) {
            v.value = SaveValue{.type = SaveValueType::Float, .floatValue = r.f32()};
        } else {
            v.value = SaveValue{.type = SaveValueType::Int, .intValue = r.i32()};
        }
        list.push_back(std::move(v));
    }
}

// Writes the held state at the start of a run. The order of the fields is the format, and
// readInput() follows it step by step. The touch count must already lie between 0 and
// Input::kMaxTouches: it sizes the loop over the touches as it stands.
void writeInput(Writer& w, const Input::State& s) {
    w.varint(static_cast<uint32_t>(s.screen.x));
    w.varint(static_cast<uint32_t>(s.screen.y));
    static_assert(Input::kKeyCount <= 64, "the held keys are kept as one 64-bit mask");
    uint64_t keys = 0;
    for (int i = 0; i < Input::kKeyCount; ++i)
        if (s.keys[static_cast<std::size_t>(i)]) keys |= uint64_t{1} << i;
    w.u64(keys);
    uint32_t mouse = 0;
    for (int i = 0; i < 3; ++i)
        if (s.mouse[static_cast<std::size_t>(i)]) mouse |= 1u << i;
    w.u8(mouse);
    w.vec2(s.mousePosition);
    w.u8(s.pointerHeld ? 1u : 0u);
    // Finger ids are signed, and zigzag keeps a small negative one to a single byte.
    w.zigzag(s.pointerFinger);
    w.vec2(s.pointerPosition);
    w.f32(s.acceleration.x);
    w.f32(s.acceleration.y);
    w.f32(s.acceleration.z);
    w.u8(static_cast<uint32_t>(s.touchCount));
    for (int i = 0; i < s.touchCount; ++i) {
        const Touch& t = s.touches[static_cast<std::size_t>(i)];
        w.zigzag(t.fingerId);
        w.u8(static_cast<uint32_t>(t.phase));
        w.vec2(t.position);
    }
    // Gamepads: a bit per slot that is connected or holds anything, then those slots.
    uint32_t pads = 0;
    for (int i = 0; i < Input::kMaxPads; ++i) {
        const Input::PadHeld& p = s.pads[static_cast<std::size_t>(i)];
        // A slot whose bit is clear is not written and comes back as a fresh Input::State has it.
        // So each thing that differs from a pad at rest must count here, a stick that is not armed
        // among them, or the replay would start without it.
        bool any = p.connected || !p.stickArmed || p.stick != glm::vec2(0.0f);
        for (bool b : p.buttons) any = any || b;
        if (any) pads |= 1u << i;
    }
    // The mask is one byte, room for eight slots, and the buttons of a pad below get sixteen bits.
    // More of either needs wider fields and a new format version.
    w.u8(pads);
    for (int i = 0; i < Input::kMaxPads; ++i) {
        if (!(pads & (1u << i))) continue;
        const Input::PadHeld& p = s.pads[static_cast<std::size_t>(i)];
        w.u8((p.connected ? 1u : 0u) | (p.stickArmed ? 2u : 0u));
        uint32_t buttons = 0;
        for (int b = 0; b < Input::kPadButtonCount; ++b)
            if (p.buttons[static_cast<std::size_t>(b)]) buttons |= 1u << b;
        w.u16(buttons);
        w.vec2(p.stick);
    }
}

void readInput(Reader& r, Input::State& s) {
    // Starts from defaults because gamepad slots that the file leaves out are not touched below.
    s = Input::State{};
    const uint32_t width = r.varint32();
    const uint32_t height = r.varint32();
    // A failed check does not return: the reads that follow give zeros, and decode() throws the
    // result away.
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) r.fail("its screen size is out of range");
    s.screen = glm::ivec2(static_cast<int>(width), static_cast<int>(height));
    const uint64_t keys = r.u64();
    // The size test comes first because shifting a 64-bit value by 64 is undefined; with 64 keys
    // there are no spare bits to test.
    if (Input::kKeyCount < 64 && (keys >> Input::kKeyCount) != 0) r.fail("it holds a key this game does not have");
    for (int i = 0; i < Input::kKeyCount; ++i) s.keys[static_cast<std::size_t>(i)] = (keys >> i) & 1u;
    const uint32_t mouse = r.u8();
    if (mouse > 7) r.fail("it holds a mouse button this game does not have");
    for (int i = 0; i < 3; ++i) s.mouse[static_cast<std::size_t>(i)] = (mouse >> i) & 1u;
    s.mousePosition = r.vec2();
    const uint32_t held = r.u8();
    if (held > 1) r.fail("its pointer state is out of range");
    s.pointerHeld = held == 1;
    s.pointerFinger = r.zigzag();
    s.pointerPosition = r.vec2();
    s.acceleration.x = r.finite(r.f32());
    s.acceleration.y = r.finite(r.f32());
    s.acceleration.z = r.finite(r.f32());
    const uint32_t touches = r.u8();
    if (touches > static_cast<uint32_t>(Input::kMaxTouches)) r.fail("it holds more touches than a screen takes");
    // Set to zero on failure, so the count left in the state cannot exceed the array, whatever
    // byte was read.
    s.touchCount = r.failed() ? 0 : static_cast<int>(touches);
    for (int i = 0; i < s.touchCount && !r.failed(); ++i) {
        Touch& t = s.touches[static_cast<std::size_t>(i)];
        t.fingerId = r.zigzag();
        const uint32_t phase = r.u8();
        // Takes Canceled as the highest phase. One added after it would be refused until this test
        // and the one in readEvents() move with it.
        if (phase > static_cast<uint32_t>(TouchPhase::Canceled)) r.fail("a touch in it has an unknown phase");
        t.phase = static_cast<TouchPhase>(phase);
        t.position = r.vec2();
    }
    const uint32_t pads = r.u8();
    if (pads >> Input::kMaxPads) r.fail("it holds more gamepads than the game takes");
    for (int i = 0; i < Input::kMaxPads && !r.failed(); ++i) {
        if (!(pads & (1u << i))) continue;
        Input::PadHeld& p = s.pads[static_cast<std::size_t>(i)];
        const uint32_t flags = r.u8();
        if (flags > 3) r.fail("a gamepad in it has a state out of range");
        p.connected = flags & 1u;
        p.stickArmed = (flags & 2u) != 0;
        const uint32_t buttons = r.u16();
        if (buttons >> Input::kPadButtonCount) r.fail("it holds a gamepad button this game does not have");
        for (int b = 0; b < Input::kPadButtonCount; ++b) p.buttons[static_cast<std::size_t>(b)] = (buttons >> b) & 1u;
        p.stick = r.vec2();
        // Each axis is tested by itself, so a corner such as (1, 1) passes though its length is
        // above 1.
        if (std::fabs(p.stick.x) > 1.0f || std::fabs(p.stick.y) > 1.0f) r.fail("a gamepad stick in it is out of range");
    }
}

// Frame times as changes from the frame before, zigzag coded, with one bit for "a run of equal
// ones follows": a window's frames differ by a little each (two bytes), a headless run's are
// one entry.
void writeFrames(Writer& w, const ReplayData& d) {
    // The total is written beside the runs so that readFrames() can check that their counts add up
    // to it.
    w.varint(d.frameCount());
    w.varint(d.frames.size());
    int64_t previous = 0;
    for (const ReplayFrameRun& run : d.frames) {
        const int64_t delta = static_cast<int64_t>(run.ticks) - previous;
        previous = run.ticks;
        const uint64_t zig = (static_cast<uint64_t>(delta) << 1) ^ static_cast<uint64_t>(delta >> 63);
        // With frames of 16667 and then 16660 ticks, the second has a change of -7, zigzag 13, and
        // is written as 26, a single byte. Were it 600 frames long it would be 27 followed by 598.
        // A change needs at most 33 bits with its sign, so the two extra shifts fit easily in 64.
        w.varint((zig << 1) | (run.count > 1 ? 1u : 0u));
        // The flag already says two or more, so the count is stored less 2.
        if (run.count > 1) w.varint(run.count - 2);
    }
}

void readFrames(Reader& r, ReplayData& d) {
    const uint32_t total = r.varint32();
    if (total > kMaxFrames) r.fail("it holds more frames than a run can have");
    // A run takes at least one byte, so there cannot be more runs than bytes left.
    const uint32_t runs = r.count(1, kMaxFrames);
    d.frames.clear();
    d.frames.reserve(runs);
    uint64_t sum = 0;
    int64_t ticks = 0;
    for (uint32_t i = 0; i < runs && !r.failed(); ++i) {
        const uint64_t v = r.varint();
        const uint64_t zig = v >> 1;
        // Undoes the zigzag: 13 becomes 6 ^ -1, which is -7.
        const int64_t delta = static_cast<int64_t>(zig >> 1) ^ -static_cast<int64_t>(zig & 1u);
        // Cannot overflow: a decoded change stays within 2^62 either way, and the loop stops as
        // soon as the running time leaves its 32 bits.
        ticks += delta;
        if (ticks < 0 || ticks > 0xFFFFFFFFll) r.fail("a frame time in it is out of range");
        ReplayFrameRun run{1, static_cast<uint32_t>(ticks)};
        if (v & 1u) {
            const uint64_t more = r.varint(5);
            if (more > kMaxFrames) r.fail("its frame times do not add up");
            // The clamp matters after the failure above too: up to 35 bits can have been read, and
            // the cast and the + 2 must stay inside 32.
            run.count = static_cast<uint32_t>(std::min<uint64_t>(more, kMaxFrames)) + 2;
        }
        sum += run.count;
        // Tested for each run, so the loop stops at the first one that goes too far. The check
        // after the loop catches the opposite, runs that fall short of the total.
        if (sum > total) r.fail("its frame times do not add up");
        d.frames.push_back(run);
    }
    if (!r.failed() && sum != total) r.fail("its frame times do not add up");
}

// Frame numbers are written as steps from the event before, so events of one frame cost a zero
// byte each. The list must be in rising frame order: the subtraction is unsigned and would wrap on
// a step back. ReplayTape::note() stamps them in that order.
void writeEvents(Writer& w, const std::vector<ReplayEvent>& events) {
    w.varint(events.size());
    uint32_t frame = 0;
    for (const ReplayEvent& e : events) {
        w.varint(e.frame - frame);
        frame = e.frame;
        // The low seven bits are the kind and the top bit the phase. Kinds are stored by their
        // number, so reordering the enum changes the meaning of existing files.
        w.u8(static_cast<uint32_t>(e.kind) | (e.phase == ReplayPhase::InFrame ? 0x80u : 0u));
        switch (e.kind) {
            case ReplayEventKind::Key:
                w.u8(static_cast<uint32_t>(e.code));
                w.u8(e.state ? 1u : 0u);
                break;
            case ReplayEventKind::MouseButton:
                w.u8(static_cast<uint32_t>(e.code));
                w.u8(e.state ? 1u : 0u);
                w.vec2(e.value);
                break;
            case ReplayEventKind::MouseMove: w.vec2(e.value); break;
            case ReplayEventKind::Touch:
                w.zigzag(e.code);
                w.u8(static_cast<uint32_t>(e.state));
                w.vec2(e.value);
                break;
            case ReplayEventKind::Acceleration:
                w.f32(e.value.x);
                w.f32(e.value.y);
                w.f32(e.value.z);
                break;
            case ReplayEventKind::ScreenSize:
                w.varint(static_cast<uint32_t>(e.code));
                w.varint(static_cast<uint32_t>(e.state));
                break;
            case ReplayEventKind::AppPause: w.u8(e.state ? 1u : 0u); break;
            case ReplayEventKind::UiClick: w.text(e.button, 255); break;
            case ReplayEventKind::MouseWheel: w.vec2(e.value); break;
            case ReplayEventKind::PadConnect:
                w.u8(e.pad);
                w.u8(e.state ? 1u : 0u);
                break;
            case ReplayEventKind::PadButton:
                w.u8(e.pad);
                w.u8(static_cast<uint32_t>(e.code));
                w.u8(e.state ? 1u : 0u);
                break;
            case ReplayEventKind::PadStick:
                w.u8(e.pad);
                w.vec2(e.value);
                break;
            case ReplayEventKind::Count: break;
        }
    }
}

void readEvents(Reader& r, std::vector<ReplayEvent>& events, uint32_t frames) {
    // Three bytes is the smallest event: the frame step, the tag and one byte of content, as for a
    // pause.
    const uint32_t n = r.count(3, kMaxFrames);
    events.clear();
    events.reserve(n);
    uint32_t frame = 0;
    for (uint32_t i = 0; i < n && !r.failed(); ++i) {
        ReplayEvent e;
        const uint64_t step = r.varint(5);
        // An event in the last frame itself is allowed. The frame number passes the total only
        // together with a failure that ends the loop, so this subtraction does not wrap on a later
        // turn.
        if (step > frames - frame) r.fail("an event in it comes after its last frame");
        frame += static_cast<uint32_t>(step);
        // Frames count from 1, since the tape raises its number before it feeds a frame. The first
        // event therefore needs a step of at least 1, and later ones may have 0.
        if (frame == 0) r.fail("an event in it comes before its first frame");
        e.frame = frame;
        const uint32_t tag = r.u8();
        e.phase = tag & 0x80u ? ReplayPhase::InFrame : ReplayPhase::BeforeFrame;
        const uint32_t kind = tag & 0x7Fu;
        // Tested before the cast, and the loop is left at once: there is no telling how many bytes
        // an unknown kind takes.
        if (kind >= static_cast<uint32_t>(ReplayEventKind::Count)) {
            r.fail("an event in it is of an unknown kind");
            break;
        }
        e.kind = static_cast<ReplayEventKind>(kind);
        auto flag = [&r]() {
            const uint32_t v = r.u8();
            if (v > 1) r.fail("an event in it has a state out of range");
            return static_cast<int32_t>(v);
        };
        auto padSlot = [&r]() {
            const uint32_t v = r.u8();
            if (v >= static_cast<uint32_t>(Input::kMaxPads)) r.fail("an event in it names a gamepad slot the game does not have");
            return static_cast<uint8_t>(v);
        };
        switch (e.kind) {
            case ReplayEventKind::Key:
                e.code = static_cast<int32_t>(r.u8());
                // Code 0 is refused as well, so an event's key runs from 1 to kKeyCount - 1.
                if (e.code <= 0 || e.code >= Input::kKeyCount) r.fail("an event in it names a key this game does not have");
                e.state = flag();
                break;
            case ReplayEventKind::MouseButton:
                e.code = static_cast<int32_t>(r.u8());
                if (e.code > 2) r.fail("an event in it names a mouse button this game does not have");
                e.state = flag();
                // Positions are shares of the screen, as ReplayTape::keep() makes them. They need
                // only be finite: a pointer outside the window gives a share below 0 or above 1.
                e.value = glm::vec3(r.vec2(), 0.0f);
                break;
            case ReplayEventKind::MouseMove: e.value = glm::vec3(r.vec2(), 0.0f); break;
            case ReplayEventKind::Touch:
                e.code = r.zigzag();
                e.state = static_cast<int32_t>(r.u8());
                if (e.state > static_cast<int32_t>(TouchPhase::Canceled)) r.fail("a touch in it has an unknown phase");
                e.value = glm::vec3(r.vec2(), 0.0f);
                break;
            case ReplayEventKind::Acceleration:
                e.value.x = r.finite(r.f32());
                e.value.y = r.finite(r.f32());
                e.value.z = r.finite(r.f32());
                break;
            case ReplayEventKind::ScreenSize: {
                const uint32_t w = r.varint32();
                const uint32_t h = r.varint32();
                if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) r.fail("a screen size in it is out of range");
                // The width travels in code and the height in state, as ReplayTape::screenSize()
                // fills them.
                e.code = static_cast<int32_t>(w);
                e.state = static_cast<int32_t>(h);
                break;
            }
            case ReplayEventKind::AppPause: e.state = flag(); break;
            case ReplayEventKind::UiClick:
                e.button = r.text(255);
                // ReplayTape finds the button by this name when it plays the event, so an empty
                // one is refused here.
                if (!r.failed() && e.button.empty()) r.fail("a click in it names no button");
                break;
            case ReplayEventKind::MouseWheel: e.value = glm::vec3(r.vec2(), 0.0f); break;
            case ReplayEventKind::PadConnect:
                e.pad = padSlot();
                e.state = flag();
                break;
            case ReplayEventKind::PadButton:
                e.pad = padSlot();
                e.code = static_cast<int32_t>(r.u8());
                if (e.code >= Input::kPadButtonCount) r.fail("an event in it names a gamepad button this game does not have");
                e.state = flag();
                break;
            case ReplayEventKind::PadStick:
                e.pad = padSlot();
                e.value = glm::vec3(r.vec2(), 0.0f);
                if (std::fabs(e.value.x) > 1.0f || std::fabs(e.value.y) > 1.0f) r.fail("a gamepad stick in it is out of range");
                break;
            case ReplayEventKind::Count: break;
        }
        events.push_back(std::move(e));
    }
}

bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

ReplayReadResult refuse(ReplayReadStatus status, std::string message) { return {status, std::move(message)}; }

}  // namespace

// Adds up the runs on each call, in 64 bits, and stops at 0xFFFFFFFF instead of wrapping.
// ReplayTape::play() keeps the result so as not to walk the list every frame.
uint32_t ReplayData::frameCount() const {
    uint64_t n = 0;
    for (const ReplayFrameRun& run : frames) n += run.count;
    return static_cast<uint32_t>(std::min<uint64_t>(n, 0xFFFFFFFFu));
}

// Lengthens the last run while the time stays the same: frames of 167, 167 and 166 ticks give the
// runs {2, 167} and {1, 166}. A run whose count is full is followed by a new one, so the count
// does not wrap.
void ReplayData::addFrame(uint32_t ticks) {
    if (!frames.empty() && frames.back().ticks == ticks && frames.back().count < 0xFFFFFFFFu) {
        ++frames.back().count;
    } else {
        frames.push_back(ReplayFrameRun{1, ticks});
    }
}

double ReplayData::seconds() const {
    double ticks = 0.0;
    // The count is made a double before the product, which could pass 32 bits.
    for (const ReplayFrameRun& run : frames) ticks += static_cast<double>(run.count) * run.ticks;
    return ticks / kTicksPerSecond;
}

// Returns the first entry of that name, or null. The pointer is into the list and lasts only until
// the list changes.
const ReplayValue* ReplayData::find(const std::vector<ReplayValue>& list, std::string_view name) {
    for (const ReplayValue& v : list)
        if (v.name == name) return &v;
    return nullptr;
}

// The order of the calls is the file format: decode() reads the same fields in the same order.
std::vector<uint8_t> ReplayFile::encode(const ReplayData& d) {
    Writer w;
    // A rough guess that spares most regrowing; the buffer still grows if it falls short.
    w.bytes.reserve(256 + d.frames.size() * 4 + d.events.size() * 6 + (d.save.size() + d.setup.size()) * 24);
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.u16(kFormatVersion);
    w.text(d.gameVersion, kMaxVersionLength);
    w.u64(d.seed);
    w.f64(d.clock.time);
    w.f64(d.clock.unscaledTime);
    w.f64(d.clock.fixedTime);
    w.f64(d.clock.accumulator);
    w.f32(d.clock.timeScale);
    w.f32(d.clock.fixedDeltaTime);
    w.f32(d.clock.maximumDeltaTime);
    writeInput(w, d.input);
    writeValues(w, d.setup);
    writeValues(w, d.save);
    writeValues(w, d.result);
    writeFrames(w, d);
    writeEvents(w, d.events);
    // The argument is worked out before u32() appends anything, so the checksum covers all the
    // bytes before it and not itself.
    w.u32(crc32(w.bytes));
    // The buffer is a member of a local object, which a plain return would copy.
    return std::move(w.bytes);
}

// The order of the checks decides the answer. The checksum comes before both versions, so a
// damaged file is called damaged even if the damage hit a version field. When just the game
// version differs, it stays in `out` for the caller to show.
ReplayReadResult ReplayFile::decode(std::span<const uint8_t> bytes, std::string_view gameVersion, ReplayData& out) {
    out = ReplayData{};
    // A file shorter than the magic is compared as far as it goes: "LCR" counts as a replay cut
    // short and is damaged, while "ABC" is not a replay. The test for no bytes also keeps memcmp
    // from a pointer that may be null.
    const std::size_t prefix = std::min(bytes.size(), sizeof(kMagic));
    if (bytes.empty() || std::memcmp(bytes.data(), kMagic, prefix) != 0)
        return refuse(ReplayReadStatus::NotAReplay, "it is not a replay file");
    // At least 14 bytes: eight of magic, two of format, four of checksum. Without this, taking the
    // checksum off the end below could go out of bounds.
    if (bytes.size() < kHeadBytes + kCrcBytes) return refuse(ReplayReadStatus::Damaged, "it is damaged: it ends too early");
    const std::span<const uint8_t> body = bytes.first(bytes.size() - kCrcBytes);
    Reader tail(bytes.last(kCrcBytes));
    if (tail.u32() != crc32(body)) return refuse(ReplayReadStatus::Damaged, "it is damaged or cut short: its checksum is wrong");

    // Runs from behind the magic to just before the checksum, so atEnd() further down means that
    // the whole content was used.
    Reader r(body.subspan(sizeof(kMagic)));
    const uint32_t format = r.u16();
    if (format != kFormatVersion)
        return refuse(ReplayReadStatus::OtherVersion, logText("it was made in replay format ", format, "; this game reads format ",
                                                              kFormatVersion));
    out.gameVersion = r.text(kMaxVersionLength);
    if (r.failed()) return refuse(ReplayReadStatus::Damaged, "it is damaged: " + r.why());
    if (out.gameVersion != gameVersion)
        return refuse(ReplayReadStatus::OtherVersion,
                      logText("it was made by game version '", out.gameVersion, "'; this is version '", gameVersion, "'"));
    out.seed = r.u64();
    out.clock.time = r.f64();
    out.clock.unscaledTime = r.f64();
    out.clock.fixedTime = r.f64();
    out.clock.accumulator = r.f64();
    out.clock.timeScale = r.f32();
    out.clock.fixedDeltaTime = r.f32();
    out.clock.maximumDeltaTime = r.f32();
    // Bounds a run can reach (decades of play), so nothing later overflows a float.
    const FrameLoop::Clock& c = out.clock;
    // Not a number fails too, as both comparisons are false for it; the clock fields are not
    // passed through finite().
    auto within = [](double v, double hi) { return v >= 0.0 && v <= hi; };
    if (!r.failed() && !(within(c.time, 1e9) && within(c.unscaledTime, 1e9) && within(c.fixedTime, 1e9) &&
                         within(c.accumulator, 100.0) && within(c.timeScale, 100.0) && finitePositive(c.fixedDeltaTime) &&
                         c.fixedDeltaTime <= 10.0f && finitePositive(c.maximumDeltaTime) && c.maximumDeltaTime <= 100.0f))
        r.fail("its clocks are out of range");
    readInput(r, out.input);
    readValues(r, out.setup);
    readValues(r, out.save);
    readValues(r, out.result);
    readFrames(r, out);
    // The frames must be read first: their count is the limit for the frame number of an event.
    readEvents(r, out.events, out.frameCount());
    if (!r.failed() && !r.atEnd()) r.fail("there is more in it than it says");
    if (r.failed()) {
        // Copied out first, because clearing `out` would take it along. The caller can still tell
        // which version made a damaged replay.
        const std::string version = out.gameVersion;
        out = ReplayData{};
        out.gameVersion = version;
        return refuse(ReplayReadStatus::Damaged, "it is damaged: " + r.why());
    }
    return {};
}

bool ReplayFile::write(const std::string& path, const ReplayData& data, std::string* why) {
    namespace fs = std::filesystem;
    const std::vector<uint8_t> bytes = encode(data);
    const std::string temp = path + ".part";
    // The common way out for each failure: passes on the reason if the caller wants one, and
    // removes the temporary file. The error code takes up a failed removal, which would otherwise
    // throw.
    auto failed = [&](const std::string& reason) {
        if (why) *why = reason;
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    };
    {
        // The stream lives in a block of its own so that it is closed before the rename; Windows
        // does not rename a file that is held open this way.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return failed("cannot create " + temp);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Forces buffered bytes out before the test, so a full disk shows up here and not in the
        // destructor, which reports nothing.
        out.flush();
        if (!out) return failed("cannot write " + temp);
    }
    std::error_code ec;
    // Takes the place of an existing replay of that name. If it fails, the old one stays and only
    // the temporary file is removed.
    fs::rename(temp, path, ec);
    if (ec) return failed("cannot rename " + temp + ": " + ec.message());
    return true;
}

ReplayReadResult ReplayFile::read(const std::string& path, std::string_view gameVersion, ReplayData& out) {
    out = ReplayData{};
    std::error_code ec;
    // On Linux a stream can open a folder and fails only when it reads, so this is asked first to
    // give a clear message.
    if (std::filesystem::is_directory(path, ec)) return refuse(ReplayReadStatus::Unreadable, "'" + path + "' is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(ReplayReadStatus::Unreadable, "cannot open '" + path + "'");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) return refuse(ReplayReadStatus::Unreadable, "cannot read '" + path + "'");
    // Tested before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<uint64_t>(size) > kMaxFileBytes)
        return refuse(ReplayReadStatus::Damaged, "'" + path + "' is too large to be a replay");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and goes on to decode(), which says that it is not a replay.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return refuse(ReplayReadStatus::Unreadable, "cannot read '" + path + "'");
    ReplayReadResult r = decode(bytes, gameVersion, out);
    if (!r.ok()) r.message = "'" + path + "': " + r.message;
    return r;
}

}  // namespace eng
