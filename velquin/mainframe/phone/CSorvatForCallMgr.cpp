#include "mainframe/phone/CSorvatForCallMgr.h"

#include "host/HostServices.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/ClientDataKinds.h"

namespace {

constexpr UINT kDeviceEvent = WM_APP + 0x5A1;
constexpr UINT kOptionChanged = WM_APP + 0x5A2;
constexpr wchar_t kHandOverClass[] = L"QPSorvatHandOverWndClass";

int MeetingState() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    return meeting ? meeting->GetMeetingState() : 0;
}

}  // namespace

CSorvatForCallMgr::CSorvatForCallMgr() : uiThread_(::GetCurrentThreadId()) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.lpfnWndProc = &CSorvatForCallMgr::HandOverProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kHandOverClass;
    ::RegisterClassExW(&wc);
    handOver_ = ::CreateWindowExW(0, kHandOverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (handOver_) ::SetWindowLongPtrW(handOver_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CSorvatForCallMgr::~CSorvatForCallMgr() {
    // The object goes first: the library joins its own threads then, so no
    // callback can arrive after the window is gone.
    DestroyDevice();
    if (handOver_) {
        ::SetWindowLongPtrW(handOver_, GWLP_USERDATA, 0);
        ::DestroyWindow(handOver_);
    }
}

LRESULT CALLBACK CSorvatForCallMgr::HandOverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CSorvatForCallMgr*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == kDeviceEvent) {
        self->HandleDeviceEvent(static_cast<int>(wParam));
        return 0;
    }
    if (self && message == kOptionChanged) {
        self->HandleOptionChanged(static_cast<int>(wParam), static_cast<uint8_t>(lParam));
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// ---- callbacks from the device-host object ------------------------------------------------

void CSorvatForCallMgr::OnDeviceEvent(int event, INT_PTR) {
    if (::GetCurrentThreadId() == uiThread_) {
        HandleDeviceEvent(event);
    } else if (handOver_) {
        ::PostMessageW(handOver_, kDeviceEvent, static_cast<WPARAM>(event), 0);
    }
}

void CSorvatForCallMgr::OnOptionChanged(int index, const uint8_t* value) {
    if (!value) return;
    if (::GetCurrentThreadId() == uiThread_) {
        HandleOptionChanged(index, *value);
    } else if (handOver_) {
        ::PostMessageW(handOver_, kOptionChanged, static_cast<WPARAM>(index), static_cast<LPARAM>(*value));
    }
}

void CSorvatForCallMgr::HandleDeviceEvent(int event) {
    if (!enabled) return;
    if (event == 0) CNotificationCenter::GetInstance().Post(NotifyCode::DeviceAdded, 0, 0);
    else if (event == 1) CNotificationCenter::GetInstance().Post(NotifyCode::DeviceRemoved, 0, 0);
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->OnDeviceHostEvent(event);
}

void CSorvatForCallMgr::HandleOptionChanged(int index, uint8_t value) {
    if (!enabled || index != 0) return;
    optionZeroFlag = value != 0 ? 1 : 0;
    TellMeeting(optionZeroFlag);
    CNotificationCenter::GetInstance().Post(NotifyCode::DeviceOptionChanged, static_cast<UINT_PTR>(optionZeroFlag), 0);
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->OnDeviceHostOptionChanged(optionZeroFlag);
}

void CSorvatForCallMgr::TellMeeting(int32_t value) {
    if (IHVPTAppAPI* host = GetHostAppAPIFromUI())
        host->PostClientData(ClientDataKind::DeviceMuteFlag, &value, sizeof(value));
}

// ---- the module's calls --------------------------------------------------------------

int CSorvatForCallMgr::SetAudioDevice(const WideText& name) {
    if (!enabledKnown) {
        IHVIncomingCallHandler* helper = GetIncomingCallHelper();
        enabled = helper ? helper->IsDeviceHostEnabled() : 0;
        enabledKnown = 1;
    }
    // Device names are compared without regard to case, beyond ASCII too.
    if (::CompareStringOrdinal(name.GetString(), name.GetLength(), audioDevice_.GetString(), audioDevice_.GetLength(),
                               TRUE) == CSTR_EQUAL)
        return 0;
    audioDevice_ = name;
    if (!create_ || !destroy_) return 0;
    DestroyDevice();
    if (enabled && CreateDevice()) SyncState();
    return 0;
}

int CSorvatForCallMgr::GetOptionZeroFlag() {
    uint8_t value = 0;
    if (device_ && device_->GetOption(0, &value)) optionZeroFlag = value == 1 ? 1 : 0;
    return optionZeroFlag;
}

void CSorvatForCallMgr::SetOptionZeroFlag(int value) {
    if (!device_) return;
    uint8_t current = 0;
    const uint8_t wanted = value != 0 ? 1 : 0;
    if (device_->GetOption(0, &current) && current != wanted) device_->SetOption(0, &wanted);
}

void CSorvatForCallMgr::SetCallOption(uint8_t value) {
    if (!device_ || !enabled) return;
    uint8_t current = 0;
    if (device_->GetOption(1, &current) && current != value) device_->SetOption(1, &value);
}

void CSorvatForCallMgr::UpdateOptionZeroFlag(int value) {
    if (value == optionZeroFlag || !device_) return;
    SetOptionZeroFlag(value);
    optionZeroFlag = value;
    TellMeeting(value);
}

void CSorvatForCallMgr::SetOptionZeroFromUI(int value) {
    if (value == optionZeroFlag || !device_) return;
    SetOptionZeroFlag(value);
    optionZeroFlag = value;
    CNotificationCenter::GetInstance().Post(NotifyCode::DeviceOptionChanged, static_cast<UINT_PTR>(value), 0);
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->OnDeviceHostOptionChanged(value);
}

void CSorvatForCallMgr::SyncState() {
    GetOptionZeroFlag();
    const int state = MeetingState();
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    const bool audio = host && host->HasMeetingAudio();
    if ((state != 1 && state != 2) || !audio) {
        if (IHVMeetingAudio* meetingAudio = host ? host->GetMeetingAudio() : nullptr)
            UpdateOptionZeroFlag(meetingAudio->GetAudioState());
        CNotificationCenter::GetInstance().Post(NotifyCode::DeviceAudioSynced, 0, 0);
    } else if (state == 2) {
        SetCallOptionToOne();
    }
}

uint8_t CSorvatForCallMgr::GetRecommendedAecOption(const WideText& first, const WideText& second) {
    if (!aecOption_) return 1;
    const Cmm::CStringT<char> a = ToUtf8(first);
    const Cmm::CStringT<char> b = ToUtf8(second);
    uint8_t out = 1;
    aecOption_(b.GetString(), a.GetString(), &out);
    return out;
}
