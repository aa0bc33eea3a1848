/*
 * Holds the waiting notifications in memory and mirrors them, with the id counter, in a JSON file.
 * The constructor loads that file and splits its entries by due time; later changes to the list or
 * the counter go through save(), which rewrites the whole file. Entries are read leniently: a
 * field that is absent or of the wrong type takes a default, and an entry without an integer due
 * time is dropped while the others are kept.
 */
#include "platform/services/desktop_notifications.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace eng {
namespace {

using nlohmann::json;

json colourJson(const glm::vec4& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Undoes colourJson: exactly four numbers, in the order r, g, b, a. Three numbers, or a text among
// the four, give the whole fallback, so a colour is never half read.
glm::vec4 colourFrom(const json& j, glm::vec4 fallback) {
    if (!j.is_array() || j.size() != 4) return fallback;
    for (const json& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// The library's own value() throws when the key is there with another type; this one tests the
// type first and falls back. For an int, a stored 2.7 counts as a number and reads as 2.
template <class T>
T value(const json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->get<std::string>() : fallback;
    else return it->is_number() ? it->get<T>() : fallback;
}

// The keys must match those in fromJson: one renamed on a single side reads back as its default
// without a warning.
json toJson(const DesktopNotifications::Scheduled& s) {
    const LocalNotificationRequest& r = s.request;
    return json{{"id", r.id},
                {"due", static_cast<long long>(s.due)},
                {"delay_seconds", r.delaySeconds},
                {"repeats", r.repeats},
                {"repeat_seconds", r.repeatSeconds},
                {"title", r.title},
                {"message", r.message},
                {"ticker", r.ticker},
                {"sound", r.sound},
                {"vibrate", r.vibrate},
                {"vibration_pattern_ms", r.vibrationPatternMs},
                {"light", r.light},
                {"light_on_ms", r.lightOnMs},
                {"light_off_ms", r.lightOffMs},
                {"light_colour", colourJson(r.lightColour)},
                {"small_icon", r.smallIcon == NotificationSmallIcon::Message ? "message" : "default"},
                {"small_icon_colour", colourJson(r.smallIconColour)},
                {"large_icon", r.largeIcon},
                {"exact", r.exact}};
}

// False leaves `s` untouched, as the check on "due" comes before the first write. Pass a fresh
// `s`, because the vibration pattern is appended to what is there.
bool fromJson(const json& j, DesktopNotifications::Scheduled& s) {
    if (!j.is_object() || !j.contains("due") || !j["due"].is_number_integer()) return false;
    LocalNotificationRequest& r = s.request;
    s.due = static_cast<std::time_t>(j["due"].get<long long>());
    r.id = value(j, "id", 0);
    r.delaySeconds = value(j, "delay_seconds", 0.0);
    r.repeats = value(j, "repeats", false);
    r.repeatSeconds = value(j, "repeat_seconds", 0.0);
    r.title = value(j, "title", std::string());
    r.message = value(j, "message", std::string());
    r.ticker = value(j, "ticker", std::string());
    r.sound = value(j, "sound", true);
    r.vibrate = value(j, "vibrate", false);
    if (const auto it = j.find("vibration_pattern_ms"); it != j.end() && it->is_array())
        for (const json& v : *it)
            if (v.is_number_integer()) r.vibrationPatternMs.push_back(v.get<int>());
    r.light = value(j, "light", false);
    r.lightOnMs = value(j, "light_on_ms", 0);
    r.lightOffMs = value(j, "light_off_ms", 0);
    // A missing key gives a null value here, which colourFrom turns into the white fallback.
    r.lightColour = colourFrom(j.value("light_colour", json()), glm::vec4(1.0f));
    r.smallIcon = value(j, "small_icon", std::string()) == "message" ? NotificationSmallIcon::Message
                                                                      : NotificationSmallIcon::Default;
    r.smallIconColour = colourFrom(j.value("small_icon_colour", json()), glm::vec4(1.0f));
    r.largeIcon = value(j, "large_icon", std::string());
    r.exact = value(j, "exact", true);
    return true;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string path, std::function<std::time_t()> clock)
    : mPath(std::move(path)), mClock(std::move(clock)) {
    if (!mClock) mClock = [] { return std::time(nullptr); };
    load();
    // The clock is read once, so the entries are all judged against the same moment. With now =
    // 1000, an entry due at 1000 is delivered and one due at 1001 goes on waiting.
    const std::time_t now = mClock();
    std::vector<Scheduled> waiting;
    for (Scheduled& s : mScheduled) {
        if (s.due <= now)
            mDelivered.push_back(DeliveredNotification{s.request.id, s.request.title, s.request.message});
        else
            waiting.push_back(std::move(s));
    }
    mScheduled = std::move(waiting);
    // Takes the delivered entries out of the file; otherwise the next start would deliver them
    // again.
    if (!mDelivered.empty()) save();
}

void DesktopNotifications::load() {
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text comes back as a discarded value, tested below.
    const json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning("notifications: " + mPath + " is not a schedule; starting with none");
        return;
    }
    mNextId = std::max(1, value(j, "next_id", 1));
    if (const auto it = j.find("scheduled"); it != j.end() && it->is_array())
        for (const json& entry : *it) {
            Scheduled s;
            if (fromJson(entry, s)) mScheduled.push_back(std::move(s));
        }
}

void DesktopNotifications::save() {
    json list = json::array();
    for (const Scheduled& s : mScheduled) list.push_back(toJson(s));
    const json j{{"next_id", mNextId}, {"scheduled", list}};
    // Written aside and renamed over, so a crash mid-write leaves the old schedule whole.
    const std::string temporary = mPath + ".tmp";
    {
        // The inner block closes the file before the rename, which Windows can refuse while it is
        // still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::warning("notifications: cannot write " + temporary);
            std::remove(temporary.c_str());
            return;
        }
    }
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, so a failed save costs a
    // warning and not the game.
    std::filesystem::rename(temporary, mPath, ec);
    if (ec) {
        Log::warning("notifications: cannot replace " + mPath + ": " + ec.message());
        std::remove(temporary.c_str());
    }
}

// The raised counter is saved before the id is handed out, so the next start continues after it.
int DesktopNotifications::nextId() {
    const int id = mNextId++;
    save();
    return id;
}

// The id counter and the notifications already delivered are left alone.
void DesktopNotifications::cancelAll() {
    mScheduled.clear();
    save();
}

void DesktopNotifications::schedule(const LocalNotificationRequest& request) {
    Scheduled s;
    s.request = request;
    // The cast drops the fraction of a second: a delay of 90.7 becomes 90.
    s.due = mClock() + static_cast<std::time_t>(request.delaySeconds);
    mScheduled.push_back(std::move(s));
    save();
    Log::info(logText("notifications: \"", request.message, "\" scheduled in ", request.delaySeconds, " s"));
}

std::vector<DeliveredNotification> DesktopNotifications::takeDelivered() {
    // The swap empties the member, so a second call returns nothing.
    std::vector<DeliveredNotification> out;
    out.swap(mDelivered);
    return out;
}

}  // namespace eng
