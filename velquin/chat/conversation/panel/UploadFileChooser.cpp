#include "chat/conversation/panel/UploadFileChooser.h"

#include <commdlg.h>

#include <utility>

#include "chat/conversation/panel/FileSendRules.h"
#include "services/MainUIServices.h"

namespace {

IUploadFileChooser* installed = nullptr;

}  // namespace

IUploadFileChooser& GetUploadFileChooser() {
    static SystemUploadFileChooser system;
    return installed ? *installed : system;
}

IUploadFileChooser* SetUploadFileChooser(IUploadFileChooser* chooser) { return std::exchange(installed, chooser); }

IUploadFileChooser* GetInstalledUploadFileChooser() { return installed; }

bool SystemUploadFileChooser::Choose(HWND owner, LPOFNHOOKPROC hook, std::vector<Cmm::CStringT<wchar_t>>& paths) {
    // One more character than the dialog may use, so its answer always ends
    // inside the buffer.
    std::vector<wchar_t> buffer(kUploadPathBuffer + 1, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kUploadPathBuffer;
    ofn.lpfnHook = hook;
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY |
                (hook ? OFN_ENABLEHOOK : 0);
    if (!::GetOpenFileNameW(&ofn)) return false;
    paths = SplitOpenFileSelection(buffer.data(), kUploadPathBuffer, [](const Cmm::CStringT<wchar_t>& path) {
        return IsHostSlot23Pending(path.GetString());
    });
    return true;
}
