#pragma once

// Moravik.dll is one copy per process, shared by the host program and the
// module: its services (message queue, app context, clock, timers) must be
// the same objects for both, so they live in the DLL and are exported.
#ifdef MORAVIK_BUILD
#define MORAVIK_API __declspec(dllexport)
#else
#define MORAVIK_API __declspec(dllimport)
#endif
