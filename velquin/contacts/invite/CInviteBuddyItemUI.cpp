#include "contacts/invite/CInviteBuddyItemUI.h"

#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "contacts/CContactsItemBase.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

constexpr int kInviteTileLayout = 234;
constexpr int kInviteChipLayout = 235;
constexpr int kInviteTileHeight = 54;
constexpr DWORD kInviteNameDark = 0xFF232333;
constexpr DWORD kInviteNameChecked = 0xFFFFFFFF;
const wchar_t kTileChecked[] = L"res='LIST_ITEM_SELECTED.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kTileNormal[] = L"res='INVITE_LIST_ITEM_NORMAL.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kTileHover[] = L"res='LIST_ITEM_HOVER_WITH_BORDER.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kRoomIcon[] = L"res='ICON_QUMO_ROOM.SVG' restype='QPIMGRES' halign='center' valign='center'";
const wchar_t kRoomSystemIcon[] = L"res='ICON_ROOM_SYSTEM.SVG' restype='QPIMGRES' halign='center' valign='center'";

}  // namespace

// ---- the tile ------------------------------------------------------------------------------

CInviteBuddyItemUI::CInviteBuddyItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                       ISessionService* records, IInviteBuddyItemSink* sink)
    : records_(records), sink_(sink) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kInviteTileLayout, callback, manager, this);
    SetFixedHeight(kInviteTileHeight);
    SetOutlineFocus(true);
    SetMouseChildEnabled(false);
}

CInviteBuddyItemUI::~CInviteBuddyItemUI() {
    if (name_) name_->OnSize -= DuiLib::MakeDelegate(this, &CInviteBuddyItemUI::OnNameSize);
    delete proxy_;
}

bool CInviteBuddyItemUI::Activate() {
    checked_ = !checked_;
    UpdateLook();
    if (sink_) sink_->OnInviteItemChecked(id_, checked_, display_, kind_);
    return false;
}

void CInviteBuddyItemUI::DoInit() {
    FindRowControl(this, background_, L"item_buddy");
    FindRowControl(this, avatar_, L"lb_buddyavatar");
    FindRowControl(this, name_, L"lb_buddyname");
    if (name_) name_->OnSize += DuiLib::MakeDelegate(this, &CInviteBuddyItemUI::OnNameSize);
    if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) proxy->SetAccRole(0x2B);  // a push button
}

bool CInviteBuddyItemUI::OnNameSize(void*) {
    ApplyEllipsisTooltip(name_);
    return true;
}

void CInviteBuddyItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN && IsTileSelected()) {
        if (DuiLib::CControlUI* list = GetParent()) {
            list->SetFocus();
            list->DoEvent(event);
        }
        return;
    }
    DuiLib::CTileItemUI::DoEvent(event);
    if (event.Type == DuiLib::UIEVENT_BUTTONUP) {
        SelectTile(true);
        Activate();
    } else if (event.Type == DuiLib::UIEVENT_MOUSEENTER) {
        state_ |= kStateHover;
        UpdateLook();
    } else if (event.Type == DuiLib::UIEVENT_MOUSELEAVE) {
        state_ &= ~kStateHover;
        UpdateLook();
    }
}

void CInviteBuddyItemUI::PaintBkColor(HDC hDC) {
    if (!IsHighContrastOn()) return DuiLib::CTileItemUI::PaintBkColor(hDC);
    const DWORD color = GetHighContrastColor(checked_ ? 6 : 2);
    const RECT r = GetPos();
    HBRUSH brush = ::CreateSolidBrush(DuiLib::CHighContrast::RgbFromAbgr(color));
    ::FillRect(hDC, &r, brush);
    ::DeleteObject(brush);
}

DWORD CInviteBuddyItemUI::GetHighContrastFocusFrameColor() { return checked_ ? GetHighContrastColor(7) : 0; }

DuiLib::CAccProxy* CInviteBuddyItemUI::GetAccProxyObject() {
    if (!proxy_ && DuiLib::CAccProxy::IsAccSupportEnabled()) proxy_ = new CAcccInviteBuddyItemProxy(this);
    return proxy_;
}

void CInviteBuddyItemUI::SelectTile(bool select) {
    DuiLib::CTileItemUI::SelectTile(select);
    UpdateLook();
}

void CInviteBuddyItemUI::SetChecked(bool checked) {
    checked_ = checked;
    UpdateLook();
    if (sink_) sink_->OnInviteItemChecked(id_, checked_, display_, kind_);
}

void CInviteBuddyItemUI::UpdateLook() {
    if (!background_ || !avatar_ || !name_) return;
    const bool hover = (state_ & kStateHover) != 0;
    avatar_->SetPresence(GetPresence(), checked_, false, hover || IsTileSelected());
    if (checked_) {
        background_->SetBkImage(kTileChecked);
        name_->SetTextColor(kInviteNameChecked);
    } else if (!hover) {
        background_->SetBkImage(kTileNormal);
        name_->SetTextColor(kInviteNameDark);
    } else {
        name_->SetTextColor(kInviteNameDark);
        background_->SetBkImage(kTileHover);
    }
    if (IsTileSelected() && GetManager()) {
        SetFocus();
        if (!GetManager()->IsFocusIndicatorVisible()) GetManager()->SetFocusIndicatorVisible(true);
    }
    Invalidate();
}

bool CInviteBuddyItemUI::ReloadRecord() {
    if (!records_) return true;
    return FillBuddyDisplayRecord(records_, id_, display_);
}

void CInviteBuddyItemUI::RefreshName(bool reload) {
    if (reload && !ReloadRecord()) return;
    const Text name = display_.displayName.IsEmpty() ? id_ : display_.displayName;
    if (name_) {
        name_->SetText(name.GetString());
        ApplyEllipsisTooltip(name_);
    }
    if (avatar_) avatar_->SetDisplayName(name);
}

void CInviteBuddyItemUI::RefreshPresence(bool reload) {
    if (reload && !ReloadRecord()) return;
    if (avatar_) avatar_->SetPresence(GetPresence(), checked_, false, (state_ & kStateHover) || IsTileSelected());
}

void CInviteBuddyItemUI::RefreshAvatar(bool reload) {
    if (reload && !ReloadRecord()) return;
    if (!avatar_) return;
    // What the messenger knows decides, not the list the tile is in: an id
    // it does not know shows neither picture nor room icon.
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id_, 0, 0) : nullptr;
    if (!buddy) {
        avatar_->SetImagePath(Text());
        return;
    }
    const bool room = buddy->IsRoom() != 0;
    if ((room || buddy->IsRoomSystem()) && display_.avatarPath.IsEmpty()) {
        avatar_->SetImagePath(Text());
        avatar_->SetDisplayName(Text());
        avatar_->SetText(room ? kRoomIcon : kRoomSystemIcon);
    } else {
        avatar_->SetDisplayName(display_.displayName.IsEmpty() ? id_ : display_.displayName);
        avatar_->SetImagePath(display_.avatarPath);
    }
    avatar_->SetBkColor(GetColorForName(id_));
}

void CInviteBuddyItemUI::RefreshAll() {
    ReloadRecord();
    RefreshName(false);
    RefreshPresence(false);
    RefreshAvatar(false);
    UpdateLook();
}

int CInviteBuddyItemUI::GetPresence() {
    IHostBuddy* buddy = records_ ? records_->GetBuddyByJid(id_) : nullptr;
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    if (!buddy || buddy->IsRoomSystem() || !presence) return -1;
    return presence->GetBuddyPresence(buddy);
}

LPVOID CInviteBuddyItemUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return DuiLib::CTileItemUI::GetInterface(pstrName);
}

CInviteBuddyItemUI::Text CInviteBuddyItemUI::GetAccName() {
    if (!name_) return accName_;
    const Text name = name_->GetText().GetData();
    Text presenceText;
    if (IPTUIIMPresenceManager* presence = GetChatSubManager1()) presenceText = presence->GetPresenceText(GetPresence());
    accName_ = name + L" " + presenceText + L" " + LoadResString(checked_ ? 61108 : 64044).c_str() + L" " + name;
    return accName_;
}

// ---- the chip ------------------------------------------------------------------------------

CInviteBuddyNameItemUI::CInviteBuddyNameItemUI(DuiLib::CPaintManagerUI* manager,
                                               DuiLib::IDialogBuilderCallback* callback, IInviteBuddyNameItemSink* sink)
    : sink_(sink) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kInviteChipLayout, callback, manager, this);
    SetFixedHeight(19);
}

CInviteBuddyNameItemUI::~CInviteBuddyNameItemUI() {
    if (close_) close_->OnNotify -= DuiLib::MakeDelegate(this, &CInviteBuddyNameItemUI::OnCloseNotify);
}

void CInviteBuddyNameItemUI::DoInit() {
    FindRowControl(this, label_, L"lb_invitedbuddyname");
    FindRowControl(this, close_, L"btn_invitedbuddyclose");
    if (close_) close_->OnNotify += DuiLib::MakeDelegate(this, &CInviteBuddyNameItemUI::OnCloseNotify);
}

bool CInviteBuddyNameItemUI::OnCloseNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->pSender == close_ && msg->sType == L"click" && sink_) sink_->OnInviteChipRemoved(id_, kind_);
    return true;
}

void CInviteBuddyNameItemUI::SetDisplayName(const Text& name) {
    name_ = name;
    if (label_) label_->SetText(name.GetString());
    if (close_) {
        if (DuiLib::CAccProxy* proxy = close_->GetAccProxyObject()) {
            const Text accName = Text(LoadResString(2669).c_str()) + L" " + name + L" " + LoadResString(64108).c_str();
            proxy->SetAccDisplayName(accName.GetString());
            // A screen reader on the close button hears the new name.
            if (close_->IsFocused() && close_->GetManager())
                DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_NAMECHANGE, close_->GetManager()->GetPaintWindow(), close_,
                                                  CHILDID_SELF);
        }
    }
}

SIZE CInviteBuddyNameItemUI::EstimateChipSize(int availableWidth, int /*availableHeight*/) {
    if (!label_ || !label_->GetManager()) return {0, 0};
    const RECT padding = label_->GetTextPadding();
    int room = availableWidth - padding.left - padding.right - 26;
    if (room < 0) room = 0;
    if (name_.IsEmpty()) return {room, 24};
    DuiLib::CPaintManagerUI* manager = label_->GetManager();
    RECT text = {0, 0, room, 24};
    HDC dc = manager->GetPaintDC();
    HFONT old = static_cast<HFONT>(::SelectObject(dc, manager->GetFont(label_->GetFont())));
    ::DrawTextW(dc, name_.GetString(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    ::SelectObject(dc, old);
    int width = text.right - text.left;
    if (width > room) width = room;
    return {width + padding.left + padding.right + 26, 24};
}
