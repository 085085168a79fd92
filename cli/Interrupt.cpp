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
  sigset_t Signals;
  sigemptyset(&Signals);
  int Watched = 0;
  for (const int Signal : {SIGINT, SIGTERM}) {
    // A signal that the caller set to be ignored (a background job's SIGINT, nohup) stays so.
    struct sigaction Current {};
    if (sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN) {
      continue;
    }
    sigaddset(&Signals, Signal);
    ++Watched;
  }
  if (Watched == 0) {
    return;
  }
  pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  std::thread(Watch, Signals).detach();
}

void SetBatchLines(std::size_t Lines) {
  GBatchLines = Lines;
}

}  // namespace tavolux::cli
