// The replay file: a small versioned binary ("LCREPLAY", the format version, the game version,
// the run's start, its frames run-length coded, its events, then a CRC-32 of everything before
// it). Reading never trusts the file: a wrong magic, a bad checksum, a count or length past the
// end, an unknown event kind or value outside its range is refused with a status and a message.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/replay_data.h"

namespace eng {

enum class ReplayReadStatus {
    Ok,
    Unreadable,    // the file cannot be opened or read
    NotAReplay,    // no replay magic at its start
    Damaged,       // truncated, checksum wrong, or contents out of range
    OtherVersion,  // another replay format or another game version made it
};

struct ReplayReadResult {
    ReplayReadStatus status = ReplayReadStatus::Ok;
    std::string message;  // one line for the player: what is wrong
    bool ok() const { return status == ReplayReadStatus::Ok; }
};

class ReplayFile {
public:
    // 2: gamepads and the mouse wheel.
    static constexpr uint16_t kFormatVersion = 2;
    // Larger files are refused unread: an hour of play takes well under a megabyte.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    static std::vector<uint8_t> encode(const ReplayData& data);
    // `gameVersion`: the version this game is; a replay from another one is refused.
    static ReplayReadResult decode(std::span<const uint8_t> bytes, std::string_view gameVersion, ReplayData& out);

    // Written to a temporary name, then renamed over `path`, so a crash leaves no half file.
    static bool write(const std::string& path, const ReplayData& data, std::string* why = nullptr);
    static ReplayReadResult read(const std::string& path, std::string_view gameVersion, ReplayData& out);
};

}  // namespace eng
