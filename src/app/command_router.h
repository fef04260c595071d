// Routes commands by their ids: menu items, toolbar buttons,
// bar buttons and shortcuts all end here. Whoever handles a command registers
// it; whether it may run now is the enabling rule's answer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/command_ids.h"

namespace kd {

class CommandRouter {
  public:
    using Handler = std::function<void()>;
    // Whether the enabling rule of command id holds now.
    using EnablingRules = std::function<bool(CommandId id)>;

    // Why command id is disabled; empty when there is nothing to add.
    using DisabledReasons = std::function<std::string(CommandId id)>;

    explicit CommandRouter(EnablingRules rules, DisabledReasons reasons = {})
        : rules_(std::move(rules)), reasons_(std::move(reasons)) {}

    void Register(CommandId id, Handler handler);
    // Sends id at once; an unknown or disabled command does nothing.
    // Returns whether it ran.
    bool Send(CommandId id);
    bool IsEnabled(CommandId id) const;
    std::string WhyDisabled(CommandId id) const { return reasons_ ? reasons_(id) : std::string(); }

    // Called after every command in the order added, so that menus, buttons
    // and files follow the state.
    void AddAfterCommand(std::function<void()> afterCommand) {
        afterCommands_.push_back(std::move(afterCommand));
    }

  private:
    EnablingRules rules_;
    DisabledReasons reasons_;
    std::map<CommandId, Handler> handlers_;
    std::vector<std::function<void()>> afterCommands_;
};

}  // namespace kd
