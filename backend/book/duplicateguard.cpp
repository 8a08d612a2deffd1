#include "duplicateguard.h"

#include "backend/security/crypto.h"
#include "backend/services/calendar/date.h"
#include "bookerror.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace backend::book {

namespace {

using namespace std::chrono;

constexpr minutes kRepeatWindow{10};

/** The time of "2026-03-13T14:02:11.482Z" (milliseconds optional). */
std::optional<sys_time<milliseconds>> parseUtc(const std::string& text) {
    if (text.size() < 20 || text[10] != 'T' || text.back() != 'Z')
        return std::nullopt;
    const auto date = calendar::parseIsoDate(std::string_view(text).substr(0, 10));
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
    const int read = std::sscanf(text.c_str() + 11, "%2d:%2d:%2d.%3d", &hour, &minute, &second, &millis);
    if (!date || read < 3 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return sys_days{*date} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millis};
}

std::string localClock(sys_time<milliseconds> time, int utcOffsetMinutes) {
    const auto local = time + minutes{utcOffsetMinutes};
    const auto sinceMidnight = duration_cast<minutes>(local - floor<days>(local)).count();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(sinceMidnight / 60),
                  static_cast<int>(sinceMidnight % 60));
    return text;
}

} // namespace

std::string runFingerprint(const core::Json& body) {
    // nlohmann::json keeps its members sorted, which makes the dump independent of the sender's key order.
    return sha256Hex(nlohmann::json::parse(body.dump()).dump());
}

void checkNotDuplicate(const std::string& fingerprint, const std::vector<RecordedRun>& recorded, const std::string& now,
                       int utcOffsetMinutes) {
    const auto current = parseUtc(now);
    if (!current)
        throw BookError(500, "The duplicate check needs the current time.");
    for (const RecordedRun& run : recorded) {
        if (run.fingerprint != fingerprint)
            continue;
        const auto created = parseUtc(run.createdAt);
        if (!created || abs(*current - *created) > kRepeatWindow)
            continue;
        throw BookError(409, "This run was recorded at " + localClock(*created, utcOffsetMinutes) + " (pay date " +
                                 run.payDate + "); open it from Past runs.");
    }
}

} // namespace backend::book
