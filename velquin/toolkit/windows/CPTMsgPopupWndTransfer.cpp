#include "windows/CPTMsgPopupWndTransfer.h"

#include <ctime>

#include "chat/services/ChatPayloads.h"
#include "bases/IPTUIControllerManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchWindowController.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kLinkTemplate[] = L"{f 2}{a}%s{/a}{/f}";

Text LinkOf(int stringId) {
    Text link = kLinkTemplate;
    link.Replace(L"%s", LoadResString(stringId).GetString());
    return link;
}

bool SameId(const Text& a, const Text& b) {
    return a.CompareNoCase(b.GetString()) == 0;
}

IHostBuddy* SenderOf(const Text& tipId) {
    ISessionService* service = GetChatSubManager2();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    return messenger && !tipId.IsEmpty() ? messenger->FindBuddy(tipId, 0, 0) : nullptr;
}

// The quick-search popup's window, which notices stay under; null while it
// has none.
HWND QuickSearchWindow() {
    IPTUIControllerManager* controllers = GetControllerManager();
    CSearchWindowController* search = controllers ? controllers->GetSearchWindowController() : nullptr;
    auto* view = search ? static_cast<CQUIWindowBaseImpl*>(search->GetView()) : nullptr;
    return view && view->IsWindow() ? view->GetHWND() : nullptr;
}

}  // namespace

CPTMsgPopupWndTransfer& CPTMsgPopupWndTransfer::GetInstance() {
    static CPTMsgPopupWndTransfer transfer;
    return transfer;
}

void CPTMsgPopupWndTransfer::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::MainWindowHidden, NotifyCode::MainWindowShown,
             NotifyCode::BuddyChanged, NotifyCode::SenderNoticeClosed}) centre.Subscribe(code, this);
}

void CPTMsgPopupWndTransfer::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    CNewTipXWndMgr& manager = CNewTipXWndMgr::GetInstance();
    // A copy: closing or showing a notice may change the manager's list.
    const std::vector<CAutoCloseTooltipWithXWnd*> shown = manager.GetShownTips();
    if (code == NotifyCode::MainWindowHidden) {
        for (CAutoCloseTooltipWithXWnd* tip : shown)
            if (tip->IsWindow()) tip->ShowWindowCmd(SW_HIDE);
    } else if (code == NotifyCode::MainWindowShown) {
        for (CAutoCloseTooltipWithXWnd* tip : shown) tip->ShowTipWindow(true);
    } else if (code == NotifyCode::BuddyChanged) {
        const Text* jid = ReadRecord<NotifyCode::BuddyChanged>(data, value);
        if (!jid || jid->IsEmpty()) return;
        manager.TouchPendingTip(*jid);
        for (CAutoCloseTooltipWithXWnd* tip : shown) {
            if (!SameId(tip->GetTipId(), *jid)) continue;
            if (tip->m_nKind == 1) RefreshMessageTip(tip, true);
            break;
        }
    } else if (code == NotifyCode::SenderNoticeClosed) {
        const Text* tipId = ReadData<NotifyCode::SenderNoticeClosed>(data);
        if (shown.empty() || !tipId || tipId->IsEmpty()) return;
        const CQUIWindowBaseImpl* closing = ReadValue<NotifyCode::SenderNoticeClosed>(value);
        for (CAutoCloseTooltipWithXWnd* tip : shown) {
            if (!SameId(tip->GetTipId(), *tipId)) continue;
            if (tip->m_nKind == 1 && tip != closing) tip->CloseTip();
            break;
        }
    }
}

void CPTMsgPopupWndTransfer::OnTipWindowReady(CAutoCloseTooltipWithXWnd* tip) {
    if (!tip) return;
    if (IHostBuddy* buddy = SenderOf(tip->GetTipId())) contactMarks_[tip] = buddy->GetStatusValue() == 3 ? 1 : 0;
}

void CPTMsgPopupWndTransfer::RefreshMessageTip(CAutoCloseTooltipWithXWnd* tip, bool onlyIfChanged) {
    if (!tip || tip->m_nKind != 1 || tip->GetTipId().IsEmpty()) return;
    IHostBuddy* buddy = SenderOf(tip->GetTipId());
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!buddy || !chat) return;
    const int mark = buddy->GetStatusValue() == 3 && buddy->GetStateFlagB() != 0 ? 1 : 0;
    auto old = contactMarks_.find(tip);
    const bool changed = old == contactMarks_.end() || old->second != mark;
    contactMarks_[tip] = mark;
    if (onlyIfChanged && !changed) return;
    if (mark == 1) {
        if (tip->IsWindow()) ::KillTimer(tip->GetHWND(), kMinuteTimer);
        minutes_[tip] = 0;
        UpdateContactText(tip->GetTipId(), tip);
        IPTUIChatDataManager* data = GetChatSubManager3();
        if (!chat->IsChatNotificationMuted() && data && data->GetAppValueB()) chat->PlayIncomingMessageSound();
    } else {
        if (tip->IsWindow()) ::SetTimer(tip->GetHWND(), kMinuteTimer, kMinuteMs, &MinuteTimerProc);
        UpdateElapsedText(tip->GetTipId(), tip, minutes_[tip]);
    }
    AnnounceText(tip->GetTipText().GetString());
}

void CPTMsgPopupWndTransfer::UpdateElapsedText(const Text& tipId, CAutoCloseTooltipWithXWnd* tip, unsigned minutes) {
    ISessionService* service = GetChatSubManager2();
    if (!tip || tipId.IsEmpty() || !service || !GetChatUIManagerImpl()) return;
    Text name, elapsed;
    service->GetSessionDisplayName(name, tipId, 0);
    FormatElapsedTime(minutes > 0 ? minutes : 1, elapsed);
    tip->m_nUserData = 2;
    tip->SetContent(name + L" " + elapsed, 0, LinkOf(12003), true);
}

void CPTMsgPopupWndTransfer::UpdateContactText(const Text& tipId, CAutoCloseTooltipWithXWnd* tip) {
    ISessionService* service = GetChatSubManager2();
    if (!tip || tipId.IsEmpty() || !service) return;
    Text name;
    service->GetSessionDisplayName(name, tipId, 0);
    const bool chatEnabled = service->IsChatEnabled();
    tip->m_nUserData = chatEnabled ? 0 : 1;
    tip->SetContent(name + L" " + LoadResString(12007), 0, LinkOf(chatEnabled ? 12012 : 6019), true);
}

void CALLBACK CPTMsgPopupWndTransfer::MinuteTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    if (id == kMinuteTimer) GetInstance().OnMinuteTick(window);
}

void CPTMsgPopupWndTransfer::OnMinuteTick(HWND window) {
    CAutoCloseTooltipWithXWnd* tip = CNewTipXWndMgr::GetInstance().FindTipByHwnd(window);
    if (!tip) return;
    const unsigned minutes = ++minutes_[tip];
    if (minutes >= kMaxMinutes) ::KillTimer(window, kMinuteTimer);
    UpdateElapsedText(tip->GetTipId(), tip, minutes);
}

int CPTMsgPopupWndTransfer::ShowQueuedTip(CNewTipXWndMgr* manager, TipRequest* request) {
    if (!manager || !request) return 0;
    if (request->kind != 1) {
        manager->ShowRequest(*request);
        return 1;
    }
    // The notice first gets the request's own content (a chat notice of no
    // known sender keeps it), then the sender's text when there is one.
    CAutoCloseTooltipWithXWnd* tip = manager->ShowTipNow(*request, [this, request](CAutoCloseTooltipWithXWnd* shown) {
        const int64_t now = static_cast<int64_t>(::time(nullptr));
        minutes_[shown] = request->timeStamp > 0 && now > request->timeStamp
                              ? static_cast<unsigned>((now - request->timeStamp) / 60)
                              : 0;
        RefreshMessageTip(shown, false);
    });
    return tip ? 1 : 0;  // none: the request stays queued
}

void CPTMsgPopupWndTransfer::GetTipZOrder(CAutoCloseTooltipWithXWnd* tip, HWND& insertAfter, UINT& flags) {
    insertAfter = nullptr;
    if (!tip) return;
    HWND parent = tip->m_hParent;
    bool hidden = !parent || ::IsIconic(parent) || !::IsWindowVisible(parent);
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!hidden && tip->m_nKind == 1 && chat && !chat->IsWindowMostlyVisible(parent, nullptr, 0.6)) hidden = true;
    flags = hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
    wchar_t className[64] = {};
    if (parent) ::GetClassNameW(parent, className, 64);
    if (wcscmp(className, L"QPSettingWndClass") != 0 && GetMainFrameController()) {
        if (HWND search = QuickSearchWindow()) insertAfter = search;
    }
}

void CPTMsgPopupWndTransfer::OnTipTextShown(const Text& text) {
    if (!text.IsEmpty()) AnnounceText(text.GetString());
}

void CPTMsgPopupWndTransfer::OnTipWindowClosed(CAutoCloseTooltipWithXWnd* tip) {
    if (!tip) return;
    minutes_.erase(tip);
    contactMarks_.erase(tip);
    if (tip->m_nKind == 1) {
        const Text tipId = tip->GetTipId();
        SendRecords<NotifyCode::SenderNoticeClosed>(tipId, *tip);
    }
}

void CPTMsgPopupWndTransfer::ClearLists() {
    minutes_.clear();
    contactMarks_.clear();
}

unsigned CPTMsgPopupWndTransfer::MinutesOf(CAutoCloseTooltipWithXWnd* tip) const {
    auto it = minutes_.find(tip);
    return it == minutes_.end() ? 0 : it->second;
}

int CPTMsgPopupWndTransfer::ContactMarkOf(CAutoCloseTooltipWithXWnd* tip) const {
    auto it = contactMarks_.find(tip);
    return it == contactMarks_.end() ? 0 : it->second;
}
