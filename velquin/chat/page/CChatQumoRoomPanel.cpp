#include "chat/page/CChatQumoRoomPanel.h"

#include <new>

#include "Cmm/CmmTime.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/list/CSharedMessageMenu.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatTextFormat.h"
#include "contacts/BuddyActionStates.h"
#include "controls/ButtonImages.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "list/CListUIEx.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int32_t kRoomViewId = 10019;
constexpr int kRoomLayout = 434;
constexpr int kMeetText = 20102;
constexpr int kCallText = 20103;
constexpr int kInMeetingText = 6510;
// A meeting type whose running meeting takes no room.
constexpr int kMeetingTypeWithoutRooms = 16;
const NotifyCode kRoomNotifications[] = {
    NotifyCode::BuddyDetailsChanged, NotifyCode::MeetingStateChanged, NotifyCode::MeetingOptionChanged};

}  // namespace

CChatQumoRoomPanel::CChatQumoRoomPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kRoomViewId), paintManager(manager), builderCallback(callback) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kRoomLayout, L"xml", callback, manager, this);
    builder.reset(new (std::nothrow) CAddMessageHandler(manager, callback, this));
    if (paintManager) paintManager->AddMessageFilter(this);
    RegisterNotifications();
}

CChatQumoRoomPanel::~CChatQumoRoomPanel() {
    NotifyDestroy();
    CNotificationCenter::GetInstance().Unsubscribe(this);
    HookControls(false);
    if (paintManager) {
        paintManager->RemoveMessageFilter(this);
        paintManager->KillTimer(this);
    }
    ReleaseSharedMenu();
    builder.reset();
}

void CChatQumoRoomPanel::RegisterNotifications() {
    for (NotifyCode code : kRoomNotifications) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatQumoRoomPanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
    TakeSharedMenu();
}

void CChatQumoRoomPanel::Detach() { Bind(nullptr, nullptr, nullptr); }

CSafeDrawMenu* CChatQumoRoomPanel::GetSharedRoomMenu() { return CSharedMessageMenu::Get(); }

int CChatQumoRoomPanel::GetSharedRoomMenuUsers() { return CSharedMessageMenu::Users(); }

// The module's one message menu, shared with the conversation panels.
void CChatQumoRoomPanel::TakeSharedMenu() {
    HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
    if (tookSharedMenu || !window || !CSharedMessageMenu::Take(window)) return;
    tookSharedMenu = true;
    // A list attached before the menu existed gets it now.
    if (helperAttached) AttachListHelper();
}

void CChatQumoRoomPanel::ReleaseSharedMenu() {
    if (!tookSharedMenu) return;
    tookSharedMenu = false;
    CSharedMessageMenu::Release(&listHelper);
}

void CChatQumoRoomPanel::HookControls(bool hook) {
    if (hook == hooked) return;
    hooked = hook;
    auto buttons = DuiLib::MakeDelegate(this, &CChatQumoRoomPanel::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {meetButton, callButton}) {
        if (!button) continue;
        if (hook) button->OnNotify += buttons;
        else button->OnNotify -= buttons;
    }
    if (!list) return;
    auto notify = DuiLib::MakeDelegate(this, &CChatQumoRoomPanel::OnListNotify);
    auto input = DuiLib::MakeDelegate(this, &CChatQumoRoomPanel::OnListEvent);
    DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
    if (hook) {
        list->OnNotify += notify;
        list->OnEvent += input;
        if (bar) bar->OnNotify += notify;
    } else {
        list->OnNotify -= notify;
        list->OnEvent -= input;
        if (bar) bar->OnNotify -= notify;
    }
}

void CChatQumoRoomPanel::AttachControls() {
    HookControls(false);
    list = dynamic_cast<CListUIEx*>(FindSubControl(L"chat_qumo_room_list"));
    meetButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_meet"));
    callButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_call"));
    if (meetButton) meetButton->SetText(LoadResString(kMeetText));
    if (callButton) callButton->SetText(LoadResString(kCallText));
    // The page hears the list before the helper does.
    HookControls(true);
    if (!sessionId.IsEmpty()) AttachListHelper();
}

void CChatQumoRoomPanel::SetRoomSessionId(const Text& id) {
    sessionId = id;
    AttachListHelper();
}

void CChatQumoRoomPanel::AttachListHelper() {
    if (!list) return;
    // Only a page that took the shared menu may hand it on: the last taker
    // destroys it.
    listHelper.SetPaintManager(paintManager);
    listHelper.Attach(list, sessionId, tookSharedMenu ? CSharedMessageMenu::Get() : nullptr);
    listHelper.SetMenuSink(this);
    listHelper.SetLinkActionSink(this);
    listHelper.SetAddMessageHandler(builder.get());
    listHelper.SetListKind(kListHelperConversation);
    helperAttached = true;
}

void CChatQumoRoomPanel::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::MeetingStateChanged) OnMeetingStatusChanged();
    else if (code == NotifyCode::BuddyDetailsChanged || code == NotifyCode::MeetingOptionChanged) UpdateActionButtons();
}

void CChatQumoRoomPanel::UpdateActionButtons() {
    bool first = false, enabled = false;
    if (GetBuddyMeetActionState(first, enabled, sessionId))
        UpdateMeetButton(first, enabled, GetMeetingStartOption(sessionId) != 0);
    bool visible = false;
    if (callButton && GetBuddyPhoneActionState(visible, enabled, sessionId)) {
        callButton->SetVisible(visible);
        callButton->SetEnabled(enabled);
    }
}

void CChatQumoRoomPanel::OnMeetingStatusChanged() {
    auto* control = dynamic_cast<IHostMeetingControl*>(GetHostAppAPIFromUI());
    if (!meetButton || !control) return;
    const bool video = GetMeetingStartOption(sessionId) != 0;
    switch (control->GetMeetingStatus()) {
    case 0:
        UpdateMeetButton(true, true, video);
        meetButton->SetText(LoadResString(kMeetText));
        break;
    case 1:
        UpdateMeetButton(true, false, video);
        meetButton->SetText(LoadResString(kMeetText));
        break;
    case 2:
        UpdateMeetButton(true, control->GetMeetingType() != kMeetingTypeWithoutRooms, video);
        meetButton->SetText(LoadResString(kInMeetingText));
        break;
    default:
        meetButton->SetText(L"");
        break;
    }
}

void CChatQumoRoomPanel::UpdateMeetButton(bool visible, bool enabled, bool withVideo) {
    if (!meetButton) return;
    meetButton->SetVisible(visible);
    meetButton->SetEnabled(enabled);
    const Text format(L"res='%s' restype='QPIMGRES' dest='15,10,27,22' highcontrast_coloradaptive='true'");
    const wchar_t* shown = withVideo ? L"ICON_MEET_LIGHT.SVG" : L"ICON_MEET_WITHOUT_VIDEO_LIGHT.SVG";
    SetButtonForeImageSet(format, meetButton, shown, shown, shown,
                          withVideo ? L"ICON_MEET_SELECTED_DISABLED.SVG"
                                    : L"ICON_MEET_WITHOUT_VIDEO_SELECTED_DISABLED.SVG");
}

bool CChatQumoRoomPanel::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || !paintManager) return true;
    if (msg->pSender == meetButton && meetButton) {
        // The room's details first, so the meeting reaches the room as it is now.
        if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI())
            messenger->FetchBuddyData(sessionId, 0);
        if (IMeetingControlUIManager* meeting = GetMeetingControlUIManager())
            meeting->MeetWithSession(sessionId, 1, GetMeetingStartOption(sessionId));
    } else if (msg->pSender == callButton && callButton) {
        // The phone manager dials the number it knows for the room; none, no call.
        if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CallContact(sessionId);
    }
    return true;
}

void CChatQumoRoomPanel::ScrollToEndLater() {
    scrollToEndPending = 1;
    scrollToEndRange = -1;
    if (list) list->NeedUpdate();
}

bool CChatQumoRoomPanel::IsListAtBottom() const {
    if (!list) return true;
    return list->GetScrollPos().cy == list->GetScrollRange().cy;
}

bool CChatQumoRoomPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !list) return true;
    if (msg->sType == L"listupdated" && msg->pSender == list && scrollToEndPending) {
        list->EndDown();
        list->NeedUpdate();
        list->EndDown();
        // Rows that measure themselves during a pass lengthen the list after
        // it went to its end: the end is followed until a pass leaves the
        // length as it was.
        const int range = list->GetScrollRange().cy;
        scrollToEndPending = range != scrollToEndRange ? 1 : 0;
        scrollToEndRange = scrollToEndPending ? range : -1;
    } else if (msg->sType == L"ExtendedListScrollWheel" && msg->wParam == SB_LINEUP &&
               list->GetScrollPos().cy == 0) {
        // The wheel turned towards the top at the top uses the link row
        // there, as a click on its label does.
        auto* link = dynamic_cast<CLinkActionItem*>(list->GetItemAt(0));
        if (link && link->m_linkKind == CLinkActionItem::kLoadMore) link->ClickLink();
    } else if (msg->sType == L"itemselect" && msg->pSender == list) {
        OnSelectionChanged(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    }
    return true;
}

void CChatQumoRoomPanel::OnSelectionChanged(int selected, int previous) {
    if (auto* old = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(list->GetItemAt(previous)))
        old->SetSelectedLook(false);
    DuiLib::CControlUI* row = list->GetItemAt(selected);
    if (!row) return;
    if (!dynamic_cast<CLinkActionItem*>(row)) row->SetFocus();
    if (auto* item = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row)) item->SetSelectedLook(true);
}

bool CChatQumoRoomPanel::OnListEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !list || event->Type != DuiLib::UIEVENT_KEYDOWN || ::GetKeyState(VK_CONTROL) >= 0) return true;
    const UINT key = DuiLib::EventKey(*event);
    if (key == 0x41) {
        list->SelectAllItems();
        return false;
    }
    if (key == 0x43) {
        // The text of what is selected now, built afresh for the clipboard.
        list->CopySelectedContent();
        return false;
    }
    return true;
}

LRESULT CChatQumoRoomPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message != WM_KEYDOWN || (wParam != VK_UP && wParam != VK_DOWN) || !list || !IsVisible()) return 0;
    if (listHelper.QueryOwnerState() || listHelper.IsLinkActionItemFocused()) {
        listHelper.HandleListKey(static_cast<UINT>(wParam));
        handled = true;
    }
    return 0;
}

void CChatQumoRoomPanel::OnLinkActionClicked(CLinkActionItem* item) {
    BOOL handled = FALSE;
    if (CPTUIEventHandlerBase* owner = GetEventHandler())
        owner->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(static_cast<DuiLib::CControlUI*>(item)), &handled);
}

int CChatQumoRoomPanel::RemoveMessageRow(const Text& messageId) {
    if (!builder || !list) return 0;
    ChatMessageItem record;
    record.sessionId = sessionId;
    return builder->RemoveMessage(list, messageId, record) ? 1 : 0;
}

int CChatQumoRoomPanel::ClearRows() {
    if (builder && list) builder->Clear(list);
    yesterdayDivider = nullptr;
    todayDivider = nullptr;
    return 1;
}

IMessageContextMenuSink* CChatQumoRoomPanel::GetMessageContextMenuSink() {
    return static_cast<IMessageContextMenuSink*>(static_cast<IVoiceMessageItemSink*>(&listHelper));
}

CChatQumoRoomPanel::Text CChatQumoRoomPanel::DividerText(int64_t seconds, bool& today, bool& yesterday) const {
    int isToday = 0, isYesterday = 0;
    Text text;
    FormatRelativeDate(text, Cmm::CTime(seconds), &isToday, &isYesterday);
    today = isToday != 0;
    yesterday = isYesterday != 0;
    return text;
}

bool CChatQumoRoomPanel::InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* target) {
    if (!builder || !list || target != list) return false;
    bool today = false, yesterday = false;
    ChatMessageItem divider;
    divider.sessionId = sessionId;
    divider.isSystemLine = 1;
    divider.systemKind = 4;  // a divider asks for no divider of its own
    divider.body = DividerText(localMidnight, today, yesterday);
    divider.serverTime = localMidnight;
    divider.serverTimeMs = localMidnight * 1000;
    divider.sortTimeMs = divider.serverTimeMs;
    // Today's divider is the newest: the one labelled today so far may now
    // be yesterday's.
    if (today) RefreshDateDividers();
    CMessageItemBase* row = builder->AddMessage(divider, list, true);
    // Only a row really placed moves the message below it down.
    if (!row) return false;
    if (today) todayDivider = row;
    else if (yesterday) yesterdayDivider = row;
    return true;
}

void CChatQumoRoomPanel::OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI* from) {
    if (!row || from != list) return;
    if (row == yesterdayDivider) yesterdayDivider = nullptr;
    if (row == todayDivider) todayDivider = nullptr;
}

void CChatQumoRoomPanel::RefreshDateDividers() {
    CMessageItemBase* rows[] = {yesterdayDivider, todayDivider};
    yesterdayDivider = nullptr;
    todayDivider = nullptr;
    for (CMessageItemBase* row : rows) {
        if (!row || !list || list->GetItemIndex(row) < 0) continue;
        bool today = false, yesterday = false;
        row->SetText(DividerText(row->GetTimes().first, today, yesterday).c_str());
        row->NeedUpdate();
        if (today) todayDivider = row;
        else if (yesterday) yesterdayDivider = row;
    }
}
