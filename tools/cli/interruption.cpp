#include "interruption.h"

#include <csignal>

namespace kd::cli {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void CatchSignal(int signal) {
    caughtSignal = signal;
}

}  // namespace

InterruptionCatcher::InterruptionCatcher() {
    caughtSignal = 0;
    struct sigaction action {};
    action.sa_handler = CatchSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so that no read or write of the link fails on the signal;
    // the run polls Caught() instead.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

InterruptionCatcher::~InterruptionCatcher() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int InterruptionCatcher::Caught() const {
    return caughtSignal;
}

int InterruptionCatcher::ExitCode() const {
    return 128 + caughtSignal;
}

}  // namespace kd::cli
