#include "chat/conversation/panel/CChatMsgPanel.h"

#include <shellapi.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "chat/conversation/panel/PanelKeyFilter.h"
#include "window/SharedManagerHandlers.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "notification/ThreadTimers.h"
#include "chat/page/ISubControlLayoutChangeSink.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "richedit/TextLinkInfo.h"

namespace {

const UINT kPanelLayout = 358;

// Keys reach the window procedure, whose filters see them before the
// focused control does.
class PanelKeyFilter : public DuiLib::IMessageFilterUI {
public:
    explicit PanelKeyFilter(DuiLib::CPaintManagerUI*) {}
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        handled = false;
        if (!Watches(message)) return 0;
        // A panel may go while another handles the key, and the last one
        // going takes this filter with it.
        std::weak_ptr<int> alive(life_);
        using Step = DuiLib::CHandlerList<CChatMsgPanel>::Step;
        shown.ForEach([&](CChatMsgPanel* panel) {
            panel->MessageHandler(message, wParam, lParam, handled);
            if (alive.expired()) return Step::Gone;
            return handled ? Step::Stop : Step::Next;
        });
        // A panel that takes a drop frees it; one that none took (hidden
        // panels, a refused conversation) is freed here, once.
        if (message == WM_DROPFILES && !handled && wParam) {
            ::DragFinish(reinterpret_cast<HDROP>(wParam));
            handled = true;
        }
        return 0;
    }
    bool Empty() const { return panels.Empty(); }
    // Every panel of the window (the filter lives while one is left), and
    // those of them shown, which alone act on a message.
    DuiLib::CHandlerList<CChatMsgPanel> panels;
    DuiLib::CHandlerList<CChatMsgPanel> shown;

private:
    // What the panels act on: keys, clicks and the wheel around the compose
    // box's popups, dropped files and clicked links in messages.
    static bool Watches(UINT message) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MOUSEWHEEL:
        case WM_DROPFILES:
        case WM_TEXTLINK_CLICKED: return true;
        default: return false;
        }
    }
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

CSharedManagerHandlers<PanelKeyFilter>& KeyFilters() {
    static CSharedManagerHandlers<PanelKeyFilter> filters;
    return filters;
}

}  // namespace

void JoinPanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel) {
    if (!manager) return;
    PanelKeyFilter& filter = KeyFilters().Join(manager);
    filter.panels.Add(panel);
    if (panel->IsOwnVisible()) filter.shown.Add(panel);
}

void LeavePanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel) {
    PanelKeyFilter* filter = KeyFilters().Find(manager);
    if (!filter) return;
    filter->shown.Remove(panel);
    filter->panels.Remove(panel);
    KeyFilters().DropIfEmpty(manager);
}

void ShowInPanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel, bool shown) {
    PanelKeyFilter* filter = KeyFilters().Find(manager);
    if (!filter || !filter->panels.Contains(panel)) return;
    if (shown) filter->shown.Add(panel);
    else filter->shown.Remove(panel);
}

namespace {

// The compose-box controller follows the session once the box and its input
// handler exist.
void BindComposeBox(CChatMsgPanel& panel) {
    if (!panel.composeBox || !panel.inputHandler) return;
    panel.inputBoxHelper.Init(panel.GetSessionId(), panel.composeBox, panel.inputHandler);
    panel.inputBoxHelper.SetEmojiButton(panel.emojiButton);
}

}  // namespace

CChatMsgPanel::CChatMsgPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(13), paintManager(manager), builderCallback(callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kPanelLayout, L"xml", callback, manager, this);
    addMessageHandler.reset(new (std::nothrow) CAddMessageHandler(manager, callback, this));
    // Each day of the conversation opens with its divider.
    if (addMessageHandler) addMessageHandler->SetDateDividers(true);
}

CChatMsgPanel::~CChatMsgPanel() {
    ReleaseResources();
    UnhookControls();
    // Thread timers of a closed conversation must never fire.
    for (UINT_PTR* timer : {&upTextTimer, &downTextTimer, &markUnreadTextTimer, &readOnlyTimer, &typingNotifyTimer,
                            &highlightTimer})
        KillTimerOf(*timer);
    for (UINT_PTR& timer : jumpTimers) KillTimerOf(timer);
}

void CChatMsgPanel::KillPanelTimers() {
    if (paintManager) paintManager->KillTimer(this);
}

bool CChatMsgPanel::NotifyHostOfListEvent(void*) {
    if (host) host->OnSubControlLayoutChanged();
    return false;
}

void CChatMsgPanel::SetVisible(bool visible) {
    CContainerUI::SetVisible(visible);
    ShowInPanelKeyFilter(paintManager, this, IsOwnVisible());
}

void CChatMsgPanel::DoInit() {
    CContainerUI::DoInit();
    if (initialised) return;
    initialised = 1;
    FindControls();
    HookControls();
    listHelper.SetPaintManager(paintManager);
    JoinPanelKeyFilter(paintManager, this);
    CreateSharedMenus();
    SetComposePrompt();
    UpdateActionBarButtons();
    RefreshHeaderTooltips();
    // Attached before its controls existed: the helpers bind now.
    if (!sessionId.IsEmpty()) {
        AttachListHelper();
        BindComposeBox(*this);
    }
}

void CChatMsgPanel::AttachSession(const WideText& id) {
    if (id.IsEmpty()) return;
    sessionId = id;
    RemoveNewChatComposer();
    UpdateActionBarButtons();
    // Files chosen while the conversation did not exist yet go now.
    SendPendingFiles();
    // A group or a contact; an id that is neither keeps the kind it had.
    if (CChatSessionService* service = GetChatSessionService()) {
        if (service->IsGroupSession(id)) {
            sessionKind = 1;
            UpdateInputHandlerSwitches(true);
        } else if (service->IsKnownBuddy(id)) {
            sessionKind = 0;
            UpdateInputHandlerSwitches(true);
        }
    }
    // A one-to-one conversation's header names the peer as external: its
    // rows do not repeat the badge.
    if (addMessageHandler) addMessageHandler->SetHideExternalBadge(sessionKind == 0 ? 1 : 0);
    AttachListHelper();
    BindComposeBox(*this);
}

void CChatMsgPanel::AttachListHelper() {
    if (!messageList) return;
    // Only a panel counted among the menu's users may hand it on (the last
    // user destroys it); one initialised before its window existed takes its
    // share now.
    CreateSharedMenus();
    listHelper.Attach(messageList, sessionId, tookSharedMenus ? GetSharedMessageMenu() : nullptr);
    listHelper.SetListKind(kListHelperConversation);
    listHelper.SetLinkActionSink(this);
    listHelper.SetMenuSink(this);
    listHelper.SetAddMessageHandler(addMessageHandler.get());
}

HWND CChatMsgPanel::GetPaintWindow() const { return paintManager ? paintManager->GetPaintWindow() : nullptr; }

CChatMsgController* CChatMsgPanel::GetMsgController() const {
    return dynamic_cast<CChatMsgController*>(GetController());
}

bool CChatMsgPanel::SetPanelTimer(UINT id, UINT elapseMs) {
    return paintManager && paintManager->SetTimer(this, id, elapseMs);
}

bool CChatMsgPanel::KillPanelTimer(UINT id) { return paintManager && paintManager->KillTimer(this, id); }
