#include "search/CSearchContactsItem.h"

#include <cwchar>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "controls/AccessibilityNames.h"
#include "controls/ButtonImages.h"
#include "controls/CHighlightLabel.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "meetings/MeetingAccountRules.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchContactsItemEventHandler.h"
#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

constexpr int kChatKind = 0;
constexpr int kMeetKind = 2;
// The account option that tells how meetings with a contact start.
constexpr int kPhoneKind = 3;
constexpr int kMoreKind = 4;
constexpr int kNameTooltipWidth = 500;
constexpr int kChannelTooltipChars = 80;
constexpr DWORD kHighlight = 0xFFC2DBFA;
const wchar_t* const kHoverImage = L"res='list_item_hover_8.png' restype='QPIMGRES' corner='8,8,8,8'";
const wchar_t* const kSelectedImage = L"res='list_item_selected_8.png' restype='QPIMGRES' corner='8,8,8,8'";


void SetButton(DuiLib::CButtonUI* button, bool visible, bool enabled) {
    if (!button) return;
    button->SetVisible(visible);
    button->SetEnabled(enabled);
}

}  // namespace

CSearchContactsItem::CSearchContactsItem(DuiLib::CPaintManagerUI* manager, int kind,
                                         CSearchContactsItemEventHandler* handler)
    : kind_(kind), handler_(handler) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, this, manager, this);
    SetFixedHeight(kHeight);
    FindControls();
}

CSearchContactsItem::~CSearchContactsItem() { Hook(false); }

LPVOID CSearchContactsItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CSearchContactsItem") == 0) return this;
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CListContainerElementUI::GetInterface(pstrName);
}

DuiLib::CControlUI* CSearchContactsItem::CreateControl(LPCTSTR pstrClass) {
    if (!pstrClass) return nullptr;
    if (wcscmp(pstrClass, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    if (wcscmp(pstrClass, L"HighlightLabel") == 0) return new CHighlightLabel();
    return nullptr;
}

void CSearchContactsItem::FindControls() {
    FindRowControl(this, avatar_, L"avatar");
    FindRowControl(this, name_, L"lb_name");
    external_ = FindRowControlByName(this, L"icon_external");
    FindRowControl(this, detail_, L"lb_personal_note");
    bell_ = FindRowControlByName(this, L"lb_available_alert_bell");
    FindRowControl(this, chat_, L"btn_chat");
    FindRowControl(this, meet_, L"btn_video");
    FindRowControl(this, phone_, L"btn_phone");
    FindRowControl(this, more_, L"btn_more");
    background_ = FindRowControlByName(this, L"hor_container");
}

void CSearchContactsItem::Hook(bool on) {
    if (on == hooked_) return;
    hooked_ = on;
    for (DuiLib::CLabelUI* label : {static_cast<DuiLib::CLabelUI*>(name_), detail_}) {
        if (!label) continue;
        if (on) label->OnSize += DuiLib::MakeDelegate(this, &CSearchContactsItem::OnLabelSize);
        else label->OnSize -= DuiLib::MakeDelegate(this, &CSearchContactsItem::OnLabelSize);
    }
    for (DuiLib::CButtonUI* button : {chat_, meet_, phone_, more_}) {
        if (!button) continue;
        if (on) button->OnNotify += DuiLib::MakeDelegate(this, &CSearchContactsItem::OnButtonNotify);
        else button->OnNotify -= DuiLib::MakeDelegate(this, &CSearchContactsItem::OnButtonNotify);
    }
}

void CSearchContactsItem::DoInit() {
    CListContainerElementUI::DoInit();
    FindControls();
    Hook(true);
    SetFixedHeight(kHeight);
    const struct {
        DuiLib::CButtonUI* button;
        int name;
        int tip;
    } buttons[] = {{chat_, 6009, 20101}, {meet_, 6164, 6165}, {phone_, 10760, 10760}, {more_, 6010, 6010}};
    for (const auto& b : buttons) {
        if (!b.button) continue;
        SetAccDisplayName(b.button, LoadResString(b.name));
        SetResToolTip(b.button, b.tip);
    }
    ApplyButtonImages(false);
    if (kind_ != kPerson) ShowDetail(false);
}

// ---- texts and avatar ----

void CSearchContactsItem::SetContactName(const Text& text) {
    if (name_) name_->SetText(text.c_str());
    if (avatar_) avatar_->SetDisplayName(text);
}

CSearchContactsItem::Text CSearchContactsItem::GetContactName() const {
    return name_ ? Text(name_->GetText().GetData()) : Text();
}

void CSearchContactsItem::SetExternal(int flag) {
    if (external_) external_->SetVisible(flag != 0);
}

void CSearchContactsItem::SetAvatarName(const Text& text) {
    if (avatar_) avatar_->SetDisplayName(text);
}

void CSearchContactsItem::SetAvatarText(const Text& text) {
    if (avatar_) avatar_->SetText(text.c_str());
}

void CSearchContactsItem::SetAvatarImage(const Text& path) {
    if (!avatar_) return;
    if (kind_ == kPerson || kind_ == kSelf) {
        avatar_->SetUserId(id_);
        avatar_->SetImagePath(path);
    } else {
        avatar_->SetGroupIcon(true, false, false);
    }
}

void CSearchContactsItem::SetAvatarColor(const Text& text) {
    if (avatar_) avatar_->SetBkColor(GetColorForName(text));
}

void CSearchContactsItem::SetPresence(int state) {
    if (avatar_ && kind_ == kPerson) avatar_->SetPresence(state, false, true, false);
}

void CSearchContactsItem::SetDetailText(const Text& text) {
    if (detail_) detail_->SetText(text.c_str());
}

void CSearchContactsItem::ShowDetail(bool show) {
    if (detail_) detail_->SetVisible(show);
    if (name_) name_->SetFixedHeight(show ? 24 : 48);
}

void CSearchContactsItem::SetHighlightKeyword(const Text& keyword) {
    if (!name_) return;
    if (highlightColour_ != kHighlight) {
        highlightColour_ = kHighlight;
        name_->SetAttribute(L"hightlightcolor", L"#FFC2DBFA");
        name_->Invalidate();
    }
    name_->SetHighlightText(keyword.c_str());
}

// ---- actions ----

void CSearchContactsItem::SetChatAction(bool visible, bool enabled) {
    SetButton(chat_, visible, enabled);
    if (!chat_) return;
    IHostMessenger* messenger = GetHostMessenger();
    SetResToolTip(chat_, messenger && messenger->GetChatMode() == 2 ? 33253 : 20101);
}

int CSearchContactsItem::MeetTooltipId(bool visibleAndEnabled, bool withVideo, int accountType, int accountOption) {
    if (!visibleAndEnabled) return 0;
    if (accountType == 0) return withVideo ? 6165 : 6166;
    if (accountType == 2 && accountOption != 16) return 6510;
    return 0;
}

void CSearchContactsItem::SetMeetAction(bool withVideo, bool visible, bool enabled) {
    SetButton(meet_, visible, enabled);
    if (!meet_) return;
    meetWithVideo_ = withVideo;
    const bool highContrast = GetManager() && GetManager()->IsHighContrast();
    SetContactActionButtonImages(highContrast, meet_, kMeetKind, withVideo);
    // The signed-in account's type and its meet option choose the tooltip.
    int accountType = 0;
    int accountOption = 0;
    ReadMeetAccount(accountType, accountOption);
    const int id = MeetTooltipId(visible && enabled, withVideo, accountType, accountOption);
    if (id) SetResToolTip(meet_, id);
    else meet_->SetToolTip(L"");
}

void CSearchContactsItem::SetPhoneAction(bool visible, bool enabled) { SetButton(phone_, visible, enabled); }

void CSearchContactsItem::SetMoreAction(bool visible) { SetButton(more_, visible, true); }

void CSearchContactsItem::UpdateAlertBell() {
    if (!bell_ || !GetChatUIManagerImpl()) return;
    if (hot_) {
        bell_->SetVisible(false);
        return;
    }
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger && !id_.IsEmpty() ? messenger->FindBuddy(id_, 0, 0) : nullptr;
    bell_->SetVisible(buddy && buddy->HasAvailabilityAlert() != 0);
}

bool CSearchContactsItem::IsActionFocused() const {
    if (!chat_ || !meet_ || !phone_ || !more_) return false;
    return chat_->IsFocused() || meet_->IsFocused() || phone_->IsFocused() || more_->IsFocused();
}

// ---- hover, selection and reports ----

void CSearchContactsItem::ApplyBackground(bool hovered) {
    if (!background_) return;
    if (IsSelected()) background_->SetBkImage(kSelectedImage);
    else background_->SetBkImage(hovered ? kHoverImage : L"");
}

void CSearchContactsItem::ApplyButtonImages(bool selectedLook) {
    const bool withVideo = handler_ ? handler_->CanVideoCallContact(id_) : true;
    SetContactActionButtonImages(selectedLook, chat_, kChatKind, withVideo);
    SetContactActionButtonImages(selectedLook, meet_, kMeetKind, withVideo);
    SetContactActionButtonImages(selectedLook, phone_, kPhoneKind, withVideo);
    SetContactActionButtonImages(selectedLook, more_, kMoreKind, withVideo);
}

void CSearchContactsItem::OnSysColorChanged() {
    CListContainerElementUI::OnSysColorChanged();
    if (!IsSelected() && !hot_) return;
    ApplyButtonImages(GetManager() && GetManager()->IsHighContrast());
}

void CSearchContactsItem::HoverItem(bool bHover) {
    CListContainerElementUI::HoverItem(bHover);
    hot_ = bHover;
    const bool highContrast = GetManager() && GetManager()->IsHighContrast();
    if (highContrast) ApplyButtonImages(IsSelected() || bHover);
    if (!handler_ || !background_) return;
    std::weak_ptr<int> alive = GetLifeToken();
    ApplyBackground(bHover);
    handler_->UpdateContactActions(id_, RowIndex(), bHover || IsSelected());
    if (alive.expired()) return;
    UpdateAlertBell();
}

bool CSearchContactsItem::Select(bool bSelect, bool bTriggerEvent) {
    std::weak_ptr<int> alive = GetLifeToken();
    const bool done = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    if (alive.expired()) return done;
    ApplyBackground(hot_);
    if (GetManager() && GetManager()->IsHighContrast()) ApplyButtonImages(bSelect);
    if (handler_) handler_->UpdateContactActions(id_, RowIndex(), bSelect);
    return done;
}

void CSearchContactsItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_DBLCLICK && handler_) {
        std::weak_ptr<int> alive = GetLifeToken();
        handler_->ChatWithContact(id_);
        if (alive.expired()) return;
    }
    CListContainerElementUI::DoEvent(event);
}

bool CSearchContactsItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK || !handler_) return true;
    if (msg->pSender == chat_) handler_->ChatWithContact(id_);
    else if (msg->pSender == meet_) handler_->MeetWithContact(id_);
    else if (msg->pSender == phone_) handler_->CallContactNumber(id_);
    else if (msg->pSender == more_) handler_->ShowContactMenu(RowIndex(), id_, 0);
    return true;
}

// ---- tooltips and accessible text ----

bool CSearchContactsItem::OnLabelSize(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event) ApplyEllipsisTooltip(dynamic_cast<DuiLib::CLabelUI*>(event->pSender));
    return true;
}

void CSearchContactsItem::SetPos(RECT rc, bool bNeedInvalidate) {
    CListContainerElementUI::SetPos(rc, bNeedInvalidate);
    ApplyEllipsisTooltip(name_);
    ApplyEllipsisTooltip(detail_);
    UpdateNameTooltip();
}

void CSearchContactsItem::UpdateNameTooltip() {
    if (!name_ || id_.IsEmpty()) return;
    CChatSessionService* service = GetChatSessionService();
    IHostGroup* group = service ? service->GetGroupById(id_) : nullptr;
    if (!group) return;
    name_->SetToolTipWidth(kNameTooltipWidth);
    name_->SetToolTip(L"");
    if (group->IsChannel()) {
        const Text text(name_->GetText().GetData());
        const RECT at = name_->GetPos();
        if (at.right - at.left >= MeasureLabelTextWidth(text, name_, false)) return;
        Text tip = text.GetLength() > kChannelTooltipChars ? text.Left(kChannelTooltipChars) + L"..." : text;
        name_->SetToolTip(tip.c_str());
        return;
    }
    std::vector<Text> members;
    for (int i = 0; i < group->GetMemberCount(); ++i) members.push_back(group->GetMemberAt(i));
    if (members.empty()) return;
    std::vector<Text> words;
    SplitCommaSeparated(group->GetName(), words);
    Text names;
    BuildMemberNamesText(names, members, words);
    name_->SetToolTip(names.c_str());
}

DuiLib::CDuiString CSearchContactsItem::GetAccDisplayName() {
    Text text = GetContactName();
    IHostMessenger* messenger = GetHostMessenger();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    IHostBuddy* buddy = messenger && presence && !id_.IsEmpty() ? messenger->FindBuddy(id_, 0, 0) : nullptr;
    Text state;
    if (buddy && presence->GetPresenceText(presence->GetBuddyPresence(buddy), state) && !state.IsEmpty()) {
        text += L",";
        text += LoadResString(33103);
        text += state;
    }
    if (external_ && external_->IsVisible()) {
        text += L",";
        text += LoadResString(20296);
    }
    accessibleText_ = text;
    return accessibleText_.c_str();
}
