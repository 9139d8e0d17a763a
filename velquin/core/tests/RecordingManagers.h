#pragma once

#include <map>
#include <string>

#include "Cmm/CmmConvert.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatServiceHelpers.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostCallLog.h"
#include "managers/ptui_plugin_manager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/CPTUIManager.h"

// Chat services and a SIP-call plug-in manager that write every call the
// module core makes on them into the host's call log ("Chat.<operation>",
// "Sip.<operation>"), so one record shows the side-calls of an event. While
// a RecordingManagers lives they stand in the registry.

class RecordingChat : public IPTUIChatManager, public CChatSessionService, public CChatDataManager,
                      public CChatMsgController {
public:
    explicit RecordingChat(HostCallLog* log) : log_(log) {}
    void Note(const char* name, const std::wstring& args = std::wstring()) {
        log_->Record((std::string("Chat.") + name).c_str(), args);
    }

    // IPTUIChatManager
    ISessionService* GetSessionService() override { return this; }
    IPTUIChatDataManager* GetDataManager() override { return this; }
    void OpenChatSession(const Cmm::CStringT<wchar_t>& id) override { Note("OpenChatSession", id.c_str()); }
    bool IsCurrentSession(const Cmm::CStringT<wchar_t>& id) override { return id == current; }
    bool IsSessionOpen(const Cmm::CStringT<wchar_t>& id) override { return id == current; }
    ISessionHost* GetSessionHost(const Cmm::CStringT<wchar_t>& id) override {
        return id == current ? this : nullptr;
    }
    ISessionHost* GetActiveSessionHost() override { return current.IsEmpty() ? nullptr : this; }
    CIMPresenceUIManager* GetPresenceManager() override { return presence; }
    Cmm::CStringT<wchar_t> GetCurrentSessionId() override { return current; }
    // ISessionHost of the open conversation
    int StartScreenCapture(bool keepWindow, const Cmm::CStringT<wchar_t>& text) override {
        Note("StartScreenCapture", std::to_wstring(keepWindow ? 1 : 0) + L"," + text.c_str());
        return 0;
    }
    int IsComposeBoxFocused() override { return inputFocused ? 1 : 0; }
    void FocusComposeBoxLater() override { Note("FocusInput"); }
    void OnDeviceEvent(int32_t a, int32_t b, int32_t c) override {
        Note("OnDeviceEvent", std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c));
    }
    void RefreshRoomList(const Cmm::CStringT<wchar_t>& channelId, int option) override {
        Note("RefreshRoomList", std::wstring(channelId.c_str()) + L"," + std::to_wstring(option));
    }
    // ISessionService
    void RefreshSessions() override { Note("RefreshSessions"); }
    bool KnowsSession(const Cmm::CStringT<wchar_t>& id, int) override { return id != L"unknown"; }
    bool IsGroupSession(const Cmm::CStringT<wchar_t>& id) override { return id.Find(L"group") != nullptr; }
    bool GetDisplayName(Cmm::CStringT<wchar_t>& out, const Cmm::CStringT<wchar_t>& id, int) override {
        out = Cmm::CStringT<wchar_t>(L"Name of ") + id;
        return true;
    }
    bool LookupSessionName(int32_t session, Cmm::CStringT<wchar_t>& name, bool& flag) override {
        Note("LookupSessionName", std::to_wstring(session));
        name = L"Launch team";
        flag = false;
        return true;
    }
    void ToggleThreadsSetting() override { Note("ToggleThreadsSetting"); }
    // IPTUIChatDataManager
    void StoreRoomRequest(const RoomRequestRecord& record) override {
        Note("StoreRoomRequest", record.name.c_str());
        room = record;
    }
    void LoadRoomRequest(RoomRequestRecord& record) override { record = room; }
    void ClearPendingGroupText() override { Note("ClearPendingGroupText"); }
    Cmm::CStringT<wchar_t> GetPromptText(int index) override { return index == 0 ? L"first prompt" : L"second prompt"; }
    void SetChatDataFlag(int value) override { Note("SetChatDataFlag", std::to_wstring(value)); }
    void SetSessionFlag(const Cmm::CStringT<wchar_t>& id, int flag) override {
        Note("SetSessionFlag", std::wstring(id.c_str()) + L"," + std::to_wstring(flag));
    }
    Cmm::CStringT<wchar_t> GetPendingRoomKey() override { return pendingRoomKey; }
    void SetJoiningRoomKey(const Cmm::CStringT<wchar_t>& key) override { Note("SetJoiningRoomKey", key.c_str()); }
    void SetChatTextScale(int64_t value) override { Note("SetChatTextScale", std::to_wstring(value)); }
    // ISessionService
    bool IsBuddyType2(const Cmm::CStringT<wchar_t>& id) override { return id == L"type2"; }
    // CChatMsgController
    void OnMessageSendFailed(const void*, const Cmm::CStringT<wchar_t>& second) override {
        Note("OnMessageSendFailed", second.c_str());
    }

    Cmm::CStringT<wchar_t> current;  // the open conversation
    bool inputFocused = false;       // its input box has the focus
    CIMPresenceUIManager* presence = nullptr;
    Cmm::CStringT<wchar_t> pendingRoomKey;
    RoomRequestRecord room;

private:
    HostCallLog* log_;
};

class RecordingSip : public ptui_plugin_manager, public ptui_sipcall_plugin_manager {
public:
    explicit RecordingSip(HostCallLog* log) : log_(log) {}
    ptui_sipcall_plugin_manager* GetSipcallManager() override { return this; }
    void ForwardToControllerFour(int, int, int, int) override {}
    int IsSipPhoneUsable() override { return 1; }
    int IsPluginUIPresent() override { return 0; }
    int PassThrough3() override { return 0; }
    int PassThrough4() override { return 0; }
    int PassThrough5() override { return 0; }
    int PassThrough6(int) override { return 0; }
    int PassThrough7(int, int, int) override { return 0; }
    int PassThrough8() override { return 0; }
    int PassThrough9() override { return 0; }
    int PassThrough10(int, int, int, int) override { return 0; }
    int PassThrough11(INT_PTR) override { return 0; }
    int OnSipRecord(UINT_PTR value, const void* record) override {
        log_->Record("Sip.OnSipRecord", std::to_wstring(value) + L"," + HostCallLog::PointerText(record));
        return 7;
    }
    int PassThrough13(const Cmm::CStringT<wchar_t>& text, int a) override {
        log_->Record("Sip.PassThrough13", std::wstring(text.c_str()) + L"," + std::to_wstring(a));
        return 0;
    }
    int OnPackageAddress(INT_PTR a, const wchar_t* address, INT_PTR c, const wchar_t* id, INT_PTR failed) override {
        log_->Record("Sip.OnPackageAddress", std::to_wstring(a) + L"," + HostCallLog::PointerText(address) + L"," +
                                                  std::to_wstring(c) + L"," + HostCallLog::PointerText(id) + L"," +
                                                  std::to_wstring(failed));
        return 8;
    }
    int OnPackageDownloaded(const wchar_t* id, INT_PTR b, INT_PTR failed) override {
        log_->Record("Sip.OnPackageDownloaded",
                     HostCallLog::PointerText(id) + L"," + std::to_wstring(b) + L"," + std::to_wstring(failed));
        return 9;
    }
    int IsPhoneSetUp() override { return phoneSetUp; }
    int GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) override {
        flag = phoneFlag;
        count1 = phoneCounts[0];
        count2 = phoneCounts[1];
        count3 = phoneCounts[2];
        return phoneTotal;
    }
    void OnInCallBarClick() override { log_->Record("Sip.OnInCallBarClick", L""); }
    void SetSearchDetailShown(bool shown) override { log_->Record("Sip.SetSearchDetailShown", shown ? L"1" : L"0"); }
    // Main-frame messages are counted, not logged: every message comes.
    void ForwardMainFrameMessage(HWND window, UINT message, WPARAM, LPARAM) override {
        ++forwarded[message];
        forwardedWindow = window;
    }

    int phoneSetUp = 1;
    int phoneTotal = 0;
    int phoneFlag = 0;
    int phoneCounts[3] = {};
    std::map<UINT, int> forwarded;
    HWND forwardedWindow = nullptr;

private:
    HostCallLog* log_;
};

// Puts both in the registry for its lifetime.
class RecordingManagers {
public:
    explicit RecordingManagers(HostCallLog* log) : chat(log), sip(log) {
        oldChat_ = g_ptuiManager->ReplaceChatUIManager(&chat);
        oldPlugins_ = g_ptuiManager->ReplacePluginManager(&sip);
    }
    ~RecordingManagers() {
        if (!g_ptuiManager) return;
        g_ptuiManager->ReplaceChatUIManager(oldChat_);
        g_ptuiManager->ReplacePluginManager(oldPlugins_);
    }
    RecordingManagers(const RecordingManagers&) = delete;
    RecordingManagers& operator=(const RecordingManagers&) = delete;

    RecordingChat chat;
    RecordingSip sip;

private:
    IPTUIChatManager* oldChat_ = nullptr;
    ptui_plugin_manager* oldPlugins_ = nullptr;
};
