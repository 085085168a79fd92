// SPDX-License-Identifier: MIT
#pragma once

// Signals: a run that ends on a signal leaves no temporary file behind, says how far a batch got,
// and ends as that signal ends a program, so that a shell reports it as usual (130 for SIGINT,
// 129 for SIGHUP, 143 for SIGTERM).

#include <csignal>
#include <cstddef>
#include <string>

namespace tavolux::cli {

// Blocks, in this thread and in every thread it starts later, every signal that a user or the
// system sends to end a program (SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, the
// CPU-time and timer signals, the real-time ones...), and starts a thread that waits for them.
// On any of them that thread removes the temporary files of the writes in flight (files already
// renamed stay whole), prints "interrupted; N of M lines written" when a batch of M lines is
// under way (SetBatchLines), and ends the process by that signal's default action. A signal that
// the caller set to be ignored stays ignored. Faults (SIGSEGV and the like) are not waited for,
// and a write to a closed pipe ends the program as before (SIGPIPE), which never happens while
// a file is in flight.
// Call once, before any other thread starts. Returns empty, or why the thread cannot start (then
// nothing is blocked, and the caller should not go on).
std::string WatchInterrupts();

// Tells the watcher that a batch of Lines lines has started.
void SetBatchLines(std::size_t Lines);

// The same promise for a run that makes one code, without a watcher thread: starting one, and
// having it end with the process, costs a run of one code a good part of its time. From its
// creation to its end this holds the signals that WatchInterrupts waits for (those not ignored), so
// that none stops a write half-way; a signal that came meanwhile then ends the process as it would
// have (the shell reports 130 for SIGINT, 143 for SIGTERM). Create it once the input is read, before the first file is written.
class THeldInterrupts {
 public:
  THeldInterrupts();
  ~THeldInterrupts();
  THeldInterrupts(const THeldInterrupts&) = delete;
  THeldInterrupts& operator=(const THeldInterrupts&) = delete;

 private:
  sigset_t FHeld;
};

}  // namespace tavolux::cli
