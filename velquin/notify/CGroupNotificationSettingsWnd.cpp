#include "notify/CGroupNotificationSettingsWnd.h"
#include <set>

#include "CRichEditUI.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/CContactsItemBase.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/NotificationSettingsRules.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;
using TextList = std::vector<WideText>;

namespace {

constexpr int kGroupTipsWidth = 600;
constexpr const wchar_t* kOptionNames[3] = {L"radiobtn_setting_group_notifications_all_messages",
                                            L"radiobtn_setting_group_notifications_mention_messages",
                                            L"radiobtn_setting_group_notifications_nothing"};
// The label strings of the row codes 0 all, 1 mentions, 2 nothing.
constexpr int kLevelStrings[3] = {32163, 32164, 32165};

WideText GroupName(IHostMessenger& messenger, const WideText& id) {
    IHostGroup* group = messenger.GetGroup(id);
    return group ? group->GetName() : WideText();
}

// Row code -> the host's entry code; 0 for anything else.
int HostCode(int code) { return code >= 0 && code <= 2 ? code + 1 : 0; }

}  // namespace

// ---- a row -------------------------------------------------------------------------------

CGroupNotificationSettingsItem::CGroupNotificationSettingsItem(DuiLib::CPaintManagerUI* manager) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    SetFixedHeight(kSettingsRowHeight);
    FindRowControl(this, groupPart_, L"win_group_info");
    FindRowControl(this, name_, L"lb_group_name");
    FindRowControl(this, separatorPart_, L"win_separator");
    for (int code = 0; code < 3; ++code) {
        FindRowControl(this, options_[code], kOptionNames[code]);
        if (!options_[code]) continue;
        options_[code]->OnNotify += DuiLib::MakeDelegate(this, &CGroupNotificationSettingsItem::OnOptionNotify);
        if (DuiLib::CAccProxy* proxy = options_[code]->GetAccProxyObject())
            proxy->SetAccDisplayName(LoadResString(kLevelStrings[code]).c_str());
    }
}

void CGroupNotificationSettingsItem::UpdateAsSeparator() {
    separator_ = true;
    ShowControl(separatorPart_, true);
    ShowControl(groupPart_, false);
}

void CGroupNotificationSettingsItem::UpdateAsGroup() {
    separator_ = false;
    ShowControl(separatorPart_, false);
    ShowControl(groupPart_, true);
    if (id_.IsEmpty() || !options_[0] || !options_[1] || !options_[2]) return;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const WideText name = messenger ? GroupName(*messenger, id_) : WideText();
    for (DuiLib::COptionUI* option : options_) option->SetGroup(id_.c_str());
    if (name_) {
        name_->SetText(name.c_str());
        const RECT padding = name_->GetTextPadding(true);
        DuiLib::CPaintManagerUI* pm = GetManager();
        SIZE size{0, 0};
        if (pm) {
            HDC dc = pm->GetPaintDC();
            HGDIOBJ old = ::SelectObject(dc, pm->GetFont(name_->GetFont()));
            ::GetTextExtentPoint32W(dc, name.c_str(), name.GetLength(), &size);
            ::SelectObject(dc, old);
        }
        name_->SetToolTip(name_->GetFixedWidth(true) < size.cx + padding.left + padding.right ? name.c_str() : L"");
        if (name_->IsVisible()) {
            const WideText prefix = name + L", " + LoadResString(2919) + L": ";
            for (DuiLib::COptionUI* option : options_)
                if (DuiLib::CAccProxy* proxy = option->GetAccProxyObject()) proxy->SetAccPrefixName(prefix.c_str());
        }
    }
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    bool mentions = service->IsSessionNotifyLevel2(id_);
    bool nothing = service->IsSessionNotifyLevel3(id_);
    bool all = service->IsSessionNotifyLevel1(id_);
    if (!service->HasSessionNotifyLevel(id_)) {
        const int desktop = service->GetNotifyMode();
        nothing = desktop == 0;
        mentions = desktop == 1;
        all = desktop == 2;
    }
    if (all) stored_ = 0;
    else if (mentions) stored_ = 1;
    else if (nothing) stored_ = 2;
    int pending = -1;
    if (sink_ && sink_->QueryPendingLevel(id_, pending)) {
        all = pending == 0;
        mentions = pending == 1;
        nothing = pending == 2;
    }
    options_[0]->Selected(all, false);
    options_[1]->Selected(mentions, false);
    options_[2]->Selected(nothing, false);
}

bool CGroupNotificationSettingsItem::OnOptionNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg->sType != L"selectchanged" || !sink_) return true;
    for (int code = 0; code < 3; ++code)
        if (msg->pSender == options_[code] && options_[code]->IsSelected())
            sink_->OnLevelChosen(id_, code, code != stored_);
    return true;
}

void CGroupNotificationSettingsItem::MoveChoice(bool forward) {
    int current = -1;
    for (int code = 0; code < 3; ++code)
        if (options_[code] && options_[code]->IsSelected()) current = code;
    const int next = current + (forward ? 1 : -1);
    if (current < 0 || next < 0 || next > 2) return;
    DuiLib::COptionUI* option = options_[next];
    if (!option || !option->IsEnabled() || !option->IsVisible()) return;
    option->Selected(true, true);
    const WideText text = LoadResString(61108) + L", " + AccessibleName();
    AnnounceText(text.c_str());
}

WideText CGroupNotificationSettingsItem::AccessibleName() const {
    WideText text;
    if (name_ && name_->IsVisible()) text = WideText(name_->GetText().GetData()) + L", " + LoadResString(2919) + L": ";
    for (int code = 0; code < 3; ++code)
        if (options_[code] && options_[code]->IsVisible() && options_[code]->IsSelected())
            text += LoadResString(kLevelStrings[code]);
    return text;
}

LPVOID CGroupNotificationSettingsItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CListContainerElementUI::GetInterface(name);
}

void CGroupNotificationSettingsItem::ApplyBackground(bool hot) {
    SetBkColor(hot || IsSelected() ? kSettingsRowHotColor : kSettingsRowColor);
}

void CGroupNotificationSettingsItem::DoEvent(DuiLib::TEventUI& event) {
    const UINT key = event.Type == DuiLib::UIEVENT_KEYDOWN ? DuiLib::EventKey(event) : 0;
    if (key == VK_LEFT || key == VK_RIGHT) {
        MoveChoice(key == VK_RIGHT);
        return;
    }
    if (event.Type == DuiLib::UIEVENT_MOUSEENTER && IsEnabled()) ApplyBackground(true);
    if (event.Type == DuiLib::UIEVENT_MOUSELEAVE && IsEnabled()) ApplyBackground(false);
    CListContainerElementUI::DoEvent(event);
}

bool CGroupNotificationSettingsItem::Select(bool select, bool triggerEvent) {
    const bool result = CListContainerElementUI::Select(select, triggerEvent);
    ApplyBackground(false);
    if (select) SetFocus();
    return result;
}

// ---- the window -------------------------------------------------------------------------

CGroupNotificationSettingsWnd::CGroupNotificationSettingsWnd() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SignedOut, this);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionListRefresh, this);
}

CGroupNotificationSettingsWnd::~CGroupNotificationSettingsWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (headerTimer_) Cmm::KillThreadTimer(headerTimer_);
    if (resetTips_) resetTips_->OnSize -= DuiLib::MakeDelegate(this, &CGroupNotificationSettingsWnd::OnResetTipsSize);
    pending_.clear();
}

LRESULT CGroupNotificationSettingsWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) pending_.clear();
    if (message == WM_DESTROY) {
        const LRESULT result = CNotificationSettingsWndBase::HandleMessage(message, wParam, lParam);
        ClearControls();
        return result;
    }
    return CNotificationSettingsWndBase::HandleMessage(message, wParam, lParam);
}

void CGroupNotificationSettingsWnd::ClearControls() {
    tips_ = resetTips_ = nullptr;
    searchBox_ = nullptr;
    list_ = nullptr;
    header_ = scrollPlaceholder_ = saveButton_ = resetPanel_ = confirmReset_ = nullptr;
    rowsUsed_ = 0;
}

void CGroupNotificationSettingsWnd::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    tips_ = NamedControl<DuiLib::CLabelUI>(pm, L"lb_setting_tips");
    searchBox_ = NamedControl<DuiLib::CRichEditUI>(pm, L"edit_group_search");
    header_ = NamedControl<DuiLib::CControlUI>(pm, L"hlayout_title");
    scrollPlaceholder_ = NamedControl<DuiLib::CControlUI>(pm, L"ctrl_title_placeholder_vscrollbar");
    list_ = NamedControl<DuiLib::CListUI>(pm, L"list_groups");
    saveButton_ = NamedControl<DuiLib::CControlUI>(pm, L"btn_save");
    resetPanel_ = NamedControl<DuiLib::CControlUI>(pm, L"win_reset");
    resetTips_ = NamedControl<DuiLib::CLabelUI>(pm, L"lb_reset_tips");
    confirmReset_ = NamedControl<DuiLib::CControlUI>(pm, L"btn_confirm_reset");
    if (tips_) {
        tips_->SetTabStop(true);
        if (CChatSessionService* service = GetChatSessionService()) {
            const int desktop = service->GetNotifyMode();
            const WideText level = desktop >= 0 && desktop <= 2 ? LoadResString(kLevelStrings[2 - desktop]) : WideText();
            WideText text;
            text.Format(LoadResString(32184).c_str(), level.c_str());
            tips_->SetText(text.c_str());
        }
        FitLabelHeight(*this, tips_, kGroupTipsWidth);
    }
    PrepareSearchBox(searchBox_, LoadResString(32185), LoadResString(10524));
    ApplySearchBoxLook(searchBox_, false);
    if (header_) header_->OnSize += DuiLib::MakeDelegate(this, &CGroupNotificationSettingsWnd::OnHeaderSize);
    if (list_)
        if (DuiLib::CAccProxy* proxy = list_->GetAccProxyObject()) proxy->SetAccDisplayName(LoadResString(61094).c_str());
    SetTexts(pm, {{L"lb_title_groups", 1072}, {L"lb_title_type_all_messages", 32163},
                  {L"lb_itle_type_direct_and_mentions", 32164}, {L"lb_itle_type_nothing", 32165},
                  {L"btn_reset", 10819}, {L"btn_save", 6075}, {L"btn_cancel", 6017}, {L"lb_reset_title", 10819},
                  {L"lb_reset_tips", 10825}, {L"btn_confirm_reset", 10826}, {L"btn_cancel_reset", 6017}});
    if (resetTips_) resetTips_->OnSize += DuiLib::MakeDelegate(this, &CGroupNotificationSettingsWnd::OnResetTipsSize);
    if (saveButton_) saveButton_->SetEnabled(false);
    // The header follows the list's scroll bar once the rows are laid out.
    headerTimer_ = Cmm::SetThreadTimer(100, this);
}

void CGroupNotificationSettingsWnd::ShowCentered() { ShowSettingsWindowCentered(*this, searchBox_); }

WideText CGroupNotificationSettingsWnd::BoxText() const {
    return searchBox_ ? WideText(searchBox_->GetText().GetData()) : WideText();
}

CGroupNotificationSettingsItem* CGroupNotificationSettingsWnd::Row(int index) const {
    return ListRow<CGroupNotificationSettingsItem>(list_, index);
}

int CGroupNotificationSettingsWnd::FillRows(int index, TextList& ids) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (messenger) SortIdsByName(ids, &GroupName, *messenger);
    for (const WideText& id : ids) {
        auto* row = ListRowAt<CGroupNotificationSettingsItem>(list_, index);
        if (!row) break;
        row->SetSink(this);
        row->SetId(id);
        row->UpdateAsGroup();
        row->SetVisible(true);
        row->SetEnabled(true);
        ++index;
    }
    return index;
}

int CGroupNotificationSettingsWnd::Rebuild(const WideText& text) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!IsWindow() || !list_ || !messenger) return 0;
    std::set<WideText> own;
    std::vector<SessionNotifyEntry> entries;
    if (IHostChatSettings* settings = GetHostAppAPISlot26FromUI())
        if (settings->GetLeveledSessions(entries))
            for (const SessionNotifyEntry& e : entries)
                if (!e.sessionId.IsEmpty()) own.insert(e.sessionId);
    TextList configured, others;
    auto classify = [&](IHostGroup* group) {
        if (!group) return;
        const WideText id = group->GetId();
        (own.count(id) ? configured : others).push_back(id);
    };
    if (!text.IsEmpty()) {
        TextList found;
        if (messenger->SearchGroups(text, found))
            for (const WideText& id : found) classify(messenger->GetGroup(id));
    } else {
        for (int i = 0, n = messenger->GetGroupCount(); i < n; ++i) classify(messenger->GetGroupAt(i));
    }
    int index = FillRows(0, configured);
    if (!configured.empty() && !others.empty()) {
        if (auto* row = ListRowAt<CGroupNotificationSettingsItem>(list_, index)) {
            row->UpdateAsSeparator();
            row->SetVisible(true);
            row->SetEnabled(false);
            ++index;
        }
    }
    index = FillRows(index, others);
    HideRowsFrom(list_, index);
    rowsUsed_ = index;
    return index;
}

// ---- levels, save and reset -------------------------------------------------------------

void CGroupNotificationSettingsWnd::OnLevelChosen(const WideText& id, int code, bool changed) {
    if (changed) pending_[id] = code;
    else pending_.erase(id);
    UpdateSaveButton();
}

bool CGroupNotificationSettingsWnd::QueryPendingLevel(const WideText& id, int& code) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    code = it->second;
    return true;
}

void CGroupNotificationSettingsWnd::UpdateSaveButton() {
    if (saveButton_) saveButton_->SetEnabled(!pending_.empty());
}

void CGroupNotificationSettingsWnd::Save() {
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    if (!settings || pending_.empty()) return;
    std::vector<SessionNotifyEntry> entries;
    for (const auto& p : pending_) entries.push_back(SessionNotifyEntry{p.first, HostCode(p.second)});
    if (!settings->SetSessionLevels(entries)) return;
    pending_.clear();
    UpdateSaveButton();
    Rebuild(BoxText());
    ReportNotificationSettingsSummary();
    PostMessage(WM_CLOSE);
}

void CGroupNotificationSettingsWnd::ConfirmReset() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->ClearSessionNotifyLevels()) return;
    pending_.clear();
    Rebuild(BoxText());
    UpdateSaveButton();
    ReportNotificationSettingsSummary();
    ShowResetPanel(false);
}

bool CGroupNotificationSettingsWnd::OnResetTipsSize(void*) {
    if (!resetTips_ || !resetPanel_) return true;
    const RECT pos = resetTips_->GetPos();
    const int width = DuiLib::CHighDpi::ToLogic(pos.right - pos.left, this);
    if (width <= 0) return true;
    const int needed = GetLabelTextHeight(resetTips_, width);
    const int fixed = resetTips_->GetFixedHeight();
    if (needed > fixed) {
        resetPanel_->SetFixedHeight(resetPanel_->GetFixedHeight() + needed - fixed + 5);
        resetTips_->SetFixedHeight(needed + 5);
    }
    return true;
}

bool CGroupNotificationSettingsWnd::OnHeaderSize(void*) {
    DuiLib::CContainerUI* header = dynamic_cast<DuiLib::CContainerUI*>(header_);
    for (int i = 0; header && i < header->GetCount(); ++i) {
        auto* label = dynamic_cast<DuiLib::CLabelUI*>(header->GetItemAt(i));
        if (!label) continue;
        const RECT pos = label->GetPos();
        const int width = DuiLib::CHighDpi::ToLogic(pos.right - pos.left, this);
        label->SetToolTip(width > 0 && GetLabelTextWidth(label) > width ? label->GetText().GetData() : L"");
    }
    return true;
}

void CGroupNotificationSettingsWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId || timerId != headerTimer_) return;
    Cmm::KillThreadTimer(headerTimer_);
    headerTimer_ = 0;
    DuiLib::CScrollBarUI* bar = list_ ? list_->GetVerticalScrollBar() : nullptr;
    if (!scrollPlaceholder_) return;
    // A width of 0 would stretch it: hidden, it takes no room from the columns.
    const int width = bar && bar->IsVisible() ? bar->GetFixedWidth() : 0;
    if (width > 0) scrollPlaceholder_->SetFixedWidth(width);
    scrollPlaceholder_->SetVisible(width > 0);
}

// ---- notifications ----------------------------------------------------------------------

void CGroupNotificationSettingsWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if ((msg.sType == L"setfocus" || msg.sType == L"killfocus") && msg.pSender == searchBox_) {
        ApplySearchBoxLook(searchBox_, msg.sType == L"setfocus");
    } else if (msg.sType == L"textchanged" && msg.pSender == searchBox_) {
        Rebuild(BoxText());
    } else if (msg.sType == L"itemselect" && msg.pSender == list_) {
        // The rows' own Select runs for the old and the new row.
    } else if (msg.sType == L"click") {
        if (msg.pSender == saveButton_) Save();
        else if (msg.pSender == confirmReset_) ConfirmReset();
        else HandleCommonClick(msg.pSender);
    }
}

void CGroupNotificationSettingsWnd::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (!IsWindow()) return;
    if (code == NotifyCode::SignedOut) PostMessage(WM_CLOSE);
    else if (code == NotifyCode::SessionListRefresh && searchBox_) Rebuild(BoxText());
}
