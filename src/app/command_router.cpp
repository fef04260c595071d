#include "app/command_router.h"

namespace kd {

void CommandRouter::Register(int id, Handler handler, EnabledRule enabled) {
    routes_[id] = Route{std::move(handler), std::move(enabled)};
}

bool CommandRouter::IsEnabled(int id) const {
    const auto route = routes_.find(id);
    return route != routes_.end() && (!route->second.enabled || route->second.enabled());
}

bool CommandRouter::Send(int id) {
    if (!IsEnabled(id)) {
        return false;
    }
    // A copy, so that a handler may register routes while it runs.
    const Handler handler = routes_.at(id).handler;
    handler();
    if (afterCommand_) {
        afterCommand_();
    }
    return true;
}

}  // namespace kd
