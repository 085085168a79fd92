// SPDX-License-Identifier: MIT
// tavolux-cli: QR codes from the command line.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Run.h"

namespace {

// A message for a failure that reached the top: written without the heap, which may be what ran
// out.
int Failed(const char* Reason) {
  const char* Parts[] = {"tavolux-cli: ", Reason, "\n"};
  for (const char* Part : Parts) {
    [[maybe_unused]] const ssize_t Ignored = ::write(STDERR_FILENO, Part, std::strlen(Part));
  }
  return 1;
}

// When memory is so short that the C++ runtime could not even set aside its reserve for
// exceptions, throwing std::bad_alloc fails in turn, and the runtime ends the program through
// std::terminate with no exception active. That, or a std::bad_alloc that reached a noexcept
// frame, is an out-of-memory failure like the others; any other ending is left as it was.
std::terminate_handler GPreviousTerminate = nullptr;

[[noreturn]] void Terminate() {
  const std::exception_ptr Active = std::current_exception();
  bool OutOfMemory = !Active;
  if (Active) {
    try {
      std::rethrow_exception(Active);
    } catch (const std::bad_alloc&) {
      OutOfMemory = true;
    } catch (...) {
    }
  }
  if (OutOfMemory) {
    ::_exit(Failed("out of memory"));
  }
  GPreviousTerminate();
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  GPreviousTerminate = std::set_terminate(Terminate);
  // Past a file-size limit (ulimit -f) a write should fail with EFBIG, so that the partial file
  // is removed and the reason reported, rather than end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // Under a limit of memory (ulimit -v) or of processes, the program says so and fails; every
  // write removes its temporary file before such a failure reaches here.
  try {
    return tavolux::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    return Failed("out of memory");
  } catch (const std::system_error& Error) {
    return Failed(Error.code() == std::errc::resource_unavailable_try_again
                      ? "cannot start a thread: out of memory or of processes"
                      : Error.what());
  }
}
