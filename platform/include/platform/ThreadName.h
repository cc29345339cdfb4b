#pragma once
// Names the calling thread for the system's tools (top -H, perf, gdb,
// /proc/PID/task/TID/comm). The name is cut to the system's 15 characters;
// failing to set it changes nothing else.
namespace platform {

void NameThisThread(const char* name);

} // namespace platform
