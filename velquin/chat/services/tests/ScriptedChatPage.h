#pragma once
// A scripted chat page for the chat services' tests and figures: the page
// (child 3 of the main-frame controller) opens ScriptedHosts that record what
// they are told, its session list records its refreshes, and the system
// calls of the chat services are scripted.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "UIlib.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatSystem.h"
#include "notification/CNotificationCenter.h"

namespace chatui {

using WideText = Cmm::CStringT<wchar_t>;

inline std::string N(const WideText& text) { return Cmm::W2UTF8(text).c_str(); }

// The system calls, scripted: sounds and flashes are recorded, the window
// under a point and the user's idle time are set by the test.
class ScriptedSystem : public IChatSystem {
public:
    BOOL PlaySoundResource(HMODULE module, const wchar_t* name, DWORD flags) override {
        sounds.push_back({module, static_cast<int>(reinterpret_cast<UINT_PTR>(name)), flags});
        return TRUE;
    }
    BOOL FlashWindow(const FLASHWINFO& info) override {
        flashes.push_back(info);
        return TRUE;
    }
    HWND WindowFromPoint(POINT point) override { return windowAt ? windowAt(point) : nullptr; }
    DWORD GetTickCount() override { return tick; }
    bool GetLastInputTick(DWORD& out) override {
        out = lastInput;
        return true;
    }
    BOOL GetSaveFileName(OPENFILENAMEW& request) override {
        saveRequests.push_back(request);
        proposedNames.push_back(request.lpstrFile ? request.lpstrFile : L"");
        if (saveAs.empty()) return FALSE;
        wcsncpy(request.lpstrFile, saveAs.c_str(), request.nMaxFile - 1);
        return TRUE;
    }
    HRESULT ShowOpenWithDialog(HWND, const OPENASINFO& info) override {
        openedWith.push_back(info.pcszFile);
        return S_OK;
    }

    struct Sound {
        HMODULE module;
        int id;
        DWORD flags;
    };
    std::vector<Sound> sounds;
    std::vector<FLASHWINFO> flashes;
    std::function<HWND(POINT)> windowAt;
    DWORD tick = 10000000;
    DWORD lastInput = 10000000;
    std::vector<OPENFILENAMEW> saveRequests;  // their buffers are gone after the call
    std::vector<std::wstring> proposedNames;  // the file names the dialogs offered
    std::wstring saveAs;
    std::vector<std::wstring> openedWith;
};

// The message panel of a scripted view: counts its refreshes.
class ScriptedPanel : public CChatMsgPanel {
public:
    ScriptedPanel() : CChatMsgPanel(nullptr, nullptr) {}
    void Refresh(int what) override { refreshes.push_back(what); }
    std::vector<int> refreshes;
};

// One conversation view of the scripted page.
class ScriptedHost : public CChatMsgController {
public:
    explicit ScriptedHost(const WideText& id) {
        SetSessionId(id);
        counter.sessionId = id;
    }
    void* GetView() override { return dockView; }
    void OnActivate() override { calls.push_back("activate"); }
    void OnDeactivate() override { calls.push_back("deactivate"); }
    int64_t GetLastViewTime() override { return lastActive; }
    SessionThreadUnreadCounter* GetThreadUnreadCounter() override { return &counter; }
    int AddMessage(const ChatMessageItem& item) override {
        items.push_back(item);
        return 1;
    }
    int RemoveMessage(const WideText& messageId) override {
        calls.push_back("remove " + N(messageId));
        return 1;
    }
    int ClearMessages() override {
        items.clear();
        calls.push_back("clear");
        return 1;
    }
    void RefreshMessageList(bool closeContextList) override {
        calls.push_back("invalidate " + std::to_string(closeContextList ? 1 : 0));
    }
    int OnSessionUpdated(int kind) override {
        refreshes.push_back(kind);
        return 1;
    }
    CChatMsgPanel* GetMessagePanel() override { return &scriptedPanel; }
    int SetCallState(int state, int64_t) override {
        calls.push_back("call state " + std::to_string(state));
        return 1;
    }
    void PlayEmojiRain(int flags) override { calls.push_back("rain " + std::to_string(flags)); }
    int CompactIfLong() override {
        calls.push_back("trim");
        return 1;
    }
    int GetMessageItemCount() override { return itemCount; }
    bool IsTrimTimerRunning() override { return trimTimer; }
    void StartTrimTimer(UINT elapseMs) override {
        trimTimer = true;
        calls.push_back("trim timer " + std::to_string(elapseMs));
    }
    bool GetMessageListRect(RECT& out) override {
        if (!hasList) return false;
        out = listRect;
        return true;
    }

    int64_t lastActive = 0;
    int itemCount = 0;
    bool trimTimer = false;
    bool hasList = false;
    RECT listRect = {};
    SessionThreadUnreadCounter counter;
    ScriptedPanel scriptedPanel;
    // The view handed out with the host while it is docked out (the window
    // that takes the host frees it).
    DuiLib::CControlUI* dockView = nullptr;
    std::vector<ChatMessageItem> items;
    std::vector<int> refreshes;
    std::vector<std::string> calls;
};

// The session list of the scripted page: a list without panel (it shows
// nothing) and the rows the scripted page says it has; what the chat
// services ask of it is written into the page's record.
class ScriptedList : public CChatListController {
public:
    explicit ScriptedList(std::vector<std::string>& pageCalls) : CChatListController(nullptr), pageCalls_(pageCalls) {}
    CChatListItem* AddSessionItem(const WideText& id, bool select) override {
        pageCalls_.push_back("reveal " + N(id) + "," + std::to_string(select ? 1 : 0));
        rows.insert(id);
        return nullptr;
    }
    int SelectSession(const WideText& id, bool) override {
        pageCalls_.push_back("select " + N(id));
        return rows.count(id) ? 1 : 0;
    }
    bool HasSessionItem(const WideText& id) override { return rows.count(id) != 0; }
    void CollectListedIds(std::vector<WideText>& out) override { out.assign(rows.begin(), rows.end()); }
    std::set<WideText> rows;
    std::vector<std::string> calls;

private:
    std::vector<std::string>& pageCalls_;
};

// The chat page: opened views are ScriptedHosts kept in page order.
class ScriptedChatPage : public CChatPageController {
public:
    explicit ScriptedChatPage(CPTUIControllerBase* parent) : CChatPageController(parent) {}
    ~ScriptedChatPage() override {
        for (auto& view : views) delete view.second;
    }
    ISessionHost* OpenSession(const WideText& id) override {
        calls.push_back("open " + N(id));
        if (refuseOpen) return nullptr;
        if (!list.rows.count(id)) {
            list.rows.insert(id);
            CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
        }
        ScriptedHost*& host = views[id];
        if (!host) {
            host = new ScriptedHost(id);
            order.push_back(id);
        }
        active = host;
        return host;
    }
    void CloseSession(const WideText& id) override {
        calls.push_back("close " + N(id));
        Drop(id);
    }
    void RemoveSession(const WideText& id, int reason) override {
        calls.push_back("remove " + N(id) + "," + std::to_string(reason));
        list.rows.erase(id);
        Drop(id);
    }
    // Docking out hands the host over with a view of its own.
    CPTUIControllerBase* DetachSessionController(const WideText& id) override {
        calls.push_back("detach " + N(id));
        auto it = views.find(id);
        if (it == views.end()) return nullptr;
        ScriptedHost* host = it->second;
        if (active == host) active = nullptr;
        views.erase(it);
        order.erase(std::remove(order.begin(), order.end(), id), order.end());
        host->dockView = new DuiLib::CControlUI();
        return host;
    }
    int AttachSessionController(CPTUIControllerBase* controller) override {
        calls.push_back("attach");
        auto* host = dynamic_cast<ScriptedHost*>(controller);
        if (!host || views.count(host->sessionId)) return 0;
        delete host->dockView;  // the view the window handed back
        host->dockView = nullptr;
        views[host->sessionId] = host;
        order.push_back(host->sessionId);
        return 1;
    }
    int FindControllerId(const WideText& id) const override { return views.count(id) ? 13 : 0; }
    ChatSessionEntry* FindSessionEntry(const WideText& id) override {
        auto it = views.find(id);
        if (it == views.end()) return nullptr;
        entry_ = ChatSessionEntry{id, nullptr, it->second};
        return &entry_;
    }
    ISessionHost* GetSessionHost(const WideText& id) override {
        auto other = otherHosts.find(id);
        if (other != otherHosts.end()) return other->second;
        auto it = views.find(id);
        return it == views.end() ? nullptr : it->second;
    }
    // Hosts of another kind a test puts in place of the scripted views (not
    // owned).
    std::map<WideText, ISessionHost*> otherHosts;
    ISessionHost* GetActiveSessionHost() override { return active; }
    void GetOpenSessionIds(std::vector<WideText>& out) override { out = order; }
    void UpdateSession(const WideText& id, int kind) override { updates.push_back(N(id) + ":" + std::to_string(kind)); }
    void Reset() override { calls.push_back("reset"); }
    void PromoteNewChatSession(const WideText& id) override { calls.push_back("promote " + N(id)); }
    int ShowStarredMessages() override { return Special("starred"); }
    int ShowAllFiles() override { return Special("all files"); }
    int ShowSystemNotifications() override { return Special("system notifications"); }
    int ShowNewChat() override { return Special("new chat"); }
    int ShowBanner(int duration, int priority, const WideText&, const WideText& text) override {
        banners.push_back(N(text) + "|" + std::to_string(duration) + "|" + std::to_string(priority));
        return static_cast<int>(banners.size());
    }
    CChatListController* GetChatList() override { return hasList ? &list : nullptr; }

    // A view opened without the manager (as a page restored at start).
    ScriptedHost* AddView(const WideText& id) {
        ScriptedHost*& host = views[id];
        if (!host) {
            host = new ScriptedHost(id);
            order.push_back(id);
        }
        return host;
    }
    ScriptedHost* View(const WideText& id) {
        auto it = views.find(id);
        return it == views.end() ? nullptr : it->second;
    }

    std::vector<std::string> calls;
    std::map<WideText, ScriptedHost*> views;
    std::vector<WideText> order;
    ScriptedHost* active = nullptr;
    ScriptedList list{calls};
    bool hasList = true;
    bool refuseOpen = false;
    std::vector<std::string> updates;
    std::vector<std::string> banners;

private:
    ChatSessionEntry entry_;
    int Special(const char* name) {
        calls.push_back(std::string("show ") + name);
        return 1;
    }
    void Drop(const WideText& id) {
        auto it = views.find(id);
        if (it == views.end()) return;
        if (active == it->second) active = nullptr;
        delete it->second;
        views.erase(it);
        order.erase(std::find(order.begin(), order.end(), id));
    }
};

}  // namespace chatui
