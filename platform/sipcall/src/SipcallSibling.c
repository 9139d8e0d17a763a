/* The plug-in's other libraries, as the UI library would load them: each
   answers its own name, so a test can tell which copy is in place. The
   table keeps every file well over the presence test's 500 bytes. */
#include <windows.h>

static const char kPadding[1024] = SIBLING_NAME;

__declspec(dllexport) const char* SipcallSiblingName(void) { return kPadding; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance; (void)reason; (void)reserved;
    return TRUE;
}
