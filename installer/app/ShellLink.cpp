#include <initguid.h>
#include <objbase.h>
#include <propkey.h>
#include <propvarutil.h>
#include <shlobj.h>

#include "Registrations.h"
#include "SystemHelpers.h"

const wchar_t kAppUserModelId[] = L"Kovrano.Kovrano Meetings";

namespace {

void StampAppId(IShellLinkW* link) {
    IPropertyStore* store = nullptr;
    if (FAILED(link->QueryInterface(IID_IPropertyStore, reinterpret_cast<void**>(&store)))) return;
    PROPVARIANT pv;
    if (SUCCEEDED(InitPropVariantFromString(kAppUserModelId, &pv))) {
        if (SUCCEEDED(store->SetValue(PKEY_AppUserModel_ID, pv))) store->Commit();
        PropVariantClear(&pv);
    }
    store->Release();
}

HRESULT WriteLink(const wchar_t* target, const wchar_t* args, const wchar_t* linkFile, const wchar_t* description,
                  int showCmd, const wchar_t* workDir, const wchar_t* iconFile, int iconIndex, bool stampAppId) {
    IShellLinkW* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link));
    if (FAILED(hr)) return hr;
    if (stampAppId && IsWin7OrLater()) StampAppId(link);
    hr = link->SetPath(target);
    if (SUCCEEDED(hr)) hr = link->SetArguments(args);
    if (SUCCEEDED(hr) && *description) hr = link->SetDescription(description);
    if (SUCCEEDED(hr) && showCmd > 0) hr = link->SetShowCmd(showCmd);
    if (SUCCEEDED(hr) && *workDir) hr = link->SetWorkingDirectory(workDir);
    if (SUCCEEDED(hr) && *iconFile) hr = link->SetIconLocation(iconFile, iconIndex);
    if (SUCCEEDED(hr)) {
        IPersistFile* file = nullptr;
        hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (SUCCEEDED(hr)) {
            hr = file->Save(linkFile, TRUE);
            file->Release();
        }
    }
    link->Release();
    return hr;
}

}  // namespace

HRESULT CreateShellLink(const wchar_t* target, const wchar_t* args, const wchar_t* linkFile,
                        const wchar_t* description, int showCmd, const wchar_t* workDir, const wchar_t* iconFile,
                        int iconIndex, bool stampAppId) {
    if (!target || !*target || !linkFile || !*linkFile || !args || !description || !workDir || !iconFile ||
        showCmd < 0 || iconIndex < 0)
        return E_INVALIDARG;
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HRESULT hr = WriteLink(target, args, linkFile, description, showCmd, workDir, iconFile, iconIndex, stampAppId);
    if (SUCCEEDED(init)) CoUninitialize();
    return hr;
}

bool GetDesktopFolder(wchar_t* buffer) {
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_CREATE, nullptr,
                                      SHGFP_TYPE_CURRENT, buffer));
}

bool GetProgramsFolder(wchar_t* buffer) {
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROGRAMS | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer));
}
