#pragma once

namespace core {

/** @brief A local calendar date and wall-clock time, already converted by the caller. */
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1–12
    int day = 1;   // 1–31
    int hour = 0;  // 0–23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace core
