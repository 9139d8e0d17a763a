#include <windows.h>

// Palvern.dll carries resources only; this entry point keeps it a plain DLL.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
