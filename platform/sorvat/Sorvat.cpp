#include "Sorvat.h"

#include <process.h>

#include <cstring>
#include <string>

// One device-host object at a time is enough for the module; the script
// and the call log live with the library. Calls from the module come on its
// UI thread; a raised event may come from a thread of the library's own.
namespace {

CRITICAL_SECTION g_lock;
std::string g_log;
int g_openResult = 1;
int g_startResult = 1;
uint8_t g_aecAnswer = 2;
int g_live = 0;
class Device;
Device* g_current = nullptr;

struct Lock {
    Lock() { EnterCriticalSection(&g_lock); }
    ~Lock() { LeaveCriticalSection(&g_lock); }
};

void Note(const std::string& line) {
    Lock lock;
    g_log += line + ";";
}

class Device final : public ISorvatDevice {
public:
    explicit Device(ISorvatCallback* callback) : callback_(callback) {}

    bool Open(const char* name, int length) override {
        Note("Open(" + std::string(name ? name : "", name && length > 0 ? static_cast<size_t>(length) : 0) + ")");
        return g_openResult != 0;
    }
    void SetOption(int index, const uint8_t* value) override {
        if (index < 0 || index > 1 || !value) return;
        Note("SetOption(" + std::to_string(index) + "," + std::to_string(*value) + ")");
        Lock lock;
        options_[index] = *value;
    }
    bool GetOption(int index, uint8_t* value) override {
        Note("GetOption(" + std::to_string(index) + ")");
        if (index < 0 || index > 1 || !value) return false;
        Lock lock;
        *value = options_[index];
        return true;
    }
    bool Start() override {
        Note("Start");
        return g_startResult != 0;
    }

    // The device's own change of an option, told to the callback.
    void ChangeOption(int index, uint8_t value) {
        {
            Lock lock;
            if (index >= 0 && index <= 1) options_[index] = value;
        }
        if (callback_) callback_->OnOptionChanged(index, &value);
    }
    void Event(int event) {
        if (callback_) callback_->OnDeviceEvent(event, 0);
    }
    uint8_t options_[2] = {0, 0};

private:
    ISorvatCallback* callback_;
};

struct Raise {
    int kind, a, b;
};

void RunRaise(const Raise& r) {
    Device* device = nullptr;
    {
        Lock lock;
        device = g_current;
    }
    if (!device) return;
    if (r.kind == 0) device->Event(r.a);
    else device->ChangeOption(r.a, static_cast<uint8_t>(r.b));
}

unsigned __stdcall RaiseThread(void* param) {
    RunRaise(*static_cast<Raise*>(param));
    return 0;
}

}  // namespace

extern "C" {

__declspec(dllexport) ISorvatDevice* __cdecl CreateSorvat(ISorvatCallback* callback) {
    Note("CreateSorvat");
    Device* device = new Device(callback);
    Lock lock;
    ++g_live;
    g_current = device;
    return device;
}

__declspec(dllexport) void __cdecl DestroySorvat(ISorvatDevice* device) {
    if (!device) return;
    Note("DestroySorvat");
    Lock lock;
    if (g_current == device) g_current = nullptr;
    --g_live;
    delete static_cast<Device*>(device);
}

__declspec(dllexport) void __cdecl Sorvat_GetSupportHidDeviceList() { Note("GetSupportHidDeviceList"); }

#ifndef SORVAT_WITHOUT_AEC
__declspec(dllexport) void __cdecl Sorvat_GetRecommendAecOption(const char* first, const char* second, uint8_t* out) {
    Note(std::string("GetRecommendAecOption(") + (first ? first : "") + "," + (second ? second : "") + ")");
    if (out) *out = g_aecAnswer;
}
#endif

__declspec(dllexport) void __cdecl SorvatScript_Reset() {
    Lock lock;
    g_log.clear();
    g_openResult = g_startResult = 1;
    g_aecAnswer = 2;
}

// "open" and "start": what Open and Start answer; "aec": the recommended
// option; "option0" / "option1": an option's value, without a callback.
__declspec(dllexport) void __cdecl SorvatScript_Set(const char* what, int value) {
    if (!what) return;
    Lock lock;
    if (strcmp(what, "open") == 0) g_openResult = value;
    else if (strcmp(what, "start") == 0) g_startResult = value;
    else if (strcmp(what, "aec") == 0) g_aecAnswer = static_cast<uint8_t>(value);
    else if (strcmp(what, "option0") == 0 && g_current) g_current->options_[0] = static_cast<uint8_t>(value);
    else if (strcmp(what, "option1") == 0 && g_current) g_current->options_[1] = static_cast<uint8_t>(value);
}

// Kind 0: device event `a`; kind 1: option `a` changes to `b`. With
// `fromOwnThread` the callback runs on a new thread of the library, and
// this returns when it is done.
__declspec(dllexport) void __cdecl SorvatScript_Raise(int kind, int a, int b, int fromOwnThread) {
    Raise raise{kind, a, b};
    if (!fromOwnThread) {
        RunRaise(raise);
        return;
    }
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &RaiseThread, &raise, 0, nullptr));
    if (!thread) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// The calls so far, ";"-terminated; the length of the full log.
__declspec(dllexport) int __cdecl SorvatScript_Log(char* out, int size) {
    Lock lock;
    if (out && size > 0) {
        const size_t n = g_log.size() < static_cast<size_t>(size - 1) ? g_log.size() : static_cast<size_t>(size - 1);
        memcpy(out, g_log.data(), n);
        out[n] = 0;
    }
    return static_cast<int>(g_log.size());
}

__declspec(dllexport) int __cdecl SorvatScript_LiveObjects() {
    Lock lock;
    return g_live;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&g_lock);
    else if (reason == DLL_PROCESS_DETACH) DeleteCriticalSection(&g_lock);
    return TRUE;
}
