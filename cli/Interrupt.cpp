// SPDX-License-Identifier: MIT
#include "cli/Interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

#include "render/AtomicFile.h"

namespace tavolux::cli {

namespace {

std::atomic<std::size_t> GBatchLines{0};

// SIGINT and SIGTERM, but for those that the caller set to be ignored (a background job's SIGINT,
// nohup), which stay so.
sigset_t WatchedSignals() {
  sigset_t Signals;
  sigemptyset(&Signals);
  for (const int Signal : {SIGINT, SIGTERM}) {
    struct sigaction Current {};
    if (sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN) {
      continue;
    }
    sigaddset(&Signals, Signal);
  }
  return Signals;
}

void Watch(sigset_t Signals) {
  int Signal = 0;
  while (sigwait(&Signals, &Signal) != 0) {
  }
  // Holds every write where it is and removes the temporary files in flight.
  const std::size_t Written = render::StopWritesForExit();
  const std::size_t Lines = GBatchLines.load();
  if (Lines > 0) {
    const std::string Message = "tavolux-cli: interrupted; " + std::to_string(Written) + " of " +
                                std::to_string(Lines) + (Lines == 1 ? " line" : " lines") +
                                " written\n";
    // Straight to the descriptor: another thread may hold stderr's lock.
    [[maybe_unused]] const ssize_t Ignored = ::write(STDERR_FILENO, Message.data(), Message.size());
  }
  ::_exit(128 + Signal);
}

}  // namespace

void WatchInterrupts() {
  const sigset_t Signals = WatchedSignals();
  if (sigismember(&Signals, SIGINT) != 1 && sigismember(&Signals, SIGTERM) != 1) {
    return;
  }
  pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  std::thread(Watch, Signals).detach();
}

THeldInterrupts::THeldInterrupts() : FHeld(WatchedSignals()) {
  pthread_sigmask(SIG_BLOCK, &FHeld, nullptr);
}

THeldInterrupts::~THeldInterrupts() {
  pthread_sigmask(SIG_UNBLOCK, &FHeld, nullptr);
}

void SetBatchLines(std::size_t Lines) {
  GBatchLines = Lines;
}

}  // namespace tavolux::cli
