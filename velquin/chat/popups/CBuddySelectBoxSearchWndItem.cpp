#include "chat/popups/CBuddySelectBoxSearchWndItem.h"

#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ChatServiceHelpers.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr DWORD kSelectedText = 0xFFFFFFFF;
constexpr DWORD kNormalText = 0xFF232333;
constexpr DWORD kSelectedBackground = 0xFF0E71EB;
constexpr wchar_t kExternalSelected[] = L"res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' ";
constexpr wchar_t kExternalNormal[] = L"res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ";
constexpr int kBoldFont = 2;
constexpr int kGroupBadge = 7;

bool IsBuddyMode(BuddySearchItemMode mode) {
    return mode == kBuddySearchBuddyOrGroup || mode == kBuddySearchBuddy || mode == kBuddySearchBuddyBold ||
           mode == kBuddySearchNameAndEmail;
}

// A control of the row's own tree by name; the row may not belong to a
// paint manager yet.
DuiLib::CControlUI* FindByName(DuiLib::CControlUI* control, const wchar_t* name) {
    if (!control) return nullptr;
    if (control->GetName() == name) return control;
    auto* container = static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container"));
    for (int i = 0; container && i < container->GetCount(); ++i)
        if (DuiLib::CControlUI* found = FindByName(container->GetItemAt(i), name)) return found;
    return nullptr;
}

template <class T>
T* Sub(DuiLib::CContainerUI* row, const wchar_t* name) {
    return static_cast<T*>(FindByName(row, name));
}

// A buddy the messenger knows, else one of its last directory answer.
IHostBuddy* FindBuddyOrDirectoryEntry(IHostMessenger* messenger, const WideText& jid) {
    if (IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0)) return buddy;
    IHostBuddyDirectory* directory = messenger->GetBuddyDirectory();
    return directory ? directory->FindBuddy(jid) : nullptr;
}

}  // namespace

CBuddySelectBoxSearchWndItem::CBuddySelectBoxSearchWndItem(DuiLib::CPaintManagerUI* manager,
                                                           DuiLib::IDialogBuilderCallback* callback,
                                                           IBuddySelectBoxSearchWndItemSink* sink)
    : sink_(sink) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"XML", callback, manager, this);
    SetFixedHeight(kRowHeight);
    FindControls();
}

CBuddySelectBoxSearchWndItem::~CBuddySelectBoxSearchWndItem() = default;

LPCTSTR CBuddySelectBoxSearchWndItem::GetClass() const { return L"BuddySelectBoxSearchWndItem"; }

LPVOID CBuddySelectBoxSearchWndItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"BuddySelectBoxSearchWndItem") == 0) return this;
    return CListContainerElementUI::GetInterface(pstrName);
}

void CBuddySelectBoxSearchWndItem::FindControls() {
    background_ = Sub<DuiLib::CControlUI>(this, L"item_searched");
    check_ = Sub<DuiLib::COptionUI>(this, L"chk_public_group");
    avatarBox_ = Sub<DuiLib::CControlUI>(this, L"ctn_avatar");
    avatar_ = Sub<CNewAvatarUI>(this, L"lb_buddy_avatar");
    if (avatar_ && !avatar_->GetInterface(L"NewAvatarUI")) avatar_ = nullptr;
    name_ = Sub<DuiLib::CLabelUI>(this, L"lb_name");
    external_ = Sub<DuiLib::CControlUI>(this, L"icon_external");
    status_ = Sub<DuiLib::CLabelUI>(this, L"lb_status_text");
    owner_ = Sub<DuiLib::CLabelUI>(this, L"lb_group_owner");
    extraIcon_ = Sub<DuiLib::CControlUI>(this, L"extra_icon");
    if (check_) check_->OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchWndItem::OnChildNotify);
    if (extraIcon_) extraIcon_->OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchWndItem::OnChildNotify);
    if (name_) name_->OnSize += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchWndItem::OnNameSize);
    if (status_) status_->OnSize += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchWndItem::OnNameSize);
}

bool CBuddySelectBoxSearchWndItem::IsGroupKey() const {
    if (groupKey_ >= 0) return groupKey_ != 0;
    ISessionService* service = GetChatSubManager2();
    return service && (service->IsChannel(key_) || service->IsKnownGroup(key_));
}

// ---- filling ---------------------------------------------------------------------

void CBuddySelectBoxSearchWndItem::UpdateContent() {
    if (key_.IsEmpty() && mode_ != kBuddySearchSecondText) return;
    if (!GetHostMessengerFromUI() || !GetChatSubManager2()) return;
    // Whether the key is a group is asked once per fill.
    groupKey_ = -1;
    groupKey_ = IsGroupKey() ? 1 : 0;
    SetEnabled(mode_ != kBuddySearchSecondText && mode_ != kBuddySearchGroupRecord);
    bool filled = true;
    switch (mode_) {
    case kBuddySearchGroupWithCheck: filled = FillGroupWithCheck(); break;
    case kBuddySearchBuddyOrGroup: filled = FillBuddyOrGroup(true, false); break;
    case kBuddySearchBuddy: filled = FillBuddyOrGroup(false, false); break;
    case kBuddySearchBuddyBold: filled = FillBuddyOrGroup(false, true); break;
    case kBuddySearchSecondText:
        if (check_) check_->SetVisible(false);
        if (avatarBox_) avatarBox_->SetVisible(false);
        if (owner_) owner_->SetVisible(false);
        if (name_) name_->SetText(secondText_.GetString());
        break;
    case kBuddySearchGroupRecord: {
        if (check_) check_->SetVisible(false);
        if (avatarBox_) avatarBox_->SetVisible(false);
        WideText text;
        text.Format(L"%s (%d)", group_.name.GetString(), group_.memberCount);
        if (name_) name_->SetText(text.GetString()), name_->SetFont(kBoldFont);
        if (owner_) owner_->SetText(group_.ownerName.GetString()), owner_->SetVisible(true);
        break;
    }
    case kBuddySearchNameAndEmail: FillNameAndEmail(); break;
    }
    if (!filled && filledKey_ != key_) {
        // A reused row must not show the previous candidate under this key.
        if (check_) check_->SetVisible(false);
        if (avatarBox_) avatarBox_->SetVisible(false);
        if (owner_) owner_->SetVisible(false);
        if (status_) status_->SetVisible(false);
        if (name_) name_->SetText(key_.GetString());
        filled = true;
    }
    if (filled) {
        filledKey_ = key_;
        UpdateExternalIcon();
        UpdateSelectionLook();
        UpdateAccessibleName();
    }
    groupKey_ = -1;
}

bool CBuddySelectBoxSearchWndItem::FillGroupWithCheck() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger->GetGroup(key_);
    const WideText name = group ? group->GetName() : WideText();
    if (name.IsEmpty()) return false;
    WideText ownerName;
    const WideText ownerJid = group->GetOwnerJid();
    if (IHostBuddy* owner = messenger->FindBuddy(ownerJid, 0, 0)) {
        ownerName = CChatUIManager::GetBuddyDisplayName(owner);
        if (owner->GetDisplayName().IsEmpty()) return false;  // the owner's name is still coming
    }
    WideText text;
    text.Format(L"%s (%d)", name.GetString(), group->GetMemberCount());
    if (check_) check_->SetVisible(true);
    if (avatarBox_) avatarBox_->SetVisible(false);
    if (name_) name_->SetText(text.GetString());
    if (owner_) owner_->SetText(ownerName.GetString()), owner_->SetVisible(true);
    return true;
}

bool CBuddySelectBoxSearchWndItem::FillBuddyOrGroup(bool groupsToo, bool bold) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    WideText name, status;
    if (IHostGroup* group = groupsToo ? messenger->GetGroup(key_) : nullptr) {
        name = group->GetName();
    } else if (IHostBuddy* buddy = FindBuddyOrDirectoryEntry(messenger, key_)) {
        name = CChatUIManager::GetBuddyDisplayName(buddy);
        status = buddy->GetTitle();
    } else {
        return false;
    }
    if (check_) check_->SetVisible(false);
    if (avatarBox_) avatarBox_->SetVisible(true);
    if (owner_) owner_->SetVisible(false);
    if (name_) {
        name_->SetText(name.GetString());
        if (bold) name_->SetFont(kBoldFont);
    }
    if (status_) {
        const bool withStatus = mode_ != kBuddySearchBuddy;
        status_->SetText(withStatus ? status.GetString() : L"");
        status_->SetVisible(withStatus && !status.IsEmpty());
    }
    FillAvatar();
    UpdatePresence();
    return true;
}

void CBuddySelectBoxSearchWndItem::FillNameAndEmail() {
    if (check_) check_->SetVisible(false);
    if (avatarBox_) avatarBox_->SetVisible(false);
    if (owner_) owner_->SetVisible(false);
    IHostBuddy* buddy = FindBuddyOrDirectoryEntry(GetHostMessengerFromUI(), key_);
    const WideText name = buddy ? CChatUIManager::GetBuddyDisplayName(buddy) : key_;
    const WideText email = buddy ? buddy->GetEmail() : key_;
    WideText text = name;
    if (!email.IsEmpty() && name.CompareNoCase(email) != 0) text += L" <" + email + L">";
    if (name_) name_->SetText(text.GetString());
}

void CBuddySelectBoxSearchWndItem::FillAvatar() {
    if (!avatar_) return;
    ISessionService* service = GetChatSubManager2();
    if (IsGroupKey()) {
        avatar_->SetSmallGroupIcon(IsSelected(), false);
        return;
    }
    IHostBuddy* buddy = service->GetBuddyByJid(key_);
    WideText picture, name;
    if (buddy) {
        picture = buddy->GetSecondText();
        name = CChatUIManager::GetBuddyDisplayName(buddy);
    }
    // Without a picture before or now the tile stays as it is rendered.
    if (!picture.IsEmpty() || !avatar_->GetImagePath().IsEmpty()) avatar_->SetImagePath(picture);
    avatar_->SetDisplayName(name.IsEmpty() ? (name_ ? WideText(name_->GetText().GetData()) : key_) : name);
    avatar_->SetBkColor(GetColorForName(key_));
    avatar_->SetUserId(key_);
}

void CBuddySelectBoxSearchWndItem::UpdatePresence() {
    if (!avatar_) return;
    ISessionService* service = GetChatSubManager2();
    int state = -1;
    if (IsGroupKey()) {
        state = service && service->HasGroupBadge(key_) ? kGroupBadge : -1;
        avatar_->SetPresence(state, IsSelected(), false, false);
        return;
    }
    IPTUIChatManager* chat = GetChatUIManager();
    IPTUIIMPresenceManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    IHostBuddy* buddy = service ? service->GetBuddyByJid(key_) : nullptr;
    if (presence && buddy) state = presence->GetBuddyPresence(buddy);
    // An unknown state leaves the badge as it is.
    if (state >= 0) avatar_->SetPresence(state, IsSelected(), false, false);
}

void CBuddySelectBoxSearchWndItem::UpdateExternalIcon() {
    ISessionService* service = GetChatSubManager2();
    if (external_) external_->SetVisible(service && service->IsExternalBuddy(key_) != 0);
}

// ---- look, names and tooltips --------------------------------------------------------

void CBuddySelectBoxSearchWndItem::UpdateSelectionLook() {
    const bool selected = IsSelected();
    if (lookSelected_ != (selected ? 1 : 0)) {
        lookSelected_ = selected ? 1 : 0;
        if (background_) background_->SetBkColor(selected ? kSelectedBackground : 0);
        if (name_) name_->SetTextColor(selected ? kSelectedText : kNormalText);
        if (status_) status_->SetTextColor(selected ? kSelectedText : kNormalText);
        if (external_) external_->SetBkImage(selected ? kExternalSelected : kExternalNormal);
    }
    if (avatar_ && avatarBox_ && avatarBox_->IsVisible() && IsBuddyMode(mode_)) UpdatePresence();
}

void CBuddySelectBoxSearchWndItem::UpdateAccessibleName() {
    const WideText name = name_ ? WideText(name_->GetText().GetData()) : WideText();
    if (IsGroupKey()) {
        accessibleName_ = name + L" Channel ";
    } else {
        WideText presenceText;
        IPTUIChatManager* chat = GetChatUIManager();
        IPTUIIMPresenceManager* presence = chat ? chat->GetPresenceManager() : nullptr;
        ISessionService* service = GetChatSubManager2();
        IHostBuddy* buddy = service ? service->GetBuddyByJid(key_) : nullptr;
        if (presence && buddy) presenceText = presence->GetPresenceText(presence->GetBuddyPresence(buddy));
        const WideText status = status_ ? WideText(status_->GetText().GetData()) : WideText();
        accessibleName_ = name + L" " + presenceText + L" " + status;
    }
    if (external_ && external_->IsVisible()) accessibleName_ += L" " + LoadResString(20296);
    if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) proxy->SetAccDisplayName(accessibleName_.GetString());
}

bool CBuddySelectBoxSearchWndItem::OnNameSize(void* param) {
    auto* label = static_cast<DuiLib::CLabelUI*>(param);
    if (label == name_ && IsGroupKey()) {
        UpdateNameTooltip();
    } else if (label) {
        ApplyEllipsisTooltip(label);
    }
    return true;
}

void CBuddySelectBoxSearchWndItem::UpdateNameTooltip() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger ? messenger->GetGroup(key_) : nullptr;
    if (!group || !name_) return;
    std::vector<WideText> members, words;
    for (int i = 0; i < group->GetMemberCount(); ++i) members.push_back(group->GetMemberAt(i));
    SplitCommaSeparated(group->GetName(), words);
    WideText text;
    name_->SetToolTip(BuildMemberNamesText(text, members, words).GetString());
}

void CBuddySelectBoxSearchWndItem::SetIconImage(const WideText& image) {
    if (!extraIcon_) return;
    extraIcon_->SetBkImage(image.GetString());
    extraIcon_->SetVisible(true);
}

void CBuddySelectBoxSearchWndItem::EnableExtraIcon() {
    if (!extraIcon_) return;
    extraIcon_->SetKeyboardEnabled(true);
    extraIcon_->SetEnabled(true);
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const bool group = messenger && messenger->GetGroup(key_);
    WideText name = LoadResString(group ? 39015 : 39014);
    name.Replace(L"%s", name_ ? name_->GetText().GetData() : L"");
    if (DuiLib::CAccProxy* proxy = extraIcon_->GetAccProxyObject()) proxy->SetAccDisplayName(name.GetString());
}

// ---- input -----------------------------------------------------------------------

bool CBuddySelectBoxSearchWndItem::Select(bool bSelect, bool bTriggerEvent) {
    const bool was = IsSelected();
    const bool done = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    UpdateSelectionLook();
    if (IsSelected() && !was && m_pManager) {
        // A newly selected row is where a screen reader's focus goes.
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_pManager->GetPaintWindow(), this, 0);
    }
    return done;
}

bool CBuddySelectBoxSearchWndItem::Activate() {
    if (!CListContainerElementUI::Activate()) return false;
    if (sink_) sink_->OnItemChosen(key_);
    return true;
}

void CBuddySelectBoxSearchWndItem::DoEvent(DuiLib::TEventUI& event) {
    // While its mouse handling is off the row's events belong to its list.
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        return;
    }
    // A child's enter and leave reach the row too: it stays selected while
    // the pointer is anywhere over it.
    if (IsEnabled()) {
        if (event.Type == DuiLib::UIEVENT_MOUSEENTER && !IsSelected()) Select(true);
        else if (event.Type == DuiLib::UIEVENT_MOUSELEAVE && !::PtInRect(&m_rcItem, event.ptMouse)) Select(false);
    }
    if (event.Type == DuiLib::UIEVENT_BUTTONDOWN && IsEnabled() && sink_ && ::PtInRect(&m_rcItem, event.ptMouse)) {
        if (mode_ == kBuddySearchGroupWithCheck) {
            if (check_ && check_->IsVisible()) check_->Selected(!check_->IsSelected());
        } else if (IsBuddyMode(mode_)) {
            sink_->OnItemChosen(key_);
        }
        return;
    }
    CListContainerElementUI::DoEvent(event);
}

bool CBuddySelectBoxSearchWndItem::OnChildNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->pSender == check_ && msg->sType == L"selectchanged") {
        if (sink_) sink_->OnItemChecked(group_, check_->IsSelected());
    } else if (msg->pSender == extraIcon_ && msg->sType == L"click") {
        if (extraIconSink_) extraIconSink_->RemoveTargetById(key_);
    }
    return true;
}
