// What the profile card shows: avatar, name, presence, favourite, buttons
// and detail rows, and the size that follows from them. Every part leaves
// its controls unchanged when the layout lacks them.
#include <algorithm>

#include "chat/page/CChatProfileCardWnd.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/ContactInfoEventHandler.h"
#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostServices.h"
#include "host/IHostChat.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CKVHLayoutUI.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "utils/PresenceIcon.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kCardWidth = 368;
constexpr int kLowerPanelMaxHeight = 400;
constexpr int kRowMinHeight = 20;

Text Str(int id) { return LoadResString(id); }

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void SetButton(DuiLib::CButtonUI* button, bool visible, bool enabled) {
    if (!button) return;
    button->SetVisible(visible);
    button->SetEnabled(enabled);
}

int OuterHeight(DuiLib::CControlUI* control) {
    if (!control || !control->IsVisible()) return 0;
    const RECT padding = control->GetPadding(true);
    return control->GetFixedHeight(true) + padding.top + padding.bottom;
}

}  // namespace

DuiLib::CControlUI* CChatProfileCardWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return CPopupWindow::CreateControl(className);
}

void CChatProfileCardWnd::OnContentCreated() {
    if (!contactInfoHandler_) contactInfoHandler_ = std::make_unique<ContactInfoEventHandler>();
    FindNamedControl(this, detailArea_, L"vl_detail_info_area");
    FindNamedControl(this, nameRow_, L"hl_name_area_with_star");
    FindNamedControl(this, topPlaceholder_, L"ctr_top_placeholder");
    FindNamedControl(this, avatar_, L"ctr_avatar");
    FindNamedControl(this, externalIcon_, L"icon_external");
    FindNamedControl(this, name_, L"edit_name");
    FindNamedControl(this, personalNote_, L"edit_personal_desc");
    FindNamedControl(this, presence_, L"lb_presence");
    FindNamedControl(this, appIcon_, L"icon_app");
    FindNamedControl(this, favourite_, L"chk_favorites");
    FindNamedControl(this, styleRow_, L"edit_style_layout");
    FindNamedControl(this, chatButton_, L"btn_chat");
    FindNamedControl(this, smsButton_, L"btn_sms");
    FindNamedControl(this, meetButton_, L"btn_meet");
    FindNamedControl(this, callButton_, L"btn_call");
    FindNamedControl(this, addContactButton_, L"btn_add_contact");
    FindNamedControl(this, closeButton_, L"btn_close");
    FindNamedControl(this, topPanel_, L"hl_top_panel");
    FindNamedControl(this, bottomPanel_, L"vl_bottom_panel");
    if (avatar_) {
        avatar_->SetEnabled(false);
        avatar_->SetPresenceOffset(35, 35);
    }
    // The read-only name and note show the focus frame whenever they hold
    // the focus; the presence takes the focus on Tab, so it can be read out.
    if (name_) name_->SetOutlineFocus(true);
    if (personalNote_) personalNote_->SetOutlineFocus(true);
    if (presence_) presence_->SetTabStop(true);
    if (appIcon_) SetAccDisplayName(appIcon_, Str(64102));
    Show(favourite_, true);
    const struct {
        DuiLib::CButtonUI* button;
        int text;
    } buttons[] = {{chatButton_, 20101}, {smsButton_, 72353}, {meetButton_, 20102}, {callButton_, 20103},
                   {addContactButton_, 33122}};
    for (const auto& b : buttons)
        if (b.button) b.button->SetText(Str(b.text).GetString());
    if (closeButton_) SetAccDisplayName(closeButton_, Str(6029));
    MarkInvisibleLayeredWindow(GetHWND());
    SetTimerOn(pollTimer_, kPointerPollMs, this);
    if (GetHWND()) ::SetWindowTextW(GetHWND(), Str(39019).GetString());
}

void CChatProfileCardWnd::GetContentSize(SIZE& size) { size = ComputeContentSize(); }

void CChatProfileCardWnd::RefreshContent(const FileShareRecord* answer) {
    CChatSessionService* service = GetChatSessionService();
    if (!GetHWND() || !service) return;
    // A buddy the messenger no longer knows leaves the card as it was.
    if (!directoryContact_ && !service->GetBuddyByJid(contactId)) return;
    fullName_ = DisplayName();
    if (directoryContact_) {
        RefreshDirectoryContact();
    } else {
        RefreshAvatar();
        RefreshPresence();
        RefreshName();
        RefreshPersonalNote();
        RefreshFavourite();
        RefreshMeetButton();
        RefreshRows(answer);
        RefreshButtons();
    }
    Show(styleRow_, !isMyself_);
    Show(closeButton_, clickMode != 0);
}

Text CChatProfileCardWnd::DisplayName() const {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    if (!buddy) return Text();
    Text name = buddy->GetDisplayName();
    return name.IsEmpty() ? contactId : name;
}

bool CChatProfileCardWnd::RoomTest() const {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    return contacts && contacts->IsRoomSystemLike(contactId) != 0;
}

bool CChatProfileCardWnd::ContactTest() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->IsBuddyInContacts(contactId);
}

void CChatProfileCardWnd::RefreshAvatar() {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    if (!avatar_ || !buddy) return;
    avatar_->SetFixedWidth(96);
    avatar_->SetFixedHeight(96);
    avatar_->SetPadding(RECT{4, 2, 0, 0});
    avatar_->SetVisible(true);
    avatar_->SetUserId(contactId);
    avatar_->SetBkColor(GetColorForName(contactId));
    Text picture = buddy->GetProfilePicturePath();
    if (picture.IsEmpty()) {
        picture = buddy->GetPicturePath();
        if (IHostMessenger* messenger = service->GetMessenger()) messenger->FetchBuddyPicture(contactId);
    }
    const wchar_t* roomIcon = nullptr;
    if (picture.IsEmpty() && buddy->IsRoomSystem())
        roomIcon = L"res='ICON_QUMO_ROOM_BIG.SVG' restype='QPIMGRES' halign='center' valign='center'";
    else if (picture.IsEmpty() && buddy->IsRoomSystemAccount())
        roomIcon = L"res='ICON_ROOM_SYSTEM_BIG.SVG' restype='QPIMGRES' halign='center' valign='center'";
    if (roomIcon) {
        avatar_->SetDisplayName(Text());
        avatar_->SetImagePath(roomIcon, true);
    } else {
        avatar_->SetDisplayName(DisplayName());
        if (!picture.IsEmpty()) avatar_->SetImagePath(picture);
    }
    Show(externalIcon_, buddy->IsExternal() != 0 && !directoryContact_);
}

void CChatProfileCardWnd::RefreshPresence() {
    if (!presence_) return;
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    IPTUIChatManager* chat = GetChatUIManager();
    CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    if (!buddy || RoomTest() || !ContactTest() || !presence) {
        presence_->SetVisible(false);
        return;
    }
    const int state = presence->GetPresenceState(buddy);
    Text text, description;
    presence->GetPresenceText(state, text);
    presence->GetPresenceTextLong(state, description);
    presence_->SetText(text.GetString());
    presence_->SetTextColor(presence->GetPresenceColor(state));
    SetPresenceBadge(state);
    SetAccPrefixName(presence_, Str(33103));
    SetAccDisplayName(presence_, description.IsEmpty() ? text : description);
    presence_->SetVisible(true);
}

// The badge stands left of the presence text, which starts 8 beyond it.
void CChatProfileCardWnd::SetPresenceBadge(int state) {
    Text icon;
    GetPresenceIconName(state, false, false, icon);
    Text image;
    int iconWidth = 0;
    if (!icon.IsEmpty()) {
        image.Format(L"res='%s' restype='QPIMGRES' halign='left' valign='center'", icon.GetString());
        DuiLib::CPaintManagerUI* manager = GetPaintManager();
        const DuiLib::TImageInfo* info = manager ? manager->GetImageEx(icon.GetString(), L"QPIMGRES") : nullptr;
        const int scale = manager ? static_cast<int>(manager->GetScaleFactor()) : 100;
        if (info) iconWidth = scale > 0 ? ::MulDiv(info->nX, 100, scale) : info->nX;
    }
    presence_->SetBkImage(image.GetString());
    RECT padding = presence_->GetTextPadding();
    padding.left = std::max(iconWidth + 8, 16);
    presence_->SetTextPadding(padding);
}

void CChatProfileCardWnd::RefreshName() {
    if (!name_) return;
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    const bool app = buddy && buddy->IsRobot() != 0;
    Show(appIcon_, app);
    name_->SetMaxWidth(app ? 140 : 175);
    name_->SetText(fullName_.GetString());
    name_->SetToolTip(fullName_.GetString());
    SetAccPrefixName(name_, Str(33159));
    if (externalIcon_ && externalIcon_->IsVisible()) SetAccSuffixName(name_, Str(20296));
}

void CChatProfileCardWnd::RefreshPersonalNote() {
    if (!personalNote_) return;
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    const Text note = buddy ? Text(buddy->GetPersonalNote()) : Text();
    personalNote_->SetText(note.GetString());
    SetAccPrefixName(personalNote_, Str(33102));
    personalNote_->SetVisible(!note.IsEmpty());
}

void CChatProfileCardWnd::RefreshFavourite() {
    if (!favourite_) return;
    CChatSessionService* service = GetChatSessionService();
    const bool starred = service && service->IsSessionOptionEnabled(contactId);
    favourite_->Selected(starred, false);
    SetAccDisplayName(favourite_, Str(starred ? 33191 : 33189));
    IHostBuddy* myself = service ? service->GetMyself() : nullptr;
    const bool listed = service && (!service->IsRobot(contactId) || service->IsInGroupType61Ex(contactId) ||
                                    service->IsBuddyBlocked(contactId));
    const bool visible =
        myself && !isMyself_ && listed && myself->GetAccountType() != 2 && !RoomTest() && ContactTest();
    favourite_->SetVisible(visible);
}

int CChatProfileCardWnd::MeetWithVideo(const Text& id) const {
    CChatSessionService* service = GetChatSessionService();
    if (!id.IsEmpty() && service && service->IsBuddyMarkedB(id)) return 1;  // a room system
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetStartWithVideo() : 1;
}

void CChatProfileCardWnd::RefreshMeetButton() {
    if (!meetButton_) return;
    IHostMeetingControl* meeting = GetHostMeetingControl();
    const int status = meeting ? meeting->GetMeetingStatus() : -1;
    switch (status) {
    case 0: SetButton(meetButton_, true, true); meetButton_->SetText(Str(20102).GetString()); break;
    case 1: SetButton(meetButton_, true, false); meetButton_->SetText(Str(20102).GetString()); break;
    case 2: SetButton(meetButton_, true, true); meetButton_->SetText(Str(6510).GetString()); break;
    default: meetButton_->SetText(L""); break;
    }
    const bool video = MeetWithVideo(contactId) != 0;
    bool visible = true, enabled = true;
    if (GetBuddyMeetActionState(visible, enabled, contactId)) SetButton(meetButton_, visible, enabled);
    SetMeetImages(video);
}

void CChatProfileCardWnd::SetMeetImages(bool video) {
    const wchar_t* base = video ? L"ICON_MEET" : L"ICON_MEET_WITHOUT_VIDEO";
    auto image = [base](const wchar_t* colour) {
        Text text;
        text.Format(L"res='%s_%s.SVG' restype='QPIMGRES' dest='15,10,27,22' highcontrast_coloradaptive='true'", base,
                    colour);
        return text;
    };
    meetButton_->SetForeImage(image(L"BLACK").GetString());
    meetButton_->SetHotForeImage(image(L"BLACK").GetString());
    meetButton_->SetPushedForeImage(image(L"BLUE").GetString());
    meetButton_->SetDisabledForeImage(image(L"DISABLED").GetString());
}

// The action states decide the chat, call and text buttons; where one cannot
// decide yet, the card's own rule stands in.
void CChatProfileCardWnd::RefreshButtons() {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    const bool other = buddy && !isMyself_;
    bool visible = other, enabled = other && CChatSessionService::IsChatAllowed(contactId);
    GetBuddyChatActionState(visible, enabled, contactId);
    SetButton(chatButton_, visible, enabled);
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    visible = enabled = other && phone && !phone->GetContactPhoneDisplay(contactId).IsEmpty();
    GetBuddyPhoneActionState(visible, enabled, contactId);
    SetButton(callButton_, visible, enabled);
    // Texting goes through the SIP-call plug-in, which offers no text entry yet.
    visible = enabled = false;
    GetBuddyPhoneNumberActionState(visible, enabled, contactId);
    SetButton(smsButton_, visible, enabled);
    const bool addable = CanAddContact(buddy);
    SetButton(addContactButton_, addable, addable);
    IPTUIChatManager* chat = GetChatUIManager();
    if (chatButton_) chatButton_->SetToolTip(chat && chat->GetChatAvailability() == 2 ? Str(33253).GetString() : L"");
}

bool CChatProfileCardWnd::CanAddContact(IHostBuddy* buddy) const {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!buddy || !messenger || isMyself_) return false;
    const int accountType = buddy->GetAccountType();
    return !service->IsBuddyBlocked(contactId) && messenger->GetAddContactCapability() == 1 && accountType != 1 &&
           accountType != 2 && !ContactTest() && !buddy->IsRoomSystem() && !buddy->IsRoomSystemAccount() &&
           buddy->GetKind() != 8;
}

// ---- detail rows ------------------------------------------------------------------------

// The details answer, when the refresh comes from one and names them, gives
// the second number and the e-mail; otherwise the buddy object does.
void CChatProfileCardWnd::RefreshRows(const FileShareRecord* answer) {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    if (!bottomPanel_ || !buddy) return;
    size_t index = 0;
    const struct {
        int which;
        int label;
        int kind;
    } organisation[] = {{1, 33288, kRowDepartment}, {0, 33289, kRowJobTitle}, {2, 33290, kRowLocation}};
    for (const auto& field : organisation) {
        const Text text = buddy->GetOrganisationText(field.which);
        if (!text.IsEmpty()) AddRow(Str(field.label), text, field.kind, index++);
    }
    index = AddPhoneManagerRows(index);
    const Text first = FormatPhone(buddy->GetFirstPhoneNumber());
    // An answer that repeats the first number names no second one: the
    // profile's own second number stands then.
    Text second = answer ? FormatPhone(answer->texts[3]) : Text();
    if (second.IsEmpty() || second == first) second = FormatPhone(buddy->GetSecondPhoneNumber());
    if (!first.IsEmpty()) AddRow(Str(20147), first, kRowBuddyPhone, index++);
    if (!second.IsEmpty() && second != first) AddRow(Str(first.IsEmpty() ? 20105 : 20148), second, kRowBuddyPhone, index++);
    const Text email = answer && !answer->texts[5].IsEmpty() ? answer->texts[5] : Text(buddy->GetEmail());
    if (!email.IsEmpty() && !buddy->IsRoomSystem()) AddRow(Str(20107), email, kRowEmail, index++);
    const Text directoryText = buddy->GetDirectoryText();
    if (service->IsRobot(contactId) && !directoryText.IsEmpty()) AddRow(Str(10896), directoryText, kRowBuddyText, index++);
    HostRoomAddress address;
    if (buddy->IsRoomSystemAccount() && buddy->GetRoomAddress(address) && !address.secondAddress.IsEmpty())
        AddRow(Str(64112), address.secondAddress, kRowRoomAddress, index++);
    HideRowsFrom(index);
    ApplyRowLinks();
}

// The numbers the SIP-call plug-in works with: a direct number and a list,
// or one further number, as the plug-in's mode says.
size_t CChatProfileCardWnd::AddPhoneManagerRows(size_t index) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!sip || !phone || !sip->IsSipPhoneUsable()) return index;
    if (sip->PassThrough5()) {
        Text direct;
        std::vector<Text> numbers;
        phone->GetSipNumberForContact(contactId, direct, numbers);
        if (!direct.IsEmpty()) AddRow(Str(10890), direct, kRowDirectNumber, index++);
        bool first = true;
        for (const Text& number : numbers) {
            if (number.IsEmpty()) continue;
            AddRow(first ? Str(10891) : Text(), FormatPhone(number), kRowPhoneListNumber, index++);
            first = false;
        }
    } else if (sip->PassThrough4()) {
        Text number;
        if (phone->GetDirectNumberText(contactId, number) && !number.IsEmpty())
            AddRow(Str(20106), number, kRowSecondNumber, index++);
    }
    return index;
}

Text CChatProfileCardWnd::FormatPhone(const Text& number) const {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (number.IsEmpty() || !phone) return number;
    Text out;
    phone->FormatNumberWithCountry(out, number, phone->GetContactCountryCode(contactId));
    return out.IsEmpty() ? number : out;
}

// A directory contact is no buddy: no presence, star or chat; its numbers
// and e-mail come from the directory's record.
void CChatProfileCardWnd::RefreshDirectoryContact() {
    DirectoryContactRecord record;
    if (!FillDirectoryContactRecord(record, contactId)) return;  // no longer found: the card stays as it was
    directoryRecord_ = record;
    fullName_ = record.nameWithFallback;
    if (avatar_) {
        avatar_->SetUserId(contactId);
        if (record.name.IsEmpty()) {
            avatar_->SetBkColor(0xFF00A48C);
            avatar_->SetImagePath(L"res='CLOUD_CONTACT_DEFAULT_AVATAR.SVG' restype='QPIMGRES' ", true);
        } else {
            avatar_->SetBkColor(GetColorForName(contactId));
            avatar_->SetDisplayName(record.name);
            avatar_->SetImagePath(L"");
        }
    }
    for (DuiLib::CControlUI* hidden : {externalIcon_, appIcon_, static_cast<DuiLib::CControlUI*>(favourite_),
                                       static_cast<DuiLib::CControlUI*>(presence_)})
        Show(hidden, false);
    if (name_) {
        name_->SetMaxWidth(175);
        name_->SetText(record.nameWithFallback.GetString());
        name_->SetToolTip(record.nameWithFallback.GetString());
    }
    if (personalNote_) {
        personalNote_->SetText(record.kindLabel.GetString());
        personalNote_->SetVisible(!record.kindLabel.IsEmpty());
    }
    RefreshDirectoryButtons();
    size_t index = 0;
    for (const auto& entry : record.entries) AddRow(entry.first, FormatPhone(entry.second), kRowDirectoryNumber, index++);
    if (!record.email.IsEmpty()) AddRow(Str(20107), record.email, kRowEmail, index++);
    HideRowsFrom(index);
    ApplyRowLinks();
}

// Calling and texting go through the SIP-call plug-in, and only to a
// contact with numbers.
void CChatProfileCardWnd::RefreshDirectoryButtons() {
    for (DuiLib::CButtonUI* button : {chatButton_, meetButton_, addContactButton_}) SetButton(button, false, false);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    const bool plugin = sip && sip->IsSipPhoneUsable();
    const bool numbers = !FirstDirectoryNumber().IsEmpty();
    SetButton(callButton_, plugin && numbers, plugin && numbers);
    bool visible = false, enabled = false;
    if (plugin) GetBuddyPhoneNumberActionState(visible, enabled, contactId);
    SetButton(smsButton_, plugin && visible && numbers, plugin && visible && numbers && enabled);
}

Text CChatProfileCardWnd::FirstDirectoryNumber() const {
    for (const auto& entry : directoryRecord_.entries)
        if (!entry.second.IsEmpty()) return entry.second;
    return Text();
}

void CChatProfileCardWnd::AddRow(const Text& label, const Text& value, int kind, size_t index) {
    if (!bottomPanel_) return;
    CKVHLayoutUI* row = nullptr;
    if (index < static_cast<size_t>(bottomPanel_->GetCount()))
        row = dynamic_cast<CKVHLayoutUI*>(bottomPanel_->GetItemAt(static_cast<int>(index)));
    if (row && row->actionKind == kind && row->GetKeyText() == label.GetString() &&
        row->GetValueText() == value.GetString()) {
        row->SetVisible(true);
        return;
    }
    const auto multiLine = [](int rowKind) { return rowKind == kRowEmail || rowKind == kRowBuddyText; };
    if (row && multiLine(row->actionKind) && !multiLine(kind)) {
        // A multi-line row would keep its set-up; a single-line kind starts
        // from a fresh row in its place.
        bottomPanel_->RemoveAt(static_cast<int>(index));
        row = nullptr;
    }
    if (!row) {
        row = new CKVHLayoutUI();
        const int at = static_cast<int>(index);
        if (!(at < bottomPanel_->GetCount() ? bottomPanel_->AddAt(row, at) : bottomPanel_->Add(row))) {
            delete row;
            return;
        }
        row->handler = contactInfoHandler_.get();
    }
    row->SetPadding(RECT{0, 12, 0, 0});
    row->SetKeyAttribute(L"valign", L"center");
    row->SetKeyAttribute(L"width", L"118");
    row->SetKeyText(label.GetString());
    row->SetValueText(value.GetString());
    if (DuiLib::CControlUI* valueControl = row->GetValue()) SetAccPrefixName(valueControl, label);
    row->actionKind = kind;
    row->SetFixedHeight(kRowMinHeight);
    row->SetValueAttribute(L"maxwidth", L"180");
    if (kind == kRowEmail || kind == kRowBuddyText) {
        row->SetValueAttribute(L"multiline", L"true");
        row->SetValueAttribute(L"autohscroll", L"false");
        row->SetValueAttribute(L"valign", L"top");
        row->SetValueAttribute(L"maxwidth", L"200");
        row->SetKeyAttribute(L"valign", L"top");
    }
    const bool mail = kind == kRowEmail && IsValidEmailAddress(value);
    row->SetValueToolTip(mail ? value.GetString() : L"");
    row->SetValueUserData(mail ? (Text(L"mailto:") + value).GetString() : L"");
    row->SetVisible(true);
}

void CChatProfileCardWnd::HideRowsFrom(size_t index) {
    rowCount_ = index;
    if (!bottomPanel_) return;
    for (int i = static_cast<int>(index); i < bottomPanel_->GetCount(); ++i)
        if (DuiLib::CControlUI* row = bottomPanel_->GetItemAt(i)) row->SetVisible(false);
}

void CChatProfileCardWnd::ApplyRowLinks() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    const bool phoneLinks = sip && sip->IsSipPhoneUsable() && !isMyself_;
    for (CKVHLayoutUI* row : VisibleRows()) {
        const int kind = row->actionKind;
        const bool number = kind == kRowBuddyPhone || kind == kRowPhoneListNumber || kind == kRowDirectNumber ||
                            kind == kRowSecondNumber || kind == kRowDirectoryNumber;
        if (number) {
            row->SetValueLinkMode(phoneLinks);
            if (phoneLinks) row->SetValueToolTip(Str(64045).GetString());
        } else {
            row->SetValueLinkMode(kind == kRowEmail && !isMyself_);
        }
    }
}

std::vector<CKVHLayoutUI*> CChatProfileCardWnd::VisibleRows() const {
    std::vector<CKVHLayoutUI*> rows;
    if (!bottomPanel_) return rows;
    for (int i = 0; i < bottomPanel_->GetCount(); ++i) {
        auto* row = dynamic_cast<CKVHLayoutUI*>(bottomPanel_->GetItemAt(i));
        if (row && row->IsVisible()) rows.push_back(row);
    }
    return rows;
}

// ---- size -------------------------------------------------------------------------------

SIZE CChatProfileCardWnd::ComputeContentSize() {
    SIZE size = {DuiLib::CHighDpi::ToPixel(kCardWidth, this), 0};
    if (!name_) return size;
    const int upper = FitUpperHeight();
    const int lower = FitLowerHeight();
    size.cy = upper + lower;
    ShortenNameToFit(size.cy);
    size.cy = OuterHeight(topPanel_) + OuterHeight(styleRow_) + lower;
    return size;
}

int CChatProfileCardWnd::FitUpperHeight() {
    int height = presence_ && presence_->IsVisible() ? OuterHeight(presence_) : 0;
    for (DuiLib::CRichEditUI* edit : {name_, personalNote_}) {
        if (!edit || !edit->IsVisible()) continue;
        const int maxWidth = edit->GetMaxWidth(true);
        const SIZE fit = edit->GetFitContentSize(maxWidth > 0 ? maxWidth : 9999);
        edit->SetFixedWidth(fit.cx, false);
        edit->SetFixedHeight(fit.cy, false);
        if (edit == name_ && nameRow_) nameRow_->SetFixedHeight(fit.cy, false);
        height += fit.cy + edit->GetPadding(true).top + edit->GetPadding(true).bottom;
    }
    const int avatarHeight = avatar_ ? avatar_->GetFixedHeight(true) : 0;
    if (avatar_ && topPlaceholder_ && presence_ && !presence_->IsVisible()) {
        const bool shorter = height < avatarHeight;
        topPlaceholder_->SetVisible(shorter);
        if (shorter) topPlaceholder_->SetFixedHeight((avatarHeight - height) / 2, false);
    }
    height = std::max(height, avatarHeight);
    if (topPanel_) topPanel_->SetFixedHeight(height, false);
    return OuterHeight(topPanel_) + OuterHeight(styleRow_);
}

int CChatProfileCardWnd::FitLowerHeight() {
    if (!bottomPanel_) return 0;
    int sum = 0;
    for (CKVHLayoutUI* row : VisibleRows()) {
        const int maxWidth = row->GetValue() ? row->GetValue()->GetMaxWidth(true) : 0;
        const SIZE fit = row->GetValueFitSize(maxWidth > 0 ? maxWidth : 9999, true);
        const int height = std::max<int>(fit.cy, DuiLib::CHighDpi::ToPixel(kRowMinHeight, this));
        row->SetValueFixedWidth(fit.cx + DuiLib::CHighDpi::ToPixel(15, this));
        row->SetValueFixedHeight(height);
        row->SetFixedHeight(height, false);
        const RECT padding = row->GetPadding(true);
        sum += height + padding.top + padding.bottom;
    }
    sum = std::min(sum, DuiLib::CHighDpi::ToPixel(kLowerPanelMaxHeight, this));
    bottomPanel_->SetFixedHeight(sum, false);
    const RECT padding = bottomPanel_->GetPadding(true);
    return sum + padding.top + padding.bottom;
}

void CChatProfileCardWnd::ShortenNameToFit(int totalHeight) {
    RECT work = {};
    if (!name_ || !GetMonitorRectOfWindow(GetHWND(), &work)) return;
    const int workHeight = work.bottom - work.top;
    if (totalHeight <= workHeight) return;
    const int target = name_->GetFixedHeight(true) + workHeight - totalHeight - 50;
    const int before = name_->GetFixedHeight(true);
    const int maxWidth = name_->GetMaxWidth(true);
    SIZE fit = {};
    for (int cut = 3; fullName_.GetLength() > 3 && fullName_.GetLength() - cut >= 3; cut += 3) {
        const Text shortened = fullName_.Left(fullName_.GetLength() - cut) + L"...";
        name_->SetText(shortened.GetString());
        fit = name_->GetFitContentSize(maxWidth > 0 ? maxWidth : 9999);
        if (fit.cy <= target) break;
    }
    if (fit.cy <= 0) return;
    name_->SetFixedHeight(fit.cy, false);
    if (topPanel_) topPanel_->SetFixedHeight(topPanel_->GetFixedHeight(true) + fit.cy - before, false);
}
