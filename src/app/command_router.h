// Routes commands by their numeric identifiers: menu items, toolbar buttons,
// bar buttons, shortcuts and commands posted by the program all end here.
// Whoever handles a command registers it with its enabling rule.
#pragma once

#include <functional>
#include <map>

namespace kd {

class CommandRouter {
  public:
    using Handler = std::function<void()>;
    using EnabledRule = std::function<bool()>;

    void Register(int id, Handler handler, EnabledRule enabled = {});
    // Sends id at once; an unknown or disabled command does nothing.
    // Returns whether it ran.
    bool Send(int id);
    bool IsEnabled(int id) const;
    bool Handles(int id) const { return routes_.count(id) != 0; }

    // Called after every command, so that menus and buttons follow the state.
    void SetAfterCommand(std::function<void()> afterCommand) {
        afterCommand_ = std::move(afterCommand);
    }

  private:
    struct Route {
        Handler handler;
        EnabledRule enabled;
    };
    std::map<int, Route> routes_;
    std::function<void()> afterCommand_;
};

}  // namespace kd
