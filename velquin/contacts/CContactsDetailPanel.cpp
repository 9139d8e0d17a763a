#include "contacts/CContactsDetailPanel.h"

#include <algorithm>
#include <new>

#include "chat/messages/list/MessageMenuRules.h"
#include "chat/services/IPTUIChatManager.h"
#include "contacts/CContactDetailDataSource.h"
#include "contacts/CContactDetailEventHandler.h"
#include "contacts/CContactsMemberItem.h"
#include "contacts/ContactInfoEventHandler.h"
#include "contacts/ContactsRowLayout.h"
#include "controls/AccessibilityNames.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "registry/PTUIAccessors.h"
#include "controls/ControlUtils.h"
#include "richedit/CKVHLayoutUI.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kSmsAction = 72353;

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void SetButton(DuiLib::CButtonUI* button, bool visible, bool enabled) {
    if (!button) return;
    button->SetVisible(visible);
    button->SetEnabled(enabled);
}


int OuterHeightOf(DuiLib::CControlUI* control) {
    if (!control || !control->IsVisible()) return 0;
    return control->GetFixedHeight(true);
}

}  // namespace

CContactsDetailPanel::CContactsDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId), manager_(manager), callback_(callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
    if (manager_) manager_->AddMessageFilter(this);
    CreateSharedMemberButtons();
}

CContactsDetailPanel::~CContactsDetailPanel() {
    if (manager_) manager_->RemoveMessageFilter(this);
    Unhook();
    if (members_) {
        // Member rows never let a list delete them: the panel deletes those
        // still listed, then the list deletes what else it holds.
        while (members_->GetCount() > 0) {
            auto* row = dynamic_cast<CContactsMemberItem*>(members_->GetItemAt(0));
            members_->RemoveAt(0, true);
            delete row;
        }
        members_->SetAutoDestroy(true);
        members_->SetDelayedDestroy(false);
    }
    DestroySharedMemberButtons();
    NotifyDestroy();
    infoHandler_.reset();
    ClearMemberPool();
}

void CContactsDetailPanel::DoInit() {
    CVerticalLayoutUI::DoInit();
    handler_ = dynamic_cast<CContactDetailEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<CContactDetailDataSource*>(GetDataSource());
    if (!infoHandler_) infoHandler_.reset(new (std::nothrow) ContactInfoEventHandler());
    NotifyInit();
}

DuiLib::CControlUI* CContactsDetailPanel::FindNamed(const wchar_t* name) const {
    return const_cast<CContactsDetailPanel*>(this)->FindSubControl(name);
}

void CContactsDetailPanel::InitControls(POINT offset) {
    // Looked up once; a second call only refreshes the offset.
    if (!hooked_) {
        detailArea_ = FindNamed(L"vl_detail_info_area");
        nameArea_ = FindNamed(L"hl_name_area_with_star");
        avatar_ = dynamic_cast<CNewAvatarUI*>(FindNamed(L"ctr_avatar"));
        externalIcon_ = FindNamed(L"icon_external");
        topPlaceholder_ = FindNamed(L"ctr_top_placeholder");
        name_ = dynamic_cast<DuiLib::CRichEditUI*>(FindNamed(L"edit_name"));
        appIcon_ = FindNamed(L"icon_app");
        favorite_ = dynamic_cast<DuiLib::COptionUI*>(FindNamed(L"chk_favorites"));
        personalDesc_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_personal_desc"));
        presence_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_presence"));
        publicSign_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_public_sign"));
        buttonArea_ = FindNamed(L"edit_style_layout");
        chat_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(L"btn_chat"));
        sms_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(L"btn_sms"));
        meet_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(L"btn_meet"));
        call_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(L"btn_call"));
        edit_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamed(L"btn_edit"));
        personalPanel_ = dynamic_cast<DuiLib::CVerticalLayoutUI*>(FindNamed(L"vl_personal_panel"));
        teamPanel_ = FindNamed(L"vl_team_panel");
        teamTitle_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_team_title"));
        members_ = dynamic_cast<DuiLib::CListUI*>(FindNamed(L"lt_team_members"));
        noDetailArea_ = FindNamed(L"vl_no_detail_info_area");
        noDetailText_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_no_contact_channel"));
        noDetailTip_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(L"lb_add_contact_channel_tips"));
        if (appIcon_) SetAccDisplayName(appIcon_, LoadResString(64102));
        if (publicSign_) {
            publicSign_->SetText(LoadResString(10505).GetString());
            publicSign_->SetVisible(false);
        }
        if (members_) {
            // Rows are pooled: the list neither deletes nor defers them.
            members_->SetAutoDestroy(false);
            members_->SetDelayedDestroy(false);
        }
        auto notify = DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnControlNotify);
        for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(favorite_),
                                            static_cast<DuiLib::CControlUI*>(call_), static_cast<DuiLib::CControlUI*>(sms_),
                                            static_cast<DuiLib::CControlUI*>(chat_), static_cast<DuiLib::CControlUI*>(meet_),
                                            static_cast<DuiLib::CControlUI*>(edit_), static_cast<DuiLib::CControlUI*>(members_)})
            if (control) control->OnNotify += notify;
        if (members_ && members_->GetVerticalScrollBar()) members_->GetVerticalScrollBar()->OnNotify += notify;
        if (nameArea_) nameArea_->OnSize += DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnNameAreaSize);
        if (personalDesc_) personalDesc_->OnSize += DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnDescSize);
        hooked_ = true;
    }
    if (avatar_) {
        avatar_->SetEnabled(false);
        avatar_->SetPresenceOffset(offset.x, offset.y);
    }
}

void CContactsDetailPanel::Unhook() {
    if (!hooked_) return;
    hooked_ = false;
    auto notify = DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnControlNotify);
    for (DuiLib::CControlUI* control :
         {static_cast<DuiLib::CControlUI*>(favorite_), static_cast<DuiLib::CControlUI*>(call_),
          static_cast<DuiLib::CControlUI*>(sms_), static_cast<DuiLib::CControlUI*>(chat_),
          static_cast<DuiLib::CControlUI*>(meet_), static_cast<DuiLib::CControlUI*>(edit_),
          static_cast<DuiLib::CControlUI*>(members_)})
        if (control) control->OnNotify -= notify;
    if (members_ && members_->GetVerticalScrollBar()) members_->GetVerticalScrollBar()->OnNotify -= notify;
    if (nameArea_) nameArea_->OnSize -= DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnNameAreaSize);
    if (personalDesc_) personalDesc_->OnSize -= DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnDescSize);
    if (personalPanel_) {
        for (int i = 0; i < personalPanel_->GetCount(); ++i) {
            auto* row = dynamic_cast<CKVHLayoutUI*>(personalPanel_->GetItemAt(i));
            if (!row) continue;
            row->OnSize -= DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoRowSize);
            if (row->GetValue()) row->GetValue()->OnEvent -= DuiLib::MakeDelegate(this, &CContactsDetailPanel::OnInfoValueEvent);
        }
    }
}

// ---- states -----------------------------------------------------------------------------

void CContactsDetailPanel::ShowState(const Text& emptyText, bool publicSign, bool hasDetail, bool isContact,
                                     const Text& tip) {
    Show(detailArea_, hasDetail);
    Show(noDetailArea_, !hasDetail);
    if (!hasDetail) {
        if (noDetailText_) {
            noDetailText_->SetText(emptyText.GetString());
            noDetailText_->SetVisible(!emptyText.IsEmpty());
        }
        if (noDetailTip_) noDetailTip_->SetText(tip.GetString());
        return;
    }
    if (isContact) {
        Show(topPlaceholder_, false);
        for (DuiLib::CControlUI* shown : {static_cast<DuiLib::CControlUI*>(favorite_),
                                          static_cast<DuiLib::CControlUI*>(personalDesc_),
                                          static_cast<DuiLib::CControlUI*>(presence_), static_cast<DuiLib::CControlUI*>(call_),
                                          static_cast<DuiLib::CControlUI*>(sms_),
                                          static_cast<DuiLib::CControlUI*>(personalPanel_)})
            Show(shown, true);
        Show(publicSign_, false);
        Show(edit_, false);
        Show(teamPanel_, false);
    } else {
        for (DuiLib::CControlUI* shown : {topPlaceholder_, static_cast<DuiLib::CControlUI*>(favorite_),
                                          static_cast<DuiLib::CControlUI*>(edit_), teamPanel_})
            Show(shown, true);
        Show(publicSign_, publicSign);
        for (DuiLib::CControlUI* hidden : {static_cast<DuiLib::CControlUI*>(personalDesc_),
                                           static_cast<DuiLib::CControlUI*>(presence_),
                                           static_cast<DuiLib::CControlUI*>(call_), static_cast<DuiLib::CControlUI*>(sms_),
                                           static_cast<DuiLib::CControlUI*>(personalPanel_)})
            Show(hidden, false);
    }
    CentreTextBlock();
}

void CContactsDetailPanel::ShowPlainContactLayout() {
    Show(detailArea_, true);
    Show(noDetailArea_, false);
    for (DuiLib::CControlUI* shown : {static_cast<DuiLib::CControlUI*>(personalDesc_),
                                      static_cast<DuiLib::CControlUI*>(call_), static_cast<DuiLib::CControlUI*>(sms_),
                                      static_cast<DuiLib::CControlUI*>(personalPanel_)})
        Show(shown, true);
    for (DuiLib::CControlUI* hidden : {topPlaceholder_, static_cast<DuiLib::CControlUI*>(presence_),
                                       static_cast<DuiLib::CControlUI*>(publicSign_),
                                       static_cast<DuiLib::CControlUI*>(edit_), teamPanel_,
                                       static_cast<DuiLib::CControlUI*>(favorite_)})
        Show(hidden, false);
}

// ---- the top block ----------------------------------------------------------------------

void CContactsDetailPanel::SetAvatar(const Text& picture, DWORD colour, const Text& name, bool group) {
    if (!avatar_) return;
    avatar_->SetBkColor(colour);
    avatar_->SetDisplayName(name);
    if (group) {
        avatar_->SetGroupIcon(true, false, false);
        return;
    }
    avatar_->SetImagePath(picture);
}

void CContactsDetailPanel::SetCloudAvatar(const Text& name, const Text& text, const Text& picture) {
    if (!avatar_) return;
    avatar_->SetImagePath(picture, true);
    avatar_->SetText(text.GetString());
    avatar_->SetBkColor(0xFF00A48C);
    avatar_->SetDisplayName(name);
}

void CContactsDetailPanel::SetAvatarIcon(const Text& image, DWORD colour) {
    if (!avatar_) return;
    avatar_->SetBkColor(colour);
    avatar_->SetDisplayName(Text());
    avatar_->SetImagePath(image, true);
}

void CContactsDetailPanel::SetName(const Text& name, bool isApp) {
    fullName_ = name;
    if (name_) {
        name_->SetText(name.GetString());
        SetAccPrefixName(name_, LoadResString(33159));
        SetAccDisplayName(name_, name);
        SetAccSuffixName(name_, externalIcon_ && externalIcon_->IsVisible() ? LoadResString(20296) : Text());
    }
    if (appIcon_) {
        appIcon_->SetVisible(isApp);
        appIcon_->SetKeyboardEnabled(isApp);
    }
    if (nameArea_) nameArea_->NeedUpdate();
    OnNameAreaSize(nullptr);
}

void CContactsDetailPanel::SetExternalVisible(bool visible) { Show(externalIcon_, visible); }

void CContactsDetailPanel::SetPublicSignVisible(bool visible) { Show(publicSign_, visible); }

void CContactsDetailPanel::SetFavorite(bool checked) {
    if (!favorite_) return;
    favorite_->Selected(checked, false);
    const bool channel = handler_ && handler_->IsShowingChannel();
    SetAccDisplayName(favorite_, LoadResString(channel ? (checked ? 33191 : 33189) : (checked ? 33192 : 33190)));
}

void CContactsDetailPanel::SetFavoriteVisible(bool visible) { Show(favorite_, visible); }

void CContactsDetailPanel::SetPersonalDesc(const Text& text, bool hideWhenEmpty) {
    if (!personalDesc_) return;
    personalDesc_->SetText(text.GetString());
    personalDesc_->SetTabStop(!text.IsEmpty());
    personalDesc_->SetVisible(!(hideWhenEmpty && text.IsEmpty()));
    ApplyEllipsisTooltip(personalDesc_);
    SetAccPrefixName(personalDesc_, LoadResString(33102));
    CentreTextBlock();
}

void CContactsDetailPanel::SetPresence(const Text& image, const Text& text, DWORD colour, const Text& accName,
                                       int iconWidth) {
    if (!presence_) return;
    presence_->SetTextColor(colour);
    presence_->SetText(text.GetString());
    presence_->SetBkImage(image.GetString());
    SetAccPrefixName(presence_, LoadResString(33103));
    SetAccDisplayName(presence_, accName);
    RECT padding = presence_->GetTextPadding();
    padding.left = iconWidth < 8 ? 16 : iconWidth + 8;
    presence_->SetTextPadding(padding);
}

// ---- the buttons ------------------------------------------------------------------------

void CContactsDetailPanel::SetChatButton(bool visible, bool enabled) {
    SetButton(chat_, visible, enabled);
    IPTUIChatManager* chat = GetChatUIManager();
    if (chat_) chat_->SetToolTip(chat && chat->GetChatAvailability() == 2 ? LoadResString(33253).GetString() : L"");
}

void CContactsDetailPanel::SetMeetButton(bool visible, bool enabled, bool withVideo) {
    SetButton(meet_, visible, enabled);
    if (!meet_) return;
    const Text format = L"res='%s' restype='QPIMGRES' dest='15,10,27,22' highcontrast_coloradaptive='true'";
    if (withVideo)
        SetButtonForeImageSet(format, meet_, L"ICON_MEET_BLACK.SVG", L"ICON_MEET_BLACK.SVG", L"ICON_MEET_BLUE.SVG",
                              L"ICON_MEET_DISABLED.SVG");
    else
        SetButtonForeImageSet(format, meet_, L"ICON_MEET_WITHOUT_VIDEO_BLACK.SVG", L"ICON_MEET_WITHOUT_VIDEO_BLACK.SVG",
                              L"ICON_MEET_WITHOUT_VIDEO_BLUE.SVG", L"ICON_MEET_WITHOUT_VIDEO_DISABLED.SVG");
}

void CContactsDetailPanel::SetMeetButtonText(const Text& text) {
    if (meet_) meet_->SetText(text.GetString());
}

void CContactsDetailPanel::SetCallButton(bool visible, bool enabled) { SetButton(call_, visible, enabled); }
void CContactsDetailPanel::SetSmsButton(bool visible, bool enabled) { SetButton(sms_, visible, enabled); }
void CContactsDetailPanel::SetEditButton(bool visible, bool enabled) { SetButton(edit_, visible, enabled); }

void CContactsDetailPanel::SetButtonTexts(const Text& chat, const Text& meet, const Text& sms, const Text& call,
                                          const Text& edit) {
    const struct {
        DuiLib::CButtonUI* button;
        const Text& text;
    } table[] = {{chat_, chat}, {meet_, meet}, {sms_, sms}, {call_, call}, {edit_, edit}};
    for (const auto& entry : table)
        if (entry.button) entry.button->SetText(entry.text.GetString());
}

void CContactsDetailPanel::UpdateActionArea() {
    if (!buttonArea_) return;
    bool any = false;
    for (DuiLib::CButtonUI* button : {chat_, sms_, meet_, call_, edit_})
        if (button && button->IsVisible()) any = true;
    buttonArea_->SetVisible(any);
}

void CContactsDetailPanel::SetTabStops() {
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(name_),
                                        static_cast<DuiLib::CControlUI*>(personalDesc_),
                                        static_cast<DuiLib::CControlUI*>(presence_),
                                        static_cast<DuiLib::CControlUI*>(teamTitle_)})
        if (control) control->SetTabStop(true);
}

// ---- fitting ----------------------------------------------------------------------------

bool CContactsDetailPanel::OnNameAreaSize(void*) {
    if (!nameArea_ || !name_) return true;
    const RECT area = nameArea_->GetPos();
    const RECT namePadding = name_->GetPadding(true);
    int available = area.right - area.left - namePadding.left - namePadding.right;
    // The external mark shares the line too: a long name leaves it room.
    available -= OuterControlWidth(favorite_) + OuterControlWidth(appIcon_) + OuterControlWidth(externalIcon_);
    if (available < 1) return true;
    name_->SetText(fullName_.GetString());
    SIZE fit = name_->GetFitContentSize(available);
    const int maxHeight = name_->GetMaxHeight(true);
    Text tooltip;
    // A name that cannot wrap (one long word) overflows the width instead
    // of the height: it is shortened the same way.
    auto tooBig = [&](const SIZE& size) { return (maxHeight > 0 && size.cy > maxHeight) || size.cx > available; };
    if (tooBig(fit)) {
        // The name less 3, 6, 9 ... characters with "..." until it fits (at
        // most down to 2 characters); the fewest cuts that fit are found by
        // halving, as a long name would take thousands of measurements.
        const int length = fullName_.GetLength();
        auto measure = [&](int cuts) {
            name_->SetText((fullName_.Left(length - 3 * cuts) + L"...").GetString());
            return name_->GetFitContentSize(available);
        };
        const int cuts = FewestCutsThatFit(length, [&](int n) { return !tooBig(measure(n)); });
        if (cuts > 0) fit = measure(cuts);
        if (maxHeight > 0) fit.cy = std::min<LONG>(fit.cy, maxHeight);
        tooltip = fullName_;
    }
    name_->SetToolTip(tooltip.GetString());
    name_->SetFixedWidth(std::min<int>(fit.cx, available), false);
    name_->SetFixedHeight(fit.cy, false);
    // The line is never lower than the star or a mark beside the name, so
    // none of them is cut.
    int line = fit.cy;
    for (DuiLib::CControlUI* mark : {static_cast<DuiLib::CControlUI*>(favorite_), appIcon_, externalIcon_}) {
        if (!mark || !mark->IsVisible()) continue;
        const RECT padding = mark->GetPadding(true);
        line = std::max<int>(line, mark->GetFixedHeight(true) + padding.top + padding.bottom);
    }
    nameArea_->SetFixedHeight(line, false);
    CentreTextBlock();
    return true;
}

bool CContactsDetailPanel::OnDescSize(void*) {
    if (personalDesc_) ApplyEllipsisTooltip(personalDesc_);
    return true;
}

// Centres the name, description and public sign against the avatar.
void CContactsDetailPanel::CentreTextBlock() {
    if (!personalDesc_ || !publicSign_ || !avatar_ || !topPlaceholder_ || !nameArea_) return;
    const int avatarHeight = avatar_->GetFixedHeight(true);
    const int desc = OuterHeightOf(personalDesc_);
    const int name = nameArea_->GetFixedHeight(true) + OuterHeightOf(publicSign_);
    topPlaceholder_->SetFixedHeight(std::max(0, (avatarHeight - desc - name) / 2), false);
}

// ---- notifications and keys -------------------------------------------------------------

bool CContactsDetailPanel::OnControlNotify(void* param) {
    if (auto* msg = static_cast<DuiLib::TNotifyUI*>(param)) Notify(*msg);
    return true;
}

void CContactsDetailPanel::Notify(DuiLib::TNotifyUI& msg) {
    if (!handler_) return;
    if (msg.sType == DUI_MSGTYPE_CLICK) {
        if (msg.pSender == chat_) handler_->OnAction(20101);
        else if (msg.pSender == meet_) handler_->OnAction(20102);
        else if (msg.pSender == call_) handler_->OnAction(20103);
        else if (msg.pSender == edit_) handler_->OnAction(20104);
        else if (msg.pSender == sms_ && source_) OnSmsClicked();
    } else if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && msg.pSender == favorite_) {
        handler_->OnFavoriteChanged(favorite_->IsSelected());
    } else if (msg.sType == L"listscroll" && members_ && msg.pSender == members_->GetVerticalScrollBar()) {
        const SIZE range = members_->GetScrollRange();
        const SIZE position = members_->GetScrollPos();
        handler_->OnMembersScroll(range.cy, position.cy, msg.wParam == 2);
    } else if (msg.sType == L"listupdated" && msg.pSender == members_) {
        handler_->OnMembersUpdated();
    } else if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender == members_) {
        handler_->OnMemberSelect(static_cast<int>(msg.wParam), true, false);
        handler_->OnMemberItemSelect(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    }
}

void CContactsDetailPanel::OnSmsClicked() {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!source_ || !phone) return;
    const Text id = source_->GetShownContactId();
    IPTUIPhoneManager::LabelledNumbers numbers;
    phone->CollectContactNumbers(id, numbers);
    if (numbers.size() == 1) {
        if (handler_) handler_->OnAction(kSmsAction);
        return;
    }
    if (numbers.size() < 2 || !sms_ || !manager_) return;
    // Logical screen units of the window, as the menus take them.
    const RECT pos = sms_->GetPos();
    POINT point = {};
    if (!GetControlScreenPoint(&point, sms_, {pos.left, pos.bottom})) return;
    DuiLib::CScalable scale = ContextMenuScaleOf(manager_);
    if (CSessionMenuHelper* helper = GetSessionMenuHelper()) helper->TrackMenu(point, id, &scale);
}

LRESULT CContactsDetailPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message != WM_KEYDOWN || !handler_) return 0;
    if (IsVisible() && (wParam == 'C' || wParam == 'c') && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        !IsMessageCopyAllowed()) {
        handled = true;
        return 0;
    }
    BOOL answer = FALSE;
    handler_->OnViewEvent(kViewEventKeyDown, static_cast<int32_t>(wParam), static_cast<INT_PTR>(lParam), &answer);
    if (answer) handled = true;
    return 0;
}

// ---- the member list --------------------------------------------------------------------

void CContactsDetailPanel::SetTeamTitle(const Text& text) {
    if (teamTitle_) teamTitle_->SetText(text.GetString());
}

int CContactsDetailPanel::GetMemberCount() { return members_ ? members_->GetCount() : 0; }

CContactsMemberItem* CContactsDetailPanel::GetMemberItemAt(int index, bool remove) {
    if (!members_ || index < 0 || index >= members_->GetCount()) return nullptr;
    auto* row = dynamic_cast<CContactsMemberItem*>(members_->GetItemAt(index));
    if (row && remove) members_->RemoveAt(index, true);
    return row;
}

bool CContactsDetailPanel::AddMemberItem(CContactsMemberItem* row) { return members_ && row && members_->Add(row); }

int CContactsDetailPanel::GetMembersCurSel() { return members_ ? members_->GetCurSel() : -1; }

void CContactsDetailPanel::ClearMembersSelection() {
    if (members_) members_->SelectItem(-1, false, false);
}

void CContactsDetailPanel::MoveMemberSelection(bool forward) {
    if (!members_) return;
    const int next = members_->GetNextItem(forward);
    if (next < 0 || next == members_->GetCurSel()) return;
    members_->SelectItem(next, true, true);
}

void CContactsDetailPanel::ScrollMembersTo(int position) {
    if (!members_) return;
    SIZE pos = members_->GetScrollPos();
    pos.cy = position;
    members_->SetScrollPos(pos);
}

int CContactsDetailPanel::GetMembersScrollPos() { return members_ ? members_->GetScrollPos().cy : 0; }

void CContactsDetailPanel::RelayoutMembers() {
    if (!members_) return;
    members_->SetPos(members_->GetPos());
    members_->Invalidate();
}

RECT CContactsDetailPanel::GetMembersBodyRect() const { return members_ ? members_->GetPos() : RECT{}; }

bool CContactsDetailPanel::IsSharedButtonFocused() {
    auto* row = GetMemberItemAt(GetMembersCurSel(), false);
    SharedMemberButtons* set = SharedMemberButtons::Get();
    DuiLib::CControlUI* focus = manager_ ? manager_->GetFocus() : nullptr;
    // Wherever the buttons sit (the hovered row may not be the selected one).
    return row && set && focus && set->Holds(focus);
}

// ---- the pool ---------------------------------------------------------------------------

bool CContactsDetailPanel::PoolMember(CContactsMemberItem* row) {
    if (!row || pool_.size() > kPoolLimit) return false;
    if (std::find(pool_.begin(), pool_.end(), row) == pool_.end()) pool_.push_back(row);
    return true;
}

CContactsMemberItem* CContactsDetailPanel::TakePooledMember() { return pool_.empty() ? nullptr : pool_.front(); }

void CContactsDetailPanel::PopPooledMember() {
    if (!pool_.empty()) pool_.pop_front();
}

void CContactsDetailPanel::ClearMemberPool() {
    for (CContactsMemberItem* row : pool_) delete row;
    pool_.clear();
}
