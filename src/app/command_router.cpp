#include "app/command_router.h"

namespace kd {

void CommandRouter::Register(int id, Handler handler) {
    handlers_[id] = std::move(handler);
}

bool CommandRouter::IsEnabled(int id) const {
    return handlers_.count(id) != 0 && rules_(id);
}

bool CommandRouter::Send(int id) {
    if (!IsEnabled(id)) {
        return false;
    }
    // A copy, so that a handler may register commands while it runs.
    const Handler handler = handlers_.at(id);
    handler();
    for (const auto& afterCommand : afterCommands_) {
        afterCommand();
    }
    return true;
}

}  // namespace kd
