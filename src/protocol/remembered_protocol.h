// What the protocol commands keep in the settings from one run to the next:
// the distance last committed, so that a new protocol starts with it, and
// the protocol file last loaded or saved, which the players test offers again.
#pragma once

#include <string>
#include <string_view>

#include "base/protocol.h"
#include "base/results_store.h"
#include "base/settings.h"

namespace kd {

inline constexpr std::string_view kLastDistanceKey = "protocol/lastDistance";
inline constexpr std::string_view kLastProtocolFileKey = "protocol/lastFile";

// The protocol editor's bounds of the distance, metres.
inline constexpr float kMinProtocolDistance = 0.1f;
inline constexpr float kMaxProtocolDistance = 200.0f;
// The distance of a new protocol before any was committed.
inline constexpr float kFirstProtocolDistance = 20.0f;

// The distance last committed; kFirstProtocolDistance when none was or the
// kept one is not a distance the editor takes.
float RememberedDistance(const Settings& settings);
void RememberDistance(Settings& settings, float distance);

void RememberProtocolFile(Settings& settings, const std::string& path);
// Reads the protocol file last loaded or saved into protocol, which then
// counts as loaded (playerNamesValid). Nothing changes and nothing is shown
// when there is none or it can no longer be read: it was not asked for.
bool ReloadRememberedProtocol(const Settings& settings, Protocol& protocol, ResultsStore& store);

}  // namespace kd
