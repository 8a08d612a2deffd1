#include "recordfields.h"

namespace backend::book {

std::string recordText(const core::Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool recordFlag(const core::Json& record, const char* key, bool fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double recordNumber(const core::Json& record, const char* key, double fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

} // namespace backend::book
