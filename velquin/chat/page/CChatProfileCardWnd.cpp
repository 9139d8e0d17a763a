// The profile card's life: target, show and hide timers, the window, the
// owner's mask, pointer tracking and notifications.
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/ChatPayloads.h"

#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "contacts/ContactInfoEventHandler.h"
#include "container/CHVWndContainer.h"
#include "controls/CMaskControl.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CKVHLayoutUI.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const NotifyCode kSubscribed[] = {
    NotifyCode::BuddyChanged, NotifyCode::BuddyDetailsChanged, NotifyCode::BuddyDetailsAnswer,
    NotifyCode::AccountInfoChanged, NotifyCode::MyAvatarChanged, NotifyCode::MyPresenceChanged,
    NotifyCode::SessionTextEvent, NotifyCode::MeetingStateChanged, NotifyCode::MeetingWindowsClosed,
    NotifyCode::StarredSessionsChanged, NotifyCode::BuddiesChangedSet, NotifyCode::MainWindowHidden,
    NotifyCode::MainWindowShown, NotifyCode::SipPluginViewAttached, NotifyCode::MeetingOptionChanged};

bool IsWindowAlive(HWND window) { return window && ::IsWindow(window); }

// The card's bubble has no arrow: its middle slice is plain edge, so the
// slice drawn towards the anchor looks like the rest.
const RECT kSkinBorder = {20, 15, 20, 15};
const RECT kSkinPlainSlice = {125, 0, 150, 48};

// The card's window: a tool window that takes no activation unless asked.
constexpr DWORD kCardStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kCardExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

}  // namespace

CChatProfileCardWnd::CChatProfileCardWnd()
    : CPopupWindow(L"popup_without_arrow.png", kSkinBorder, kSkinPlainSlice, kLayout) {
    RegisterNotifications();
}

CChatProfileCardWnd::~CChatProfileCardWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (IsWindowAlive(GetHWND())) UnmarkInvisibleLayeredWindow(GetHWND());
    KillTimerOf(showTimer_);
    KillTimerOf(hideTimer_);
    KillTimerOf(pollTimer_);
    KillTimerOf(refreshTimer_);
    // The destroy below must not tell an owner that may be gone already.
    ownerMasked_ = false;
    clickMode = 0;
}

void CChatProfileCardWnd::RegisterNotifications() {
    for (NotifyCode code : kSubscribed) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatProfileCardWnd::SetTarget(HWND owner, const RECT& anchorRect, const Text& buddyId) {
    owner_ = owner;
    anchor = anchorRect;
    contactId = buddyId;
    isMyself_ = false;
    directoryContact_ = false;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!messenger) return;
    if (!service->FindBuddyOnly(buddyId)) {
        directoryContact_ = FindDirectoryContact(buddyId) != nullptr;
        return;
    }
    Text me;
    service->GetMyJid(me);
    isMyself_ = !me.IsEmpty() && me.CompareNoCase(buddyId.GetString()) == 0;
}

void CChatProfileCardWnd::DelayShow() { SetTimerOn(showTimer_, kShowDelayMs, this); }

void CChatProfileCardWnd::CancelDelayedShow() { KillTimerOf(showTimer_); }

void CChatProfileCardWnd::DelayHide() {
    KillTimerOf(hideTimer_);
    if (!clickMode) SetTimerOn(hideTimer_, kHideDelayMs, this);
}

void CChatProfileCardWnd::CancelDelayedHide() { KillTimerOf(hideTimer_); }

void CChatProfileCardWnd::Close() {
    if (IsWindowAlive(GetHWND())) PostMessage(WM_CLOSE);
    if (!clickMode) return;
    TellOwner(false);
    clickMode = 0;
}

void CChatProfileCardWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == showTimer_) {
        KillTimerOf(showTimer_);
        ShowCard();
    } else if (timerId == hideTimer_) {
        KillTimerOf(hideTimer_);
        Close();
    } else if (timerId == pollTimer_) {
        POINT cursor = {};
        RECT rect = {};
        if (pointerInside_ && ::GetCursorPos(&cursor) && GetWindowRect(&rect) && !::PtInRect(&rect, cursor))
            DelayHide();
    } else if (timerId == refreshTimer_) {
        KillTimerOf(refreshTimer_);
        RefreshContent();
        Reposition();
    }
}

// ---- showing ----------------------------------------------------------------------------

void CChatProfileCardWnd::ShowCard() {
    CChatSessionService* service = GetChatSessionService();
    // A person gone while the timer ran gives no card (and no mask); a card
    // still up for the person before goes too, as it no longer shows whom
    // it was asked for.
    DirectoryContactRecord found;
    const bool known = directoryContact_ ? FillDirectoryContactRecord(found, contactId) != 0
                                         : service && service->GetBuddyByJid(contactId) != nullptr;
    if (!service || contactId.IsEmpty() || !known) {
        Close();
        return;
    }
    const bool room = RoomTest();
    if (!room)
        if (IHostMessenger* messenger = service->GetMessenger()) messenger->FetchBuddyData(contactId, 1);
    SubscribePresence(room);
    HWND owner = owner_;
    if (!IsWindowAlive(owner)) owner = GetMainFrameHwnd();
    if (!IsWindowAlive(owner)) owner = nullptr;
    DestroyWindowQuietly();
    const DWORD exStyle = (clickMode || storedValue) ? kCardExStyle : (kCardExStyle | WS_EX_NOACTIVATE);
    if (!CWindowWnd::Create(owner, L"QumoPTUIProfileCardShadowWnd", kCardStyle, exStyle, 0, 0, 0, 0)) return;
    // Placed beside the anchor first, hidden, then filled and placed again
    // with the size the content asks for.
    ShowAt(anchor, 0, 0.5f, 0, true);
    ShowWindowCmd(SW_HIDE);
    UpdateContent();
    RefreshContent();
    Reposition();
    ForceForegroundWindow(GetHWND(), false);
    if (clickMode) TellOwner(true);
    if (!room) RequestDetails();
    ShowWindowCmd((GetExStyle() & WS_EX_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
}

void CChatProfileCardWnd::SubscribePresence(bool room) {
    subscription_.clear();
    if (room || presenceKnown_.count(contactId)) return;
    subscription_.push_back(contactId);
    SendRecord<NotifyCode::SubscribePresence>(subscription_, 1);
}

// The messenger names the request; only the details answer (132) carrying
// that name is taken, so an answer meant for an earlier show, another card or
// the info panel changes nothing here.
void CChatProfileCardWnd::RequestDetails() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    detailRequestId_ = Text();
    if (!messenger || contactId.IsEmpty()) return;
    messenger->RequestBuddyDetails(contactId, detailRequestId_);
}

void CChatProfileCardWnd::OnDetailsAnswer(const FileShareRecord& answer) {
    if (answer.kind != 0 || detailRequestId_.IsEmpty() || answer.texts[0].CompareNoCase(detailRequestId_) != 0 ||
        answer.texts[1].CompareNoCase(contactId.GetString()) != 0)
        return;
    KillTimerOf(refreshTimer_);
    RefreshContent(&answer);
    RefreshName();
    Reposition();
}

// The picture the messenger fetched: only a path it now has replaces the
// avatar's picture. Nothing is fetched again here, so a host that answers
// every fetch with this notification cannot start a loop.
void CChatProfileCardWnd::ShowFetchedPicture() {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    if (!avatar_ || !buddy) return;
    const Text picture = buddy->GetProfilePicturePath();
    if (!picture.IsEmpty()) avatar_->SetImagePath(picture);
}

void CChatProfileCardWnd::DestroyWindowQuietly() {
    if (!IsWindowAlive(GetHWND())) return;
    reshowing_ = true;
    ::DestroyWindow(GetHWND());
    reshowing_ = false;
}

bool CChatProfileCardWnd::Reposition() { return IsWindowAlive(GetHWND()) && CPopupWindow::Reposition(); }

// A click card keeps the size the bubble needs but stands centred on its
// owner, so the window is moved once.
RECT CChatProfileCardWnd::ComputePlacement(RECT& window) {
    CPopupWindow::ComputePlacement(window);
    if (!clickMode) return window;
    RECT around = {};
    const HWND owner = IsWindowAlive(owner_) ? owner_ : GetMainFrameHwnd();
    if (!IsWindowAlive(owner) || !::GetWindowRect(owner, &around)) return window;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    window.left = around.left + (around.right - around.left - width) / 2;
    window.top = around.top + (around.bottom - around.top - height) / 2;
    window.right = window.left + width;
    window.bottom = window.top + height;
    return window;
}

void CChatProfileCardWnd::TellOwner(bool shown) {
    if (ownerMasked_ == shown) return;
    ownerMasked_ = shown;
    SetOwnerMaskHost(shown ? this : nullptr);
    if (shared) {
        CMainFrameWindow* frame = GetMainFrameWindow();
        if (frame && IsWindowAlive(frame->GetHWND())) frame->SetProfileMaskVisible(shown);
        return;
    }
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (CChatDockoutWindow* window = chat ? chat->FindSessionWindow(keyText) : nullptr) window->ShowProfileCardMask(shown);
}

// The owner's mask asks the card to close (Escape over the greyed owner).
void CChatProfileCardWnd::SetOwnerMaskHost(IFakePopupViewHost* host) {
    CMaskControl* mask = nullptr;
    if (shared) {
        CMainFrameWindow* frame = GetMainFrameWindow();
        DuiLib::CPaintManagerUI* manager = frame && IsWindowAlive(frame->GetHWND()) ? frame->GetPaintManager() : nullptr;
        if (manager) mask = dynamic_cast<CMaskControl*>(manager->FindControl(L"profile_card_mask_view"));
    } else if (CChatUIManager* chat = GetChatUIManagerImpl()) {
        if (CChatDockoutWindow* window = chat->FindSessionWindow(keyText)) mask = window->GetProfileCardMask();
    }
    if (mask && (host || mask->GetHost() == this)) mask->SetHost(host);
}

// ---- window messages --------------------------------------------------------------------

LRESULT CChatProfileCardWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: return HTCLIENT;
    case WM_MOUSEACTIVATE:
        if (!clickMode && !storedValue) return MA_NOACTIVATE;
        break;
    case WM_MOUSEMOVE:
        if (!pointerInside_) OnPointerEntered();
        break;
    case kPointerEnteredMessage: OnPointerEntered(); return 0;
    case WM_MOUSELEAVE: OnPointerLeft(); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && !clickMode) Close();
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_DESTROY:
        pointerInside_ = false;
        KillTimerOf(pollTimer_);
        if (!reshowing_) Close();
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

void CChatProfileCardWnd::OnFinalMessage(HWND window) {
    CPopupWindow::OnFinalMessage(window);
    detailArea_ = nameRow_ = topPlaceholder_ = externalIcon_ = appIcon_ = styleRow_ = topPanel_ = nullptr;
    avatar_ = nullptr;
    name_ = personalNote_ = nullptr;
    presence_ = nullptr;
    favourite_ = nullptr;
    chatButton_ = smsButton_ = meetButton_ = callButton_ = addContactButton_ = closeButton_ = nullptr;
    bottomPanel_ = nullptr;
    rowCount_ = 0;
}

void CChatProfileCardWnd::OnPointerEntered() {
    pointerInside_ = true;
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, GetHWND(), 0};
    ::TrackMouseEvent(&track);
    if (name_) CHVWndContainer::GetInstance().CancelHideHoverProfileCard();
}

void CChatProfileCardWnd::OnPointerLeft() {
    pointerInside_ = false;
    CHVWndContainer::GetInstance().DelayHideHoverProfileCard();
}

bool CChatProfileCardWnd::OnKeyDown(UINT key) {
    if (key == VK_ESCAPE) {
        Close();
        return true;
    }
    if (key == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        // Copying may be forbidden for chat content: the key is then swallowed.
        IPTUIChatDataManager* data = GetChatSubManager3();
        if (data && !data->IsMessengerFeatureE()) return true;
        return CopySelection();
    }
    return false;
}

bool CChatProfileCardWnd::CopySelection() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    auto* edit = manager ? dynamic_cast<DuiLib::CRichEditUI*>(manager->GetFocus()) : nullptr;
    if (!edit) return false;
    const DuiLib::CDuiString selected = edit->GetSelText();
    if (selected.IsEmpty()) return false;
    // The helper fills and closes a clipboard its caller has opened.
    return ::OpenClipboard(GetHWND()) && CopyTextToClipboard(Text(selected.GetData()));
}

// ---- notifications ----------------------------------------------------------------------

void CChatProfileCardWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    const bool live = IsWindowAlive(GetHWND());
    switch (code) {
    case NotifyCode::AccountInfoChanged:
        if (!live) break;
        SetTimerOn(refreshTimer_, kRefreshMs, this);
        if (!RoomTest()) RequestDetails();
        break;
    case NotifyCode::MyAvatarChanged:
        if (live) RefreshAvatar();
        break;
    case NotifyCode::MeetingWindowsClosed:
    case NotifyCode::MeetingStateChanged:
    case NotifyCode::MeetingOptionChanged:
        if (live) RefreshMeetButton();
        break;
    case NotifyCode::MainWindowHidden:
        if (live && shared) ShowWindowCmd(SW_HIDE);
        break;
    case NotifyCode::MainWindowShown:
        if (live && shared) ShowWindowCmd(SW_SHOW);
        break;
    case NotifyCode::MyPresenceChanged:
        if (live) RefreshPresence();
        break;
    case NotifyCode::BuddyDetailsChanged: {
        const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value);
        const Text* id = record ? &record->first : nullptr;
        if (live && id && id->CompareNoCase(contactId.GetString()) == 0) SetTimerOn(refreshTimer_, kRefreshMs, this);
        break;
    }
    case NotifyCode::BuddyChanged: {
        const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value);
        if (!live || !id) break;
        if (id->CompareNoCase(contactId.GetString()) == 0) RefreshPresence();
        else presenceKnown_.insert(*id);
        break;
    }
    case NotifyCode::BuddiesChangedSet: {
        const auto* ids = ReadRecord<NotifyCode::BuddiesChangedSet>(data, value);
        if (!live || !ids) break;
        for (const Text& id : *ids)
            if (id.CompareNoCase(contactId.GetString()) == 0) {
                SetTimerOn(refreshTimer_, kRefreshMs, this);
                break;
            }
        break;
    }
    case NotifyCode::SessionTextEvent: {
        const Text* id = ReadRecord<NotifyCode::SessionTextEvent>(data, value);
        if (live && value == 0 && id && id->CompareNoCase(contactId.GetString()) == 0) ShowFetchedPicture();
        break;
    }
    case NotifyCode::StarredSessionsChanged:
        if (live) RefreshFavourite();
        break;
    case NotifyCode::BuddyDetailsAnswer:
        // The details answer: result, request id, buddy id, ..., phone, ..., e-mail.
        if (const auto* answer = live ? ReadRecord<NotifyCode::BuddyDetailsAnswer>(data, value) : nullptr) OnDetailsAnswer(*answer);
        break;
    default: break;  // 233: nothing the card shows depends on it
    }
}
