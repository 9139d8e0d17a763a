#include <windows.h>

// The meeting client starts the capture host; the process exit code is
// E_FAIL whatever happens, as the client expects.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return static_cast<int>(0x80004005L);
}
