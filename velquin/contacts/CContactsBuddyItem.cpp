// The directory's contact row: building, the controller's setters and the
// row's events. Its looks and widths are in CContactsBuddyItemLook.cpp.
#include "contacts/CContactsBuddyItem.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "contacts/CContactsDirectoryDataSource.h"
#include "contacts/CContactsDirectoryEventHandler.h"
#include "contacts/ContactsRowLayout.h"
#include "contacts/ContactsRowLook.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

bool IsMouseEvent(int type) { return type > DuiLib::UIEVENT__MOUSEBEGIN && type < DuiLib::UIEVENT__MOUSEEND; }

}  // namespace

CContactsBuddyItem::CContactsBuddyItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler,
                                       CContactsDirectoryDataSource* dataSource)
    : CContactsItemBase(kContactsItemBuddy), handler_(handler), dataSource_(dataSource) {
    SetFixedHeight(kHeight);
    BuildLayout(manager);
}

CContactsBuddyItem::~CContactsBuddyItem() = default;

void CContactsBuddyItem::BuildLayout(DuiLib::CPaintManagerUI* manager) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, this, manager, this);
    FindControls();
    if (avatar_) avatar_->m_nFaceInset = kContactsAvatarFaceInset;
}

DuiLib::CControlUI* CContactsBuddyItem::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

void CContactsBuddyItem::FindControls() {
    FindRowControl(this, avatar_, L"avatar");
    FindRowControl(this, nameColumn_, L"vl_ns_container");
    FindRowControl(this, nameLine_, L"hor_name_container");
    FindRowControl(this, name_, L"lb_name");
    FindRowControl(this, external_, L"icon_external");
    FindRowControl(this, signature_, L"lb_signature");
    FindRowControl(this, bell_, L"lb_available_alert_bell");
    FindRowControl(this, inner_, L"hor_container");
}

void CContactsBuddyItem::DoInit() {
    CContactsItemBase::DoInit();
    // Back in a list after the pool: the controls are looked up and hooked
    // again.
    FindControls();
    HookControls();
}

void CContactsBuddyItem::HookControls() {
    if (hooked_) return;
    hooked_ = true;
    for (DuiLib::CLabelUI* label : {name_, signature_})
        if (label) label->OnSize += DuiLib::MakeDelegate(this, &CContactsBuddyItem::OnLabelSize);
}

CContactsBuddyItem::Text CContactsBuddyItem::GetKey() const {
    Text key = groupId_;
    key += L"_";
    key += id_;
    return key;
}

// ---- text -----------------------------------------------------------------------------------

void CContactsBuddyItem::SetText(const Text& name) {
    if (name_) {
        name_->SetText(name.c_str());
        ApplyEllipsisTooltip(name_);
    }
    if (avatar_) avatar_->SetDisplayName(name);
    Relayout();
}

CContactsBuddyItem::Text CContactsBuddyItem::GetText() { return name_ ? Text(name_->GetText().GetData()) : Text(); }

void CContactsBuddyItem::SetSecondText(const Text& signature) {
    if (signature_) {
        signature_->SetText(signature.c_str());
        signature_->SetVisible(!signature.IsEmpty());
        ApplyEllipsisTooltip(signature_);
    }
    Relayout();
}

CContactsBuddyItem::Text CContactsBuddyItem::GetSecondText() {
    return signature_ ? Text(signature_->GetText().GetData()) : Text();
}

bool CContactsBuddyItem::OnLabelSize(void* param) {
    ApplyEllipsisTooltip(static_cast<DuiLib::CLabelUI*>(param));
    return true;
}

void CContactsBuddyItem::SetAvatarImage(const Text& path, bool isContact) {
    if (!avatar_) return;
    const bool hidden = requestMode_ == kSentRequest || (requestMode_ == kReceivedRequest && !isContact);
    avatar_->SetImagePath(hidden ? Text() : path);
}

void CContactsBuddyItem::SetAvatarText(const Text& text) {
    if (avatar_) avatar_->SetText(text.c_str());
}

void CContactsBuddyItem::SetExternalVisible(bool visible) {
    if (external_) external_->SetVisible(visible);
    Relayout();
}

// ---- presence and request ---------------------------------------------------------------------

void CContactsBuddyItem::SetPresence(int state, bool isContact) {
    if (!avatar_) return;
    if (requestMode_ == kSentRequest || (requestMode_ == kReceivedRequest && !isContact)) {
        presence_ = -1;
        ApplyPresenceBadge();
        return;
    }
    presence_ = state;
    ApplyPresenceBadge();
    if (state == 8) {
        statusRed_ = true;
        ApplyStatusLook();
    } else if (status_) {
        statusRed_ = false;
        status_->SetVisible(false);
    }
    Relayout();
}

void CContactsBuddyItem::ApplyPresenceBadge() {
    if (!avatar_) return;
    // A received request never shows the selected badge.
    const bool selected = selectedLook_ && requestMode_ != kReceivedRequest;
    avatar_->SetPresence(presence_, selected, false, false);
}

DuiLib::CLabelUI* CContactsBuddyItem::EnsureStatusLabel() {
    if (status_ || !nameLine_ || !name_) return status_;
    status_ = new DuiLib::CLabelUI();
    status_->SetAttribute(L"align", L"left");
    status_->SetAttribute(L"singleline", L"true");
    status_->SetAutoCalcWidth(true);
    status_->SetPadding({2, 0, 4, 0});
    status_->SetVisible(false);
    nameLine_->AddAt(status_, nameLine_->GetItemIndex(name_) + 1);
    return status_;
}

void CContactsBuddyItem::ShowSentRequestStatus() {
    if (!EnsureStatusLabel()) return;
    statusRed_ = false;
    status_->SetText(LoadResString(20115).c_str());
    status_->SetTextColor(0xFF232333);
    status_->SetVisible(true);
}

void CContactsBuddyItem::SetRequestMode(int mode) {
    requestMode_ = mode;
    if (mode != kOrdinary) {
        BuildRequestBar();
        SizeRequestBar();
    } else if (requestBar_) {
        requestBar_->SetVisible(false);
    }
    if (mode == kSentRequest) ShowSentRequestStatus();
    Relayout();
}

void CContactsBuddyItem::BuildRequestBar() {
    if (requestBar_ || !inner_ || !GetManager()) return;
    static DuiLib::CDialogBuilder layout;
    const int before = inner_->GetCount();
    BuildRowLayout(layout, kRequestBarLayout, this, GetManager(), inner_);
    if (inner_->GetCount() == before) return;
    requestBar_ = inner_->GetItemAt(inner_->GetCount() - 1);
    requestBar_->SetVisible(false);
    FindRowControl(requestBar_, accept_, L"btn_accept");
    FindRowControl(requestBar_, ignore_, L"btn_ignore");
    if (accept_) accept_->SetText(LoadResString(20117).c_str());
    if (ignore_) ignore_->SetText(LoadResString(20118).c_str());
    for (DuiLib::CButtonUI* button : {accept_, ignore_})
        if (button) button->OnNotify += DuiLib::MakeDelegate(this, &CContactsBuddyItem::OnControlNotify);
}

void CContactsBuddyItem::SizeRequestBar() {
    if (!requestBar_) return;
    int width = 4;
    if (requestMode_ == kReceivedRequest)
        for (DuiLib::CButtonUI* button : {accept_, ignore_}) {
            if (!button) continue;
            const RECT padding = button->GetPadding();
            width += button->GetFixedWidth() + padding.left + padding.right;
        }
    requestBar_->SetFixedWidth(width);
    requestBar_->SetVisible(true);
}

void CContactsBuddyItem::ShowRequestBar(bool show) {
    if (requestMode_ == kOrdinary) return;
    BuildRequestBar();
    if (requestBar_) requestBar_->SetVisible(show);
    Relayout();
}

void CContactsBuddyItem::ShowRequestButtons(bool show) {
    if (!accept_ || !ignore_ || !name_) return;
    accept_->SetVisible(show);
    ignore_->SetVisible(show);
}

// ---- action buttons ---------------------------------------------------------------------------

DuiLib::CButtonUI* CContactsBuddyItem::MakeActionButton(int kind, int tooltip) {
    auto* button = new DuiLib::CButtonUI();
    button->SetFixedWidth(24);
    button->SetFixedHeight(24);
    button->SetVisible(false);
    button->SetAttribute(L"padding", L"0,9,4,0");
    button->OnNotify += DuiLib::MakeDelegate(this, &CContactsBuddyItem::OnControlNotify);
    if (tooltip) button->SetToolTip(LoadResString(tooltip).c_str());
    inner_->Add(button);
    SetContactActionButtonImages(selectedLook_, button, kind, meetWithVideo_);
    return button;
}

void CContactsBuddyItem::BuildActionButtons() {
    if (!inner_) return;
    meetWithVideo_ = WithVideo();
    if (!chat_) chat_ = MakeActionButton(contactsrow::kChatButton, 0);
    if (!meet_) meet_ = MakeActionButton(contactsrow::kMeetButton, meetWithVideo_ ? 6165 : 6166);
    if (!session_) session_ = MakeActionButton(contactsrow::kSessionButton, 72354);
    if (!phone_) phone_ = MakeActionButton(contactsrow::kPhoneButton, 10760);
    if (!more_) more_ = MakeActionButton(contactsrow::kMoreButton, 6010);
    UpdateChatTooltip();
}

bool CContactsBuddyItem::WithVideo() {
    const int index = ListIndex();
    return !dataSource_ || index < 0 || dataSource_->GetMeetWithVideo(index) != 0;
}

bool CContactsBuddyItem::MayShowActions() {
    return GetChatSessionService() && IsHot() && !CChatSessionService::IsBuddyType1(id_);
}

void CContactsBuddyItem::ShowActionButtons(bool show) {
    if (show && (!chat_ || !meet_ || !session_ || !phone_ || !more_)) BuildActionButtons();
    if (!GetChatSessionService()) return;
    const bool shown = show && MayShowActions();
    for (DuiLib::CButtonUI* button : {chat_, meet_, phone_, more_})
        if (button) button->SetVisible(shown);
    if (session_) SetSessionButton(show, session_->IsEnabled());
    Relayout();
}

void CContactsBuddyItem::SetButton(DuiLib::CButtonUI* button, bool visible, bool enabled) {
    if (!button || requestMode_ != kOrdinary) return;
    button->SetVisible(visible && MayShowActions());
    button->SetEnabled(enabled);
    Relayout();
}

void CContactsBuddyItem::SetChatButton(bool visible, bool enabled) {
    SetButton(chat_, visible, enabled);
    UpdateChatTooltip();
}

void CContactsBuddyItem::UpdateChatTooltip() {
    if (!chat_) return;
    IPTUIChatManager* chat = GetChatUIManager();
    const int mode = chat ? chat->GetChatAvailability() : 3;
    chat_->SetToolTip(LoadResString(mode == 2 ? 33253 : 20101).c_str());
}

void CContactsBuddyItem::SetMeetButton(bool visible, bool enabled, bool withVideo) {
    if (!meet_ || requestMode_ != kOrdinary) return;
    meetWithVideo_ = withVideo;
    const bool variant = selectedLook_ || (IsHot() && DuiLib::CHighContrastStateProvider::IsHighContrastOn());
    SetContactActionButtonImages(variant, meet_, contactsrow::kMeetButton, withVideo);
    meet_->SetToolTip(LoadResString(withVideo ? 6165 : 6166).c_str());
    SetButton(meet_, visible, enabled);
}

void CContactsBuddyItem::SetPhoneButton(bool visible, bool enabled) { SetButton(phone_, visible, enabled); }

void CContactsBuddyItem::SetSessionButton(bool visible, bool enabled) {
    if (!session_ || requestMode_ != kOrdinary) return;
    sessionFolded_ = false;
    if (chat_ && chat_->IsVisible()) {
        // The chat button offers the text message too.
        sessionFolded_ = true;
        session_->SetVisible(false);
        session_->SetEnabled(false);
        Relayout();
        return;
    }
    SetButton(session_, visible, enabled);
}

void CContactsBuddyItem::SetMoreButton(bool visible) { SetButton(more_, visible, more_ && more_->IsEnabled()); }

// ---- events -----------------------------------------------------------------------------------

bool CContactsBuddyItem::HitTest(POINT point) {
    RECT area = m_rcItem;
    if (inner_) {
        const RECT padding = inner_->GetPadding(true);
        area = {area.left + padding.left, area.top + padding.top, area.right - padding.right,
                area.bottom - padding.bottom};
    }
    return ::PtInRect(&area, point) != FALSE;
}

void CContactsBuddyItem::DoEvent(DuiLib::TEventUI& event) {
    if (IsMouseEvent(event.Type) && !handler_) return;
    const bool outside = !HitTest(event.ptMouse);
    if (outside && (event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_BUTTONUP ||
                    event.Type == DuiLib::UIEVENT_MOUSEENTER))
        return;
    // The handler may take the row out of its list (and back to the pool):
    // the row stops then.
    std::weak_ptr<int> alive = GetLifeToken();
    const int index = ListIndex();
    if (event.Type == DuiLib::UIEVENT_DBLCLICK && handler_) handler_->OnBuddyChat(index);
    else if (event.Type == DuiLib::UIEVENT_CONTEXTMENU && handler_)
        handler_->OnBuddyMenu(index, id_, 0, 1, sessionFolded_ ? 1 : 0);
    if (alive.expired() || !IsInList()) return;
    CContactsItemBase::DoEvent(event);
}

bool CContactsBuddyItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK || !handler_) return true;
    const int index = ListIndex();
    DuiLib::CControlUI* sender = msg->pSender;
    if (sender == chat_) handler_->OnBuddyChat(index);
    else if (sender == session_) handler_->OnBuddySession(index);
    else if (sender == meet_) handler_->OnBuddyMeet(index, WithVideo() ? 1 : 0);
    else if (sender == phone_) handler_->OnBuddyPhone(index);
    else if (sender == more_) handler_->OnBuddyMenu(index, id_, 0, 0, sessionFolded_ ? 1 : 0);
    else if (sender == accept_) handler_->OnRequestAccept(index);
    else if (sender == ignore_) handler_->OnRequestIgnore(index);
    return true;
}

bool CContactsBuddyItem::Select(bool select, bool triggerEvent) {
    const bool was = IsSelected();
    const bool result = CContactsItemBase::Select(select, triggerEvent);
    if (handler_ && was != IsSelected()) handler_->OnItemSelect(ListIndex(), IsSelected());
    return result;
}

void CContactsBuddyItem::HoverItem(bool hover) {
    const bool was = IsHot();
    CContactsItemBase::HoverItem(hover);
    if (handler_ && was != IsHot()) handler_->OnItemHover(ListIndex(), IsHot());
}

CContactsBuddyItem::Text CContactsBuddyItem::BuildAccText() {
    Text text = GetText();
    IHostMessenger* messenger = GetHostMessenger();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    IHostBuddy* buddy = messenger && presence ? messenger->FindBuddy(id_, 0, 0) : nullptr;
    Text state;
    if (buddy && presence->GetPresenceText(presence->GetBuddyPresence(buddy), state) && !state.IsEmpty()) {
        text += L",";
        text += LoadResString(33103);
        text += L" ";
        text += state;
    }
    if (external_ && external_->IsVisible()) {
        text += L",";
        text += LoadResString(20296);
    }
    const Text signature = GetSecondText();
    if (signature_ && signature_->IsVisible() && !signature.IsEmpty()) {
        text += L",";
        text += LoadResString(33102);
        text += L" ";
        text += signature;
    }
    return text;
}
