#include "ptui/JumpList.h"

#include <windows.h>
#include <objbase.h>
#include <objectarray.h>
#include <propkey.h>
#include <propvarutil.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "Cmm/CmmCommandLine.h"
#include "atl/AtlComPtr.h"
#include "entry/ModuleResources.h"
#include "strings/ResourceStrings.h"

const wchar_t kAppUserModelId[] = L"Kovrano.Kovrano Meetings";

bool StartedWithActionArgument() {
    for (const auto& arg : Cmm::CommandLine::ForCurrentProcess()->GetRawArgs()) {
        if (arg.Find(L"--action=")) return true;
    }
    return false;
}

namespace {

// The one task: the host program with "--initparam=exit".
bool MakeExitTask(IShellLinkW** out) {
    ATL::CComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t resourceFile[MAX_PATH] = {};
    GetModuleFileNameW(GetResourceModule(), resourceFile, MAX_PATH);
    const Cmm::CStringT<wchar_t> title = LoadResString(6028);
    if (FAILED(link->SetPath(exe)) || FAILED(link->SetArguments(L"--initparam=exit")) ||
        FAILED(link->SetIconLocation(resourceFile, -123)) || FAILED(link->SetDescription(title.c_str())))
        return false;
    ATL::CComPtr<IPropertyStore> store;
    if (FAILED(link->QueryInterface(IID_IPropertyStore, reinterpret_cast<void**>(&store)))) return false;
    PROPVARIANT value;
    if (FAILED(InitPropVariantFromString(title.c_str(), &value))) return false;
    const bool ok = SUCCEEDED(store->SetValue(PKEY_Title, value)) && SUCCEEDED(store->Commit());
    PropVariantClear(&value);
    if (!ok) return false;
    *out = link.Detach();
    return true;
}

}  // namespace

void BuildJumpList() {
    ATL::CComPtr<ICustomDestinationList> list;
    if (FAILED(CoCreateInstance(CLSID_DestinationList, nullptr, CLSCTX_INPROC_SERVER, IID_ICustomDestinationList,
                                reinterpret_cast<void**>(&list))))
        return;
    UINT maxSlots = 0;
    ATL::CComPtr<IObjectArray> removed;
    if (FAILED(list->SetAppID(kAppUserModelId)) ||
        FAILED(list->BeginList(&maxSlots, IID_IObjectArray, reinterpret_cast<void**>(&removed))))
        return;
    ATL::CComPtr<IObjectCollection> tasks;
    if (FAILED(CoCreateInstance(CLSID_EnumerableObjectCollection, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IObjectCollection, reinterpret_cast<void**>(&tasks))))
        return;
    IShellLinkW* task = nullptr;
    if (!MakeExitTask(&task)) return;
    const HRESULT added = tasks->AddObject(task);
    task->Release();
    ATL::CComPtr<IObjectArray> taskArray;
    if (FAILED(added) || FAILED(tasks->QueryInterface(IID_IObjectArray, reinterpret_cast<void**>(&taskArray))))
        return;
    if (SUCCEEDED(list->AddUserTasks(taskArray))) list->CommitList();
}

void DeleteJumpList() {
    ATL::CComPtr<ICustomDestinationList> list;
    if (SUCCEEDED(CoCreateInstance(CLSID_DestinationList, nullptr, CLSCTX_INPROC_SERVER, IID_ICustomDestinationList,
                                   reinterpret_cast<void**>(&list))))
        list->DeleteList(kAppUserModelId);
}
