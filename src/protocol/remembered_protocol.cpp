/*
 * Keeps the committed protocol distance and the last protocol file in the settings as text, and
 * reads them back. The distance is written with to_chars and read with from_chars, so it reads
 * back the same whatever the locale.
 */
#include "protocol/remembered_protocol.h"

#include <charconv>
#include <optional>

#include "datafiles/file_access.h"
#include "datafiles/protocol_file.h"

namespace kd {

float RememberedDistance(const Settings& settings) {
    const std::string text = settings.Value(kLastDistanceKey);
    float distance = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), distance);
    // The whole text must parse and lie within the editor's bounds. A value such as "20m", an
    // empty value or one outside the range gives kFirstProtocolDistance, and the negated range
    // test also turns away NaN.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(distance >= kMinProtocolDistance && distance <= kMaxProtocolDistance)) {
        return kFirstProtocolDistance;
    }
    return distance;
}

void RememberDistance(Settings& settings, float distance) {
    // Shortest text that reads back as the same float, whatever the locale.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, distance);
    settings.SetValue(kLastDistanceKey, std::string_view(text, static_cast<size_t>(end - text)));
}

void RememberProtocolFile(Settings& settings, const std::string& path) {
    settings.SetValue(kLastProtocolFileKey, path);
}

bool ReloadRememberedProtocol(const Settings& settings, Protocol& protocol, ResultsStore& store) {
    const std::string path = settings.Value(kLastProtocolFileKey);
    if (path.empty()) {
        return false;
    }
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes || ParseProtocolFile(*bytes, protocol) != ReadOutcome::kOk) {
        return false;
    }
    // The names count as loaded only once parsing succeeded; a failed read returns false before
    // the store is touched.
    store.playerNamesValid = true;
    return true;
}

}  // namespace kd
