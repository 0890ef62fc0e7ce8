// The table's second section: one tick of the program against a live X server, done by the
// program's own classes in this process: the window TForm1 is created as the program
// creates it, and each iteration is one pass of the application's loop when the frame
// timer is due: the events that came, Timer1Timer (next frame: open, read, decode), the
// form's paint (canvas, shape) and Present (image and shape sent when they changed), and
// the flush before the loop would sleep. XSync ends each iteration, so the server's work is
// inside the time.
//
// Benchmark names: tick/changed (the 20 demo frames in turn) and tick/same (every frame
// the same picture). Counters per tick: "requests" (X requests sent, XSync's own not
// counted), "switches" (the times the tick itself slept: voluntary context switches, XSync's
// not counted), "news", "mallocs" and "server_ns" (the X server's CPU time).
#pragma once

#include <sys/types.h>

#include <string>

#include "Workspace.h"

namespace floater::bench {

// Opens `displayName` with the platform and creates the program's window on it. The
// platform's application object keeps the connection for the rest of the process.
void StartProgramWindow(const std::string& displayName);

// `workspace` must outlive the benchmark run; `serverPid` is the X server's process.
void RegisterTickBenchmarks(const Workspace& workspace, pid_t serverPid);

}  // namespace floater::bench
