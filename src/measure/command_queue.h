// Posted commands held until the caller drains them, in posting order: how
// tests and the command line stand in for the window's queued calls.
#pragma once

#include <deque>

#include "measure/run_ports.h"

namespace kd {

class CommandQueue : public CommandPoster {
  public:
    void PostCommand(int id) override { pending_.push_back(id); }

    // Hands every queued command to handle, including those posted meanwhile.
    template <typename Handler>
    void Drain(Handler handle) {
        while (!pending_.empty()) {
            const int id = pending_.front();
            pending_.pop_front();
            handle(id);
        }
    }
    bool Empty() const { return pending_.empty(); }

  private:
    std::deque<int> pending_;
};

}  // namespace kd
