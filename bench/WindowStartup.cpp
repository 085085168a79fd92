// SPDX-License-Identifier: MIT
// Launch-to-visible time of a windowed program under X11: starts the program, waits until the X
// server maps its first top-level window (the window manager's frame when one runs), then prints
// the time since launch and the program's resident memory at that moment, and ends the program.
//
//   window_startup [-n RUNS] PROGRAM [ARGUMENTS...]
//
// With -n it runs the program RUNS times and prints each run and the median. Needs DISPLAY.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct TRun {
  double Ms = 0;
  long RssKb = 0;
};

long ResidentKb(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  std::string Line;
  while (std::getline(Status, Line)) {
    if (Line.rfind("VmRSS:", 0) == 0) {
      return std::strtol(Line.c_str() + 6, nullptr, 10);
    }
  }
  return 0;
}

bool RunOnce(char** Argv, TRun& Run) {
  xcb_connection_t* X = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(X)) {
    std::fprintf(stderr, "window_startup: cannot open the display\n");
    return false;
  }
  xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;
  const uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(X, Root, XCB_CW_EVENT_MASK, &Mask);
  xcb_flush(X);
  free(xcb_get_input_focus_reply(X, xcb_get_input_focus(X), nullptr));

  const auto Start = std::chrono::steady_clock::now();
  const pid_t Child = fork();
  if (Child == 0) {
    execvp(Argv[0], Argv);
    _exit(127);
  }
  bool Mapped = false;
  while (!Mapped) {
    xcb_generic_event_t* Event = xcb_wait_for_event(X);
    if (Event == nullptr) {
      break;
    }
    if ((Event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
      const auto* Map = reinterpret_cast<xcb_map_notify_event_t*>(Event);
      if (!Map->override_redirect) {
        Mapped = true;
        Run.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                     .count();
        Run.RssKb = ResidentKb(Child);
      }
    }
    std::free(Event);
  }
  kill(Child, SIGTERM);
  waitpid(Child, nullptr, 0);
  xcb_disconnect(X);
  return Mapped;
}

}  // namespace

int main(int Argc, char** Argv) {
  int Runs = 1;
  int First = 1;
  if (Argc > 2 && std::strcmp(Argv[1], "-n") == 0) {
    Runs = std::max(1, std::atoi(Argv[2]));
    First = 3;
  }
  if (First >= Argc) {
    std::fprintf(stderr, "usage: window_startup [-n RUNS] PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  std::vector<double> Times;
  for (int I = 0; I < Runs; ++I) {
    TRun Run;
    if (!RunOnce(Argv + First, Run)) {
      return 1;
    }
    std::printf("%s: %.1f ms, RSS %ld kB\n", Argv[First], Run.Ms, Run.RssKb);
    Times.push_back(Run.Ms);
    usleep(200000);
  }
  if (Runs > 1) {
    std::sort(Times.begin(), Times.end());
    std::printf("%s: median %.1f ms over %d runs\n", Argv[First], Times[Times.size() / 2], Runs);
  }
  return 0;
}
