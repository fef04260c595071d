#include "app/command_router.h"

namespace kd {

void CommandRouter::Register(CommandId id, Handler handler) {
    handlers_[id] = std::move(handler);
}

bool CommandRouter::IsEnabled(CommandId id) const {
    return handlers_.count(id) != 0 && rules_(id);
}

bool CommandRouter::Send(CommandId id) {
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
