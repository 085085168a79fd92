// SPDX-License-Identifier: MIT
#include "cli/Interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include "files/AtomicFile.h"

namespace tavolux::cli {

namespace {

std::atomic<std::size_t> GBatchLines{0};

sigset_t GSignals;

// The signals whose default action ends the process and that come from outside the program's own
// instructions (not SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, which a fault or
// abort() raises in the faulting thread). SIGPIPE stays as it is: a write to a closed pipe ends
// the program at once, as it ends any filter; SIGXFSZ is ignored by main so that a write past
// ulimit -f fails with EFBIG instead.
void AddEndingSignals(sigset_t& Signals) {
  static constexpr int ENDING[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGALRM, SIGTERM,
                                   SIGUSR1, SIGUSR2,   SIGPOLL, SIGPROF, SIGVTALRM,
                                   SIGXCPU, SIGSTKFLT, SIGPWR};
  const auto Add = [&](int Signal) {
    // A signal that the caller set to be ignored (a background job's SIGINT, nohup's SIGHUP)
    // stays so.
    struct sigaction Current {};
    if (sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN) {
      return;
    }
    sigaddset(&Signals, Signal);
  };
  for (const int Signal : ENDING) {
    Add(Signal);
  }
  for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal) {
    Add(Signal);
  }
}

// Decimal digits of Value into Out, without allocating; returns the end.
char* Digits(char* Out, std::size_t Value) {
  char Reversed[24];
  int Count = 0;
  do {
    Reversed[Count++] = static_cast<char>('0' + Value % 10);
    Value /= 10;
  } while (Value > 0);
  while (Count > 0) {
    *Out++ = Reversed[--Count];
  }
  return Out;
}

// The ending signals but for those that the caller set to be ignored.
sigset_t WatchedSignals() {
  sigset_t Signals;
  sigemptyset(&Signals);
  AddEndingSignals(Signals);
  return Signals;
}

void* Watch(void*) {
  int Signal = 0;
  while (sigwait(&GSignals, &Signal) != 0) {
  }
  // Holds every write where it is and removes the temporary files in flight.
  const std::size_t Written = files::StopWritesForExit();
  const std::size_t Lines = GBatchLines.load();
  if (Lines > 0) {
    // Built without the heap, which may be what ran out; straight to the descriptor, since
    // another thread may hold stderr's lock. A closed standard error gives EPIPE here rather
    // than end the process by another signal than the one received.
    sigset_t Pipe;
    sigemptyset(&Pipe);
    sigaddset(&Pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &Pipe, nullptr);
    char Message[128];
    char* End = Message;
    const auto Put = [&](const char* Text) {
      const std::size_t Size = std::strlen(Text);
      std::memcpy(End, Text, Size);
      End += Size;
    };
    Put("tavolux-cli: interrupted; ");
    End = Digits(End, Written);
    Put(" of ");
    End = Digits(End, Lines);
    Put(Lines == 1 ? " line written\n" : " lines written\n");
    [[maybe_unused]] const ssize_t Ignored = ::write(STDERR_FILENO, Message, End - Message);
  }
  // Ends the process as the signal itself would (a shell then shows 128 + its number, and
  // SIGQUIT may leave a core), by its default action, delivered to this thread.
  struct sigaction Default {};
  Default.sa_handler = SIG_DFL;
  sigemptyset(&Default.sa_mask);
  sigaction(Signal, &Default, nullptr);
  sigset_t One;
  sigemptyset(&One);
  sigaddset(&One, Signal);
  pthread_sigmask(SIG_UNBLOCK, &One, nullptr);
  ::raise(Signal);
  ::_exit(128 + Signal);
}

}  // namespace

std::string WatchInterrupts() {
  GSignals = WatchedSignals();
  sigset_t Previous;
  pthread_sigmask(SIG_BLOCK, &GSignals, &Previous);
  // The watcher needs little stack: a small one lets the program start under a tight limit of
  // virtual memory (ulimit -v), where the default of 8 MiB may not fit.
  pthread_attr_t Attributes;
  pthread_attr_init(&Attributes);
  pthread_attr_setstacksize(&Attributes,
                            std::max<std::size_t>(PTHREAD_STACK_MIN, std::size_t{262144}));
  pthread_attr_setdetachstate(&Attributes, PTHREAD_CREATE_DETACHED);
  pthread_t Thread;
  const int Error = pthread_create(&Thread, &Attributes, Watch, nullptr);
  pthread_attr_destroy(&Attributes);
  if (Error != 0) {
    pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    return std::string("cannot start the thread that cleans up after a signal: ") +
           std::strerror(Error);
  }
  return {};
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
