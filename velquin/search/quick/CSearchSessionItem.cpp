#include "search/quick/CSearchSessionItem.h"

#include <cwchar>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "controls/CNewAvatarUI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "search/quick/CSearchItemUIDataSource.h"
#include "search/quick/QuickSearchLook.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

using quicksearch::kGreyColor;
using quicksearch::kTextColor;
constexpr DWORD kSessionSelectedColor = quicksearch::kSelectedTextColor;
constexpr int kNoBadge = 255;
constexpr int kGroupBadge = 7;
constexpr int kChannelTooltipChars = 80;
constexpr wchar_t kRoomDeviceImage[] = L"res='ICON_QUMO_ROOM.SVG' restype='QPIMGRES' halign='center' valign='center'";
constexpr wchar_t kRoomSystemImage[] =
    L"res='ICON_ROOM_SYSTEM.SVG' restype='QPIMGRES' halign='center' valign='center'";
constexpr wchar_t kMeetDisabledImage[] =
    L"res='icon_meet_selected_disabled.svg' restype='QPIMGRES' halign='center' valign='center'";
constexpr wchar_t kMeetImage[] = L"res='icon_meet_light.svg' restype='QPIMGRES' halign='center' valign='center'";
constexpr wchar_t kExternalHover[] = L"res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' ";
constexpr wchar_t kExternalNormal[] = L"res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ";

bool IsGreyBuddy(const Cmm::CStringT<wchar_t>& id) { return CChatSessionService::IsBuddyType1(id); }

}  // namespace

CSearchSessionItem::CSearchSessionItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler,
                                       CSearchItemUIDataSource* dataSource)
    : CSearchListItemBase(handler), dataSource_(dataSource) {
    SetFixedHeight(kHeight);
    BuildLayout(kLayout, manager, this);
    Find(avatar_, L"ui_avatar");
    Find(name_, L"lb_user_name");
    Find(count_, L"lb_muc_count");
    Find(nameColumn_, L"ver_name");
    Find(external_, L"icon_external");
    Find(bell_, L"lb_available_alert_bell");
}

LPVOID CSearchSessionItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"SearchListSessionItem") == 0) return this;
    return CSearchListItemBase::GetInterface(name);
}

DuiLib::CControlUI* CSearchSessionItem::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

void CSearchSessionItem::SetResult(const QuickSearchResult& result) {
    SetMemberCount(result.memberCount);
    SetRowName(result.name);
    SetKey(result.id);
    kind_ = result.kind;
}

CSearchSessionItem::Text CSearchSessionItem::GetRowName() const { return name_ ? Text(name_->GetText().GetData()) : Text(); }

void CSearchSessionItem::SetRowName(const Text& name) {
    if (name_) name_->SetText(name.GetString());
}

void CSearchSessionItem::SetMemberCount(int count) {
    memberCount_ = count;
    LayoutMemberCount();
}

void CSearchSessionItem::SetExternal(bool external) {
    if (external_) external_->SetVisible(external);
}

bool CSearchSessionItem::IsExternalShown() const { return external_ && external_->IsVisible(); }

void CSearchSessionItem::LayoutMemberCount() {
    if (!name_ || !count_) return;
    if (memberCount_ < 1) {
        count_->SetVisible(false);
        name_->SetMaxWidth(9999);
        return;
    }
    Text text;
    text.Format(L"(%d)", memberCount_);
    count_->SetText(text.GetString());
    count_->SetVisible(true);
    // The name gives way to the count when both do not fit the column.
    if (nameColumn_) {
        const SIZE countSize = count_->EstimateSize(SIZE{9999, 20});
        const int room = nameColumn_->GetWidth() - countSize.cx - count_->GetPadding().left;
        if (room > 0) name_->SetMaxWidth(room);
    }
}

void CSearchSessionItem::SetPos(RECT rc, bool needInvalidate) {
    CSearchListItemBase::SetPos(rc, needInvalidate);
    if (!name_) return;
    ApplyEllipsisTooltip(name_);
    // Channels show their cut name, other groups who is in them.
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger && !GetId().IsEmpty() ? messenger->GetGroup(GetId()) : nullptr;
    if (group && group->IsChannel()) {
        if (!name_->GetToolTip().IsEmpty()) {
            Text text = GetRowName();
            if (text.GetLength() > kChannelTooltipChars) text = text.Left(kChannelTooltipChars) + L"...";
            name_->SetToolTip(text.GetString());
        }
    } else if (group && group->GetMemberCount() > 0) {
        std::vector<Text> members;
        for (int i = 0; i < group->GetMemberCount(); ++i) members.push_back(group->GetMemberAt(i));
        std::vector<Text> words;
        SplitCommaSeparated(group->GetName(), words);
        Text names;
        name_->SetToolTip(BuildMemberNamesText(names, members, words).GetString());
    }
    name_->SetToolTipWidth(500);
    LayoutMemberCount();
}

void CSearchSessionItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    // Rows paint opaque: the popup's transparent background would show
    // through the anti-aliased text otherwise.
    DuiLib::CPaintManagerUI* pm = GetManager();
    const bool transparent = pm && pm->IsBackgroundTransparent();
    if (transparent) pm->SetBackgroundTransparent(false);
    CSearchListItemBase::DoPaint(hDC, rcPaint);
    if (transparent) pm->SetBackgroundTransparent(true);
}

void CSearchSessionItem::RefreshAvatar() {
    if (!avatar_) return;
    ISessionService* sessions = GetChatSubManager2();
    avatar_->SetBkColor(GetColorForName(GetId()));
    avatar_->SetDisplayName(GetRowName());
    switch (kind_) {
    case QuickSearchResult::kGroup:
    case QuickSearchResult::kChannel:
        avatar_->SetSmallGroupIcon(IsSelectedOrHot(), false);
        avatar_->SetPresence(sessions && sessions->HasGroupBadge(GetId()) ? kGroupBadge : kNoBadge, false, true,
                             false);
        break;
    case QuickSearchResult::kContactRequests: avatar_->SetSystemNotificationIcon(); break;
    default: RefreshBuddyAvatar(); break;
    }
    if (name_ && !IsSelectedOrHot() && IsGreyBuddy(GetId())) name_->SetTextColor(kGreyColor);
    RefreshAlertBell();
    avatar_->Invalidate();
}

void CSearchSessionItem::RefreshBuddyAvatar() {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(GetId(), 0, 0) : nullptr;
    const Text path = buddy ? Text(buddy->GetPicturePath()) : Text();
    int presence = -1;
    IPTUIChatManager* chat = GetChatUIManager();
    if (CIMPresenceUIManager* manager = chat ? chat->GetPresenceManager() : nullptr)
        presence = buddy ? manager->GetPresenceState(buddy) : -1;
    avatar_->SetUserId(GetId());
    if (chat) avatar_->SetAvatarMode(chat->GetAvatarMode());
    if (path.IsEmpty() && kind_ == QuickSearchResult::kRoomDevice) {
        avatar_->SetText(kRoomDeviceImage);
    } else if (path.IsEmpty() && kind_ == QuickSearchResult::kRoomSystem) {
        avatar_->SetText(kRoomSystemImage);
    } else {
        avatar_->SetText(L"");
        avatar_->SetImagePath(path);
    }
    avatar_->SetPresence(presence, IsSelectedOrHot(), true, false);
    // The name read out carries the presence, which may have changed.
    RefreshAccessibleName();
}

void CSearchSessionItem::RefreshAlertBell() {
    if (!bell_) return;
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger && GetChatUIManager() ? messenger->FindBuddy(GetId(), 0, 0) : nullptr;
    bell_->SetVisible(buddy && buddy->HasAvailabilityAlert() != 0);
}

void CSearchSessionItem::RefreshAccessibleName() {
    const Text name = GetRowName();
    Text text;
    switch (kind_) {
    case QuickSearchResult::kContact:
    case QuickSearchResult::kRoomDevice: {
        Text presence;
        if (!dataSource_) {
            text = name;
        } else if (dataSource_->GetPresenceText(GetId(), presence) && !presence.IsEmpty()) {
            text = LoadResString(canChat_ ? 33197 : 33202);
            text.Replace(L"%1", name.GetString());
            text.Replace(L"%2", presence.GetString());
        } else {
            text = quicksearch::FormatResText(canChat_ ? 33198 : 33203, name);
        }
        break;
    }
    case QuickSearchResult::kGroup:
    case QuickSearchResult::kChannel: text = quicksearch::FormatResText(canChat_ ? 33199 : 33204, name); break;
    case QuickSearchResult::kContactRequests: text = LoadResString(2763); break;
    case QuickSearchResult::kRoomSystem: {
        text = name + L"," + LoadResString(64123);
        const int account = dataSource_ ? dataSource_->GetAccountKind() : 0;
        if (account == 1) text += L"," + LoadResString(64121);
        else if (account == 3) text += L"," + LoadResString(64122);
        break;
    }
    default: text = name; break;
    }
    if (IsExternalShown()) text += L" " + LoadResString(20296);
    SetAccessibleText(text);
}

void CSearchSessionItem::RefreshHoverReturn() {
    CSearchListItemBase::RefreshHoverReturn();
    const bool active = IsSelectedOrHot();
    if (external_) external_->SetBkImage(active ? kExternalHover : kExternalNormal);
    if (!hoverReturn_ || kind_ != QuickSearchResult::kRoomSystem) return;
    if (!active) {
        hoverReturn_->SetToolTip(L"");
        return;
    }
    // A room system is called, not chatted with.
    const int account = dataSource_ ? dataSource_->GetAccountKind() : 0;
    if (account == 2 || account == 4) {
        hoverReturn_->SetBkImage(kMeetDisabledImage);
        hoverReturn_->SetToolTip(L"");
    } else {
        hoverReturn_->SetBkImage(kMeetImage);
        hoverReturn_->SetToolTip(LoadResString(account == 3 ? 6510 : 6165).c_str());
    }
}

void CSearchSessionItem::RefreshColors() {
    const bool active = IsSelectedOrHot();
    if (name_) name_->SetTextColor(active ? kSessionSelectedColor : IsGreyBuddy(GetId()) ? kGreyColor : kTextColor);
    if (count_) count_->SetTextColor(active ? kSessionSelectedColor : kTextColor);
    if (kind_ == QuickSearchResult::kContact || kind_ == QuickSearchResult::kRoomDevice) {
        if (avatar_) RefreshBuddyAvatar();
    }
}
