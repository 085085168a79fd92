// SPDX-License-Identifier: MIT
#pragma once

// Ctrl-C and kill: a run that ends on SIGINT or SIGTERM leaves no temporary file behind, says how
// far a batch got, and exits with 128 plus the signal's number (130, 143), as a shell reports it.

#include <csignal>
#include <cstddef>

namespace tavolux::cli {

// Blocks SIGINT and SIGTERM in this thread and in every thread it starts later, and starts a
// thread that waits for them. On either signal that thread removes the temporary files of the
// writes in flight (files already renamed stay whole), prints "interrupted; N of M lines written"
// when a batch of M lines is under way (SetBatchLines), and ends the process. Call once, before
// any other thread starts.
void WatchInterrupts();

// Tells the watcher that a batch of Lines lines has started.
void SetBatchLines(std::size_t Lines);

// The same promise for a run that makes one code, without a watcher thread: starting one, and
// having it end with the process, costs a run of one code a good part of its time. From its
// creation to its end this holds SIGINT and SIGTERM (those not ignored), so that neither stops a
// write half-way; a signal that came meanwhile then ends the process as it would have (the shell
// reports 130 or 143). Create it once the input is read, before the first file is written.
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
