#include "chat/popups/CQumoAtListItemUI.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr DWORD kAtRowSelectedBk = 0xFF0E71EB;
constexpr DWORD kAtRowSelectedText = 0xFFFFFFFF;
constexpr DWORD kAtRowNormalBk = 0xFFFFFFFF;
constexpr DWORD kAtRowNormalText = 0xFF3A3C3E;
constexpr wchar_t kAllPicture[] = L"NPT_CHAT_ICON_AT_ALL.PNG";
constexpr wchar_t kAllText[] = L"all";
constexpr int kAvatarSide = 24;
constexpr int kCommandPrefixText = 64101;

}  // namespace

CQumoAtListItemUI::CQumoAtListItemUI(ISessionService* service, IAtListItemSink* sink,
                                     DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : service_(service), sink_(sink), manager_(manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"XML", callback, manager, this);
    SetFixedHeight(kRowHeight);
}

void CQumoAtListItemUI::BindControls() {
    label_ = static_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_buddyname"));
    if (DuiLib::CControlUI* avatar = FindSubControl(L"ui_avatar"))
        avatar_ = static_cast<CNewAvatarUI*>(avatar->GetInterface(L"NewAvatarUI"));
    ApplySelectionLook();
}

CQumoAtListItemUI::~CQumoAtListItemUI() = default;

LPCTSTR CQumoAtListItemUI::GetClass() const { return L"QumoAtListItemUI"; }

LPVOID CQumoAtListItemUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"QumoAtListItemUI") == 0) return this;
    return CListContainerElementUI::GetInterface(pstrName);
}

void CQumoAtListItemUI::Set(const WideText& key, int font, bool isAll, AtListItemKind kind) {
    key_ = key;
    font_ = font;
    isAll_ = isAll;
    kind_ = kind;
}

// ---- texts ----------------------------------------------------------------------

void CQumoAtListItemUI::UpdateStrings() {
    if (!service_) return;
    if (isAll_) {
        name_ = display_ = kAllText;
        secondary_.Empty();
        return;
    }
    if (kind_ == kAtListItemChannel) {
        IHostGroup* group = service_->GetGroupById(key_);
        name_ = display_ = group ? WideText(group->GetName()) : WideText();
        secondary_.Empty();
        return;
    }
    uint8_t isMe = 0;
    name_.Empty();
    service_->GetBuddyNameByJid(key_, name_, isMe);
    IHostBuddy* buddy = service_->GetBuddyByJid(key_);
    secondary_ = buddy ? WideText(buddy->GetEmail()) : WideText();
    if (!name_.IsEmpty() && !secondary_.IsEmpty()) display_.Format(L"%s<%s>", name_.GetString(), secondary_.GetString());
    else display_ = name_.IsEmpty() ? secondary_ : name_;
}

void CQumoAtListItemUI::UpdateControls(int index, int count, const WideText& positionText) {
    if (DuiLib::CAccProxy* proxy = GetAccProxyObject())
        proxy->SetAccPrefixName(kind_ == kAtListItemCommand ? LoadResString(kCommandPrefixText).GetString() : L"");
    if (avatar_) {
        const bool shown = kind_ == kAtListItemAll || kind_ == kAtListItemMember;
        if (shown) {
            avatar_->SetFixedWidth(kAvatarSide);
            avatar_->SetFixedHeight(kAvatarSide);
            avatar_->SetPadding(RECT{16, 2, 0, 0});
            avatar_->SetDisplayName(display_);
        }
        avatar_->SetVisible(shown);
    }
    if (label_) {
        // Without an avatar the name keeps the avatar's left margin.
        label_->SetPadding(RECT{kind_ == kAtListItemChannel || kind_ == kAtListItemCommand ? 16 : 0, 0, 12, 0});
        label_->SetFont(font_);
        label_->SetText(kind_ == kAtListItemChannel ? (L"#" + name_).GetString() : name_.GetString());
        label_->SetVisible(true);
    }
    WideText position = positionText;
    position.Replace(L"%1", std::to_wstring(index + 1).c_str());
    position.Replace(L"%2", std::to_wstring(count).c_str());
    if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) proxy->SetAccDisplayName((name_ + L" " + position).GetString());
}

// ---- avatar -----------------------------------------------------------------------

void CQumoAtListItemUI::ResetAvatarPicture() {
    if (avatar_ && !avatar_->GetImagePath().IsEmpty()) avatar_->SetImagePath(WideText());
}

void CQumoAtListItemUI::UpdateAvatarPicture() {
    if (!avatar_ || (kind_ != kAtListItemAll && kind_ != kAtListItemMember)) return;
    if (isAll_) {
        avatar_->SetImagePath(kAllPicture, true);
        UpdatePresence();
        return;
    }
    avatar_->SetBkColor(GetColorForName(key_));
    IHostMessenger* messenger = service_ ? service_->GetMessenger() : nullptr;
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(key_, 0, 0) : nullptr;
    // An unknown buddy keeps its initials and shows no badge.
    if (!buddy) return;
    const WideText picture = buddy->GetPicturePath();
    if (!picture.IsEmpty() || !avatar_->GetImagePath().IsEmpty()) avatar_->SetImagePath(picture);
    UpdatePresence();
}

void CQumoAtListItemUI::UpdatePresence() {
    if (!avatar_) return;
    int state = -1;
    if (!isAll_ && kind_ == kAtListItemMember) {
        IPTUIChatManager* chat = GetChatUIManager();
        CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
        IHostBuddy* buddy = service_ ? service_->GetBuddyByJid(key_) : nullptr;
        if (presence && buddy) state = presence->GetBuddyPresence(buddy);
    }
    avatar_->SetPresence(state, IsSelected(), false, false);
}

// ---- selection and mouse --------------------------------------------------------------

void CQumoAtListItemUI::ApplySelectionLook() {
    const bool selected = IsSelected();
    SetBkColor(selected ? kAtRowSelectedBk : kAtRowNormalBk);
    if (label_) label_->SetTextColor(selected ? kAtRowSelectedText : kAtRowNormalText);
}

bool CQumoAtListItemUI::Select(bool bSelect, bool bTriggerEvent) {
    const bool was = IsSelected();
    const bool done = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    ApplySelectionLook();
    if (kind_ == kAtListItemMember || kind_ == kAtListItemAll) UpdatePresence();
    if (IsSelected() && !was && m_pManager)
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_pManager->GetPaintWindow(), this, 0);
    return done;
}

void CQumoAtListItemUI::DoEvent(DuiLib::TEventUI& event) {
    const DuiLib::EVENTTYPE_UI type = static_cast<DuiLib::EVENTTYPE_UI>(event.Type);
    // The sink may hide the popup: the row stays, only the window hides.
    CListContainerElementUI::DoEvent(event);
    if (!sink_) return;
    if (type == DuiLib::UIEVENT_MOUSEENTER) sink_->OnItemMouseEnter(key_, secondary_);
    else if (type == DuiLib::UIEVENT_MOUSELEAVE) sink_->OnItemMouseLeave(key_);
    else if (type == DuiLib::UIEVENT_BUTTONUP) sink_->OnItemClick(key_, name_, kind_);
}
