#include "mainframe/main/MainFrameOpenFile.h"

#include <memory>
#include <set>

#include "shell/SystemShell.h"

namespace {


std::set<MainFrameOpenFileRecord*>& Queued() {
    static std::set<MainFrameOpenFileRecord*> queued;
    return queued;
}

// A path as one command-line argument.
Cmm::CStringT<wchar_t> Quoted(const Cmm::CStringT<wchar_t>& path) {
    Cmm::CStringT<wchar_t> quoted(L"\"");
    quoted += path;
    quoted += L"\"";
    return quoted;
}

}  // namespace

bool PostOpenFileRequest(HWND window, MainFrameOpenFileRecord* record, int mode) {
    if (!record) return false;
    Queued().insert(record);
    if (window && ::PostMessageW(window, kOpenFileRequestMessage, reinterpret_cast<WPARAM>(record), mode)) return true;
    Queued().erase(record);
    delete record;
    return false;
}

MainFrameOpenFileRecord* TakeOpenFileRequest(WPARAM value) {
    auto* record = reinterpret_cast<MainFrameOpenFileRecord*>(value);
    return record && Queued().erase(record) ? record : nullptr;
}

void RunOpenFileRequest(MainFrameOpenFileRecord* record, int mode) {
    std::unique_ptr<MainFrameOpenFileRecord> owned(record);
    if (!record) return;
    ISystemShell& shell = GetSystemShell();
    switch (mode) {
    case 2:
        shell.Execute(L"open", record->file.c_str(), record->parameters.IsEmpty() ? nullptr : record->parameters.c_str(),
                      nullptr, SW_SHOWDEFAULT);
        break;
    case 1:
        if (!record->text.IsEmpty())
            shell.Execute(L"open", L"Explorer.exe", Quoted(record->text).c_str(), nullptr, SW_SHOWNORMAL);
        break;
    case 0:
        if (!record->text.IsEmpty()) shell.Execute(L"open", record->text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    default: break;
    }
}

bool RunQueuedOpenFileRequest(WPARAM record, LPARAM mode) {
    MainFrameOpenFileRecord* taken = TakeOpenFileRequest(record);
    if (!taken) return false;
    RunOpenFileRequest(taken, static_cast<int>(mode));
    return true;
}
