#include "chat/services/ChatSystem.h"

#include <mmsystem.h>
#include <shobjidl.h>

namespace {

IChatSystem* g_installed = nullptr;

}  // namespace

BOOL IChatSystem::PlaySoundResource(HMODULE module, const wchar_t* name, DWORD flags) {
    return ::PlaySoundW(name, module, flags);
}

BOOL IChatSystem::FlashWindow(const FLASHWINFO& info) {
    FLASHWINFO copy = info;
    return ::FlashWindowEx(&copy);
}

HWND IChatSystem::WindowFromPoint(POINT point) { return ::WindowFromPoint(point); }

DWORD IChatSystem::GetTickCount() { return ::GetTickCount(); }

bool IChatSystem::GetLastInputTick(DWORD& out) {
    LASTINPUTINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetLastInputInfo(&info)) return false;
    out = info.dwTime;
    return true;
}

BOOL IChatSystem::GetSaveFileName(OPENFILENAMEW& request) { return ::GetSaveFileNameW(&request); }

HRESULT IChatSystem::ShowOpenWithDialog(HWND owner, const OPENASINFO& info) {
    HMODULE shell = ::LoadLibraryW(L"Shell32.dll");
    if (!shell) return E_NOTIMPL;
    using OpenWith = HRESULT(WINAPI*)(HWND, const OPENASINFO*);
    auto open = reinterpret_cast<OpenWith>(reinterpret_cast<void*>(::GetProcAddress(shell, "SHOpenWithDialog")));
    const HRESULT result = open ? open(owner, &info) : E_NOTIMPL;
    ::FreeLibrary(shell);
    return result;
}

ITaskbarList4* IChatSystem::CreateTaskbarList() {
    ITaskbarList4* list = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList4,
                                  reinterpret_cast<void**>(&list))) ||
        !list)
        return nullptr;
    if (FAILED(list->HrInit())) {
        list->Release();
        return nullptr;
    }
    return list;
}

void IChatSystem::ReleaseTaskbarList(ITaskbarList4* list) {
    if (list) list->Release();
}

HRESULT IChatSystem::SetOverlayIcon(ITaskbarList4* list, HWND window, HICON icon, const wchar_t* description) {
    return list ? list->SetOverlayIcon(window, icon, description) : E_POINTER;
}

IChatSystem& GetChatSystem() {
    static IChatSystem real;
    return g_installed ? *g_installed : real;
}

IChatSystem* SetChatSystem(IChatSystem* system) {
    IChatSystem* previous = g_installed;
    g_installed = system;
    return previous;
}
