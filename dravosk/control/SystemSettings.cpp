#include "control/SystemSettings.h"

#include <algorithm>
#include <vector>

#include "control/NotificationService.h"
#include "support/UserImpersonation.h"

namespace {
const wchar_t kDwmKey[] = L"Software\\Microsoft\\Windows\\DWM";
const wchar_t kAeroPeek[] = L"EnableAeroPeek";
const wchar_t kPushKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\PushNotifications";
const wchar_t kToastEnabled[] = L"ToastEnabled";

// Every live object, so that a host ending with sessions open can put the
// user's settings back.
struct LiveObjects {
    LiveObjects() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    std::vector<dvk_system_settings*> objects;
    std::wstring prefix;
};

LiveObjects& Live() {
    static LiveObjects live;
    return live;
}
}  // namespace

void dvk_system_settings::SetKeyPrefixForTests(const wchar_t* prefix) {
    LiveObjects& live = Live();
    EnterCriticalSection(&live.lock);
    live.prefix = prefix ? prefix : L"";
    LeaveCriticalSection(&live.lock);
}

std::wstring dvk_system_settings::KeyPath(const wchar_t* subKey) {
    LiveObjects& live = Live();
    EnterCriticalSection(&live.lock);
    std::wstring path = live.prefix.empty() ? std::wstring(subKey) : live.prefix + L"\\" + subKey;
    LeaveCriticalSection(&live.lock);
    return path;
}

dvk_system_settings::dvk_system_settings() {
    InitializeCriticalSection(&pendingLock_);
    threadReady_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::make_shared<ThreadObject>(ThreadProc, this);
    if (!thread_->Start(L"event dispatch thread")) thread_.reset();
    else if (threadReady_) WaitForSingleObject(threadReady_, 10000);  // its queue must exist before posts
    LiveObjects& live = Live();
    EnterCriticalSection(&live.lock);
    live.objects.push_back(this);
    LeaveCriticalSection(&live.lock);
}

dvk_system_settings::~dvk_system_settings() {
    LiveObjects& live = Live();
    EnterCriticalSection(&live.lock);
    live.objects.erase(std::remove(live.objects.begin(), live.objects.end(), this), live.objects.end());
    LeaveCriticalSection(&live.lock);
    RestoreAeroPeek();
    if (thread_) {
        if (!PostToThread(kSettingsQuit)) {
            Sleep(100);
            PostToThread(kSettingsQuit);
        }
        thread_->Stop();
        thread_.reset();
    }
    if (threadReady_) CloseHandle(threadReady_);
    DeleteCriticalSection(&pendingLock_);
}

unsigned __stdcall dvk_system_settings::ThreadProc(void* self) {
    static_cast<dvk_system_settings*>(self)->RunThread();
    return 0;
}

void dvk_system_settings::RunThread() {
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    if (threadReady_) SetEvent(threadReady_);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == kSettingsQuit && !msg.hwnd) break;
        if (!msg.hwnd && DispatchFilter(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool dvk_system_settings::DispatchFilter(const MSG& message) {
    if (message.message != kSettingsRestartService) return false;
    EnterCriticalSection(&pendingLock_);
    std::string name;
    name.swap(pendingService_);
    LeaveCriticalSection(&pendingLock_);
    if (!name.empty()) RestartService(name.c_str());
    return true;
}

bool dvk_system_settings::PostToThread(UINT message) {
    return thread_ && PostThreadMessageW(thread_->GetId(), message, 0, 0);
}

bool dvk_system_settings::ReadAeroPeek(DWORD* value) {
    return ReadUserRegistryValue(KeyPath(kDwmKey).c_str(), kAeroPeek, value);
}

bool dvk_system_settings::DisableAeroPeek() {
    return WriteUserRegistryValue(KeyPath(kDwmKey).c_str(), kAeroPeek, 0);
}

void dvk_system_settings::SaveAndDisableAeroPeek() {
    if (savedAeroPeek_ != -1) return;
    DWORD value = 0;
    if (!ReadAeroPeek(&value)) return;  // no hive or no value: leave the setting alone
    savedAeroPeek_ = static_cast<LONG>(value);
    if (value != 0 && !DisableAeroPeek()) savedAeroPeek_ = -1;
}

void dvk_system_settings::RestoreAeroPeek() {
    LONG saved = InterlockedExchange(&savedAeroPeek_, -1);
    if (saved == -1) return;
    WriteUserRegistryValue(KeyPath(kDwmKey).c_str(), kAeroPeek, static_cast<DWORD>(saved));
}

bool dvk_system_settings::IsToastEnabled() {
    DWORD value = 0;
    return ReadUserRegistryValue(KeyPath(kPushKey).c_str(), kToastEnabled, &value) && value == 1;
}

bool dvk_system_settings::SetToastEnabled(int enabled) {
    if (!WriteUserRegistryValue(KeyPath(kPushKey).c_str(), kToastEnabled, enabled ? 1 : 0)) return false;
    toastsTurnedOff_ = !enabled;
    std::string name;
    if (!FindNotificationServiceName(&name)) return false;
    EnterCriticalSection(&pendingLock_);
    pendingService_ = name;
    LeaveCriticalSection(&pendingLock_);
    return PostToThread(kSettingsRestartService);
}

void dvk_system_settings::RestoreAll() {
    LiveObjects& live = Live();
    EnterCriticalSection(&live.lock);
    std::vector<dvk_system_settings*> objects = live.objects;
    LeaveCriticalSection(&live.lock);
    for (dvk_system_settings* settings : objects) {
        settings->RestoreAeroPeek();
        if (!settings->toastsTurnedOff_) continue;
        // The process is ending: restart the service here, not on a thread
        // that may not get to run.
        if (WriteUserRegistryValue(KeyPath(kPushKey).c_str(), kToastEnabled, 1)) settings->toastsTurnedOff_ = false;
        std::string name;
        if (FindNotificationServiceName(&name)) RestartService(name.c_str());
    }
}
