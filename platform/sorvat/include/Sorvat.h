#pragma once
// The device-host library: call-control headsets and speakerphones behind
// one device-host object. The module binds four exports by name; the
// "SorvatScript_" exports let tests and the demo drive the stand-in.
#include <windows.h>

#include <cstdint>

// What the device-host object calls back (on any thread of the library's
// choosing). Option 0 is a mute flag, option 1 a call state (0, 1, 2).
class ISorvatCallback {
public:
    virtual void OnDeviceEvent(int event, INT_PTR unused) = 0;
    virtual void OnOptionChanged(int index, const uint8_t* value) = 0;

protected:
    ~ISorvatCallback() = default;
};

// The object CreateSorvat hands out; freed with DestroySorvat only.
class ISorvatDevice {
public:
    // Follows the audio device of this (narrow) name; true on success.
    virtual bool Open(const char* name, int length) = 0;
    virtual void SetOption(int index, const uint8_t* value) = 0;
    // True when the value was read.
    virtual bool GetOption(int index, uint8_t* value) = 0;
    virtual bool Start() = 0;

protected:
    ~ISorvatDevice() = default;
};

extern "C" {
typedef ISorvatDevice*(__cdecl* SorvatCreateFn)(ISorvatCallback* callback);
typedef void(__cdecl* SorvatDestroyFn)(ISorvatDevice* device);
typedef void(__cdecl* SorvatDeviceListFn)();
typedef void(__cdecl* SorvatAecOptionFn)(const char* first, const char* second, uint8_t* out);

// Script of the stand-in (never called by the module).
typedef void(__cdecl* SorvatScriptResetFn)();
typedef void(__cdecl* SorvatScriptSetFn)(const char* what, int value);
typedef void(__cdecl* SorvatScriptRaiseFn)(int kind, int a, int b, int fromOwnThread);
typedef int(__cdecl* SorvatScriptLogFn)(char* out, int size);
typedef int(__cdecl* SorvatScriptCountFn)();
}
