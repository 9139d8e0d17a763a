#include <windows.h>

/* A DLL that only says who it is: the safe-loader tests load signed and
   unsigned copies of it. */
__declspec(dllexport) int ProbeValue(void) {
    return PROBE_VALUE;
}
