#include "menus/CMainMenuWnd.h"

#include "CButtonUI.h"
#include "CLabelUI.h"
#include "CListUI.h"
#include "COptionUI.h"
#include "CRichEditUI.h"
#include "UIlib.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "menus/CPTMenuController.h"
#include "menus/list/CMenuListControls.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

const wchar_t* const kMainMenuRowNames[CMainMenuWnd::kRowCount] = {
    L"ele_user", L"ele_personal_note", L"ele_settings", L"ele_available", L"ele_away", L"ele_dnd",
    L"ele_opt_out", L"ele_my_profile", L"ele_try_top_features", L"ele_help", L"ele_check_update",
    L"ele_tell_others", L"ele_switch_view", L"ele_switch_account", L"ele_sign_out", L"ele_upgrade_to_pro"};

// Command codes of the rows (kind 3); 0 for rows without a command.
const int kMainMenuRowCodes[CMainMenuWnd::kRowCount] = {0, 0, 2, 16, 17, 0, 0, 4, 5, 0, 7, 21, 3, 18, 9, 20};

constexpr int kMainMenuHeight = 637;
constexpr int kMainMenuHeightWithPeriod = 647;
constexpr DWORD kBasicTypeColor = 0xFF0E72ED;
constexpr uint32_t kPaidGradientStart = 0xFF2E8CFF;
constexpr uint32_t kPaidGradientEnd = 0xFFFA6E26;

constexpr wchar_t kSettingsImage[] = L"res='ICON_SETTING_MENU.SVG' restype='QPIMGRES' dest='0,18,12,32'";
constexpr wchar_t kSettingsHoverImage[] = L"res='ICON_SETTING_MENU_HOVER.SVG' restype='QPIMGRES' dest='0,18,12,32'";
constexpr wchar_t kAwayImage[] = L"res='PRESENCE_AWAY_MIDDLE_NORMAL_LIGHT.svg' restype='QPIMGRES' dest='0,15,8,23'";
constexpr wchar_t kAwaySelectedImage[] =
    L"res='PRESENCE_AWAY_MIDDLE_SELECTED_DARK.svg' restype='QPIMGRES' dest='0,15,8,23'";
constexpr wchar_t kArrowImage[] = L"res='SUB_MENU_ARROW.SVG' restype='QPIMGRES'";
constexpr wchar_t kArrowLightImage[] = L"res='SUB_MENU_ARROW.SVG?light' restype='QPIMGRES'";
constexpr wchar_t kDndPeriodImage[] =
    L"res='PRESENCE_DND_MIDDLE_NORMAL_DARK.svg' restype='QPIMGRES' source='0,0,8,8' dest='0,8,8,16'";
constexpr wchar_t kDndImage[] =
    L"res='PRESENCE_DND_MIDDLE_NORMAL_DARK.svg' restype='QPIMGRES' source='0,0,8,8' dest='0,15,8,23'";

using Text = Cmm::CStringT<wchar_t>;

Text Res(int id) { return LoadResString(id); }

Text Format1(int id, const Text& arg) {
    Text out;
    out.Format(Res(id).c_str(), arg.c_str());
    return out;
}

Text TextOf(DuiLib::CControlUI* control) { return control ? Text(control->GetText().GetData()) : Text(); }

bool Shown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

}  // namespace

// ---- Creation and controls -------------------------------------------------

CMainMenuWndEventHandler* CMainMenuWnd::Handler() {
    if (!handler_) handler_ = dynamic_cast<CMainMenuWndEventHandler*>(GetEventHandler());
    return handler_;
}

DuiLib::CControlUI* CMainMenuWnd::Find(const wchar_t* name) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    return pm ? pm->FindControl(name) : nullptr;
}

void CMainMenuWnd::OnInitWindow() {
    handler_ = nullptr;
    if (CMainMenuWndEventHandler* handler = Handler()) handler->OnViewEvent(kViewEventInit, 0, 0, nullptr);
}

void CMainMenuWnd::InitMenuControls() {
    for (int i = 0; i < kRowCount; ++i) rows_[i] = Find(kMainMenuRowNames[i]);
    note_ = dynamic_cast<DuiLib::CRichEditUI*>(Find(L"edit_personal_note"));
    noteDelete_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"personal_edit_delete_btn"));
    userType_ = dynamic_cast<CCustomizeTabButton*>(Find(L"btn_user_type"));
    userName_ = dynamic_cast<DuiLib::CRichEditUI*>(Find(L"edit_user"));
    userMail_ = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_user_mail"));
    optOut_ = dynamic_cast<DuiLib::COptionUI*>(Find(L"ch_opt_out"));
    if (noteDelete_) noteDelete_->SetVisible(false);
    if (rows_[kRowOptOut]) rows_[kRowOptOut]->SetVisible(false);
    if (note_) {
        note_->SetPromptText(Res(10728).c_str());
        note_->SetLimitText(49);
        note_->SetMessageFilterHook(this);
        note_->SetEventMask(note_->GetEventMask() | ENM_CHANGE);
    }
    struct LabelText {
        const wchar_t* label;
        int row;
        int id;
    };
    const LabelText texts[] = {
        {L"lb_settings", kRowSettings, 6012},         {L"lb_available", kRowAvailable, 2533},
        {L"lb_dnd", -1, 10783},                       {L"lb_away", kRowAway, 2535},
        {L"lb_my_profile", kRowMyProfile, 6146},      {L"lb_try_top_features", kRowTryTopFeatures, 20153},
        {L"lb_help", kRowHelp, 2646},                 {L"lb_check_update", kRowCheckUpdate, 20004},
        {L"lb_switch_account", kRowSwitchAccount, 15344}, {L"lb_sign_out", kRowSignOut, 20035},
        {L"btn_upgrade_to_pro", kRowUpgrade, 33072},  {L"lb_tell_others", kRowTellOthers, 6047},
        {L"lb_opt_out", kRowOptOut, 70346},
    };
    for (const LabelText& t : texts) {
        const Text text = Res(t.id);
        if (DuiLib::CControlUI* label = Find(t.label)) label->SetText(text.c_str());
        if (t.row >= 0 && rows_[t.row]) SetAccDisplayName(rows_[t.row], text);
    }
    if (menuList_ == nullptr)
        if (auto* list = dynamic_cast<DuiLib::CListUI*>(Find(L"list_menu"))) RegisterAccList(list);
    if (rows_[kRowUser]) rows_[kRowUser]->OnSize += DuiLib::MakeDelegate(this, &CMainMenuWnd::OnUserRowSize);
    if (DuiLib::CControlUI* c = Find(L"lb_switch_view")) c->OnSize += DuiLib::MakeDelegate(this, &CMainMenuWnd::OnEllipsisSize);
    if (DuiLib::CControlUI* c = Find(L"btn_upgrade_to_pro"))
        c->OnSize += DuiLib::MakeDelegate(this, &CMainMenuWnd::OnEllipsisSize);
    if (DuiLib::CControlUI* c = Find(L"lb_dnd_arrow")) c->OnSize += DuiLib::MakeDelegate(this, &CMainMenuWnd::OnDndArrowSize);
}

void CMainMenuWnd::SetPaidLook(bool paid) {
    if (!userType_) return;
    if (paid) userType_->SetGradient(true, kPaidGradientStart, kPaidGradientEnd);
    else userType_->SetAttribute(L"textcolor", L"#FF0E72ED");
    (void)kBasicTypeColor;
}

void CMainMenuWnd::SetSwitchViewText(const Text& text, const Text& shortcut) {
    if (DuiLib::CControlUI* label = Find(L"lb_switch_view")) label->SetText(text.c_str());
    if (rows_[kRowSwitchView]) SetAccDisplayName(rows_[kRowSwitchView], text);
    if (DuiLib::CControlUI* keys = Find(L"lb_ctrl_f")) {
        keys->SetText(shortcut.c_str());
        keys->SetVisible(!shortcut.IsEmpty());
    }
}

void CMainMenuWnd::OnUninit() {
    if (rows_[kRowUser]) rows_[kRowUser]->OnSize -= DuiLib::MakeDelegate(this, &CMainMenuWnd::OnUserRowSize);
    if (DuiLib::CControlUI* c = Find(L"lb_switch_view")) c->OnSize -= DuiLib::MakeDelegate(this, &CMainMenuWnd::OnEllipsisSize);
    if (DuiLib::CControlUI* c = Find(L"btn_upgrade_to_pro"))
        c->OnSize -= DuiLib::MakeDelegate(this, &CMainMenuWnd::OnEllipsisSize);
    if (DuiLib::CControlUI* c = Find(L"lb_dnd_arrow")) c->OnSize -= DuiLib::MakeDelegate(this, &CMainMenuWnd::OnDndArrowSize);
    if (note_) note_->SetMessageFilterHook(nullptr);
    note_ = nullptr;
    noteDelete_ = nullptr;
    userType_ = nullptr;
    userName_ = nullptr;
    userMail_ = nullptr;
    optOut_ = nullptr;
    for (auto& row : rows_) row = nullptr;
    dndPeriodShown_ = false;
    handler_ = nullptr;
}

// ---- Placement and size ----------------------------------------------------

void CMainMenuWnd::ShowAt(POINT point) {
    if (!IsWindow()) return;
    const int width = GetMenuSize().cx;
    ShowWindowAt(point.x - width, point.y, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    if (menuList_) menuList_->SetFocus();
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocusIndicatorVisible(true);
}

int CMainMenuWnd::ComputeHeight() {
    // The period line's own flag: a hidden do-not-disturb row hides it too,
    // and then its full fixed height (48 with the line) goes.
    int height = dndPeriodShown_ ? kMainMenuHeightWithPeriod : kMainMenuHeight;
    for (DuiLib::CControlUI* row : rows_)
        if (row && !row->IsVisible()) height -= row->GetFixedHeight();
    return height < 0 ? 0 : height;
}

void CMainMenuWnd::UpdateSize() { SetMenuSize(kMenuWidth, ComputeHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER); }

bool CMainMenuWnd::GetRowAnchor(POINT& anchor) {
    DuiLib::CListContainerElementUI* row = GetListElement(GetCurSel());
    if (!row) return false;
    // The row's place is in pixels; the conversion below takes logical units.
    const RECT pos = row->GetPos();
    anchor = POINT{row->Unscale(pos.right), row->Unscale(pos.top) - 2};
    RECT rect = {anchor.x, anchor.y, anchor.x, anchor.y};
    if (!ClientToScreenRectHdpi(&rect)) return false;
    anchor = POINT{rect.left, rect.top};
    return true;
}

// ---- User row --------------------------------------------------------------

void CMainMenuWnd::SetUserName(const Text& name, bool paid, bool secondFlag) {
    name_ = name;
    if (userName_) {
        userName_->SetText(name.c_str());
        userName_->SetUserData(name.c_str());
    }
    const Text type = Res(!paid ? 20010 : secondFlag ? 20012 : 20011);
    if (userType_) userType_->SetText(type.c_str());
    if (rows_[kRowUser]) SetAccDisplayName(rows_[kRowUser], name + L"," + type);
    FitUserRow();
}

void CMainMenuWnd::SetUserMail(const Text& text) {
    if (userMail_) userMail_->SetText(text.c_str());
    FitUserRow();
}

void CMainMenuWnd::FitUserRow() {
    auto fitLabel = [this](DuiLib::CLabelUI* label) {
        if (!label) return;
        const Text text = TextOf(label);
        const int width = MeasureLabelTextWidth(text, label, false);
        const int maximum = label->GetMaxWidth();
        if (width < maximum) {
            label->SetFixedWidth(width);
            label->SetToolTip(L"");
        } else {
            label->SetFixedWidth(maximum);
            label->SetToolTip(text.c_str());
        }
    };
    fitLabel(userMail_);
    fitLabel(userType_);
    if (!userName_ || !rows_[kRowUser]) return;
    auto* row = static_cast<DuiLib::CContainerUI*>(rows_[kRowUser]->GetInterface(L"Container"));
    const RECT inset = row ? row->GetInset() : RECT{};
    const RECT rowPos = rows_[kRowUser]->GetPos();
    int available = rows_[kRowUser]->Unscale(rowPos.right - rowPos.left);
    if (available <= 0) available = rows_[kRowUser]->GetFixedWidth();
    if (available <= 0) available = kMenuWidth;
    int typeWidth = 0;
    if (userType_ && userType_->IsVisible()) {
        const RECT margin = userType_->GetPadding();
        typeWidth = userType_->GetFixedWidth() + margin.left + margin.right;
    }
    available -= inset.left + inset.right + typeWidth;
    DuiLib::CLabelUI probe;  // measures in the name edit's font
    probe.SetFont(userName_->GetFont());
    probe.SetManager(GetPaintManager(), nullptr, false);
    auto fits = [&probe, available](const Text& text) {
        return MeasureLabelTextWidth(text, &probe, false) <= available;
    };
    const Text shown = name_.IsEmpty() ? name_ : FitWithEllipsis(name_, fits);
    userName_->SetText(shown.c_str());
    userName_->SetFixedWidth(available > 0 ? available : 0);
    userName_->SetToolTip(shown == name_ ? L"" : name_.c_str());
}

bool CMainMenuWnd::OnUserRowSize(void*) {
    FitUserRow();
    return true;
}

bool CMainMenuWnd::OnEllipsisSize(void* param) {
    auto* control = static_cast<DuiLib::CControlUI*>(param);
    if (auto* label = control ? dynamic_cast<DuiLib::CLabelUI*>(control) : nullptr) ApplyEllipsisTooltip(label);
    return true;
}

bool CMainMenuWnd::OnDndArrowSize(void*) {
    if (auto* period = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_dnd_period"))) ApplyEllipsisTooltip(period);
    if (auto* time = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_dnd_time"))) ApplyEllipsisTooltip(time);
    return true;
}

// ---- Note, presence rows, opt-out -----------------------------------------

void CMainMenuWnd::ShowPersonalNote(const Text& text) {
    if (note_) note_->SetText(text.c_str());
    if (rows_[kRowNote]) {
        SetAccPrefixName(rows_[kRowNote], Res(20032));
        SetAccDisplayName(rows_[kRowNote], text);
    }
    if (noteDelete_) noteDelete_->SetVisible(!text.IsEmpty());
    if (accItems_.size() > 2) accItems_[2]->name = Res(20032) + L" " + GetPersonalNoteText();
}

Cmm::CStringT<wchar_t> CMainMenuWnd::GetPersonalNoteText() { return note_ ? Text(note_->GetText().GetData()) : Text(); }

void CMainMenuWnd::ShowImEntries(bool on) {
    for (int row : {kRowNote, kRowAvailable, kRowAway, kRowDnd})
        if (rows_[row]) rows_[row]->SetVisible(on);
}

void CMainMenuWnd::ShowDndPeriod(bool on) {
    dndPeriodShown_ = on;
    if (DuiLib::CControlUI* period = Find(L"lb_dnd_period")) period->SetVisible(on);
    if (rows_[kRowDnd]) rows_[kRowDnd]->SetFixedHeight(on ? 48 : 38);
    if (DuiLib::CControlUI* label = Find(L"lb_dnd")) {
        label->SetFixedHeight(on ? 0 : 38);
        label->SetBkImage(on ? kDndPeriodImage : kDndImage);
    }
}

void CMainMenuWnd::SetDndTexts(const Text& period, const Text& time, bool timeVisible) {
    if (DuiLib::CControlUI* label = Find(L"lb_dnd_time")) {
        label->SetText(time.c_str());
        label->SetVisible(timeVisible);
    }
    ShowDndPeriod(!period.IsEmpty());
    if (DuiLib::CControlUI* label = Find(L"lb_dnd_period")) label->SetText(period.c_str());
    UpdateDndAccName();
}

void CMainMenuWnd::UpdateDndAccName() {
    DuiLib::CControlUI* row = rows_[kRowDnd];
    if (!row) return;
    SetAccPrefixName(row, Res(10783));
    Text name;
    DuiLib::CControlUI* period = Find(L"lb_dnd_period");
    DuiLib::CControlUI* time = Find(L"lb_dnd_time");
    if (Shown(period)) name += Format1(20033, TextOf(period));
    if (Shown(time)) {
        if (!name.IsEmpty()) name += L" ";
        name += Format1(20034, TextOf(time));
    }
    if (!name.IsEmpty()) SetAccDisplayName(row, name);
}

void CMainMenuWnd::SetOptOutRow(bool visible, bool ticked, bool enabled) {
    if (rows_[kRowOptOut]) rows_[kRowOptOut]->SetVisible(visible);
    SetOptOutChecked(ticked);
    if (optOut_) optOut_->SetEnabled(enabled);
}

void CMainMenuWnd::SetOptOutChecked(bool ticked) {
    if (optOut_) optOut_->Selected(ticked, false);
}

bool CMainMenuWnd::IsOptOutChecked() { return optOut_ && optOut_->IsSelected(); }

void CMainMenuWnd::UpdateOptOutAccItem(bool ticked) {
    if (accItems_.size() <= 9) return;
    accItems_[9]->name = Res(70346) + L" " + Res(ticked ? 61088 : 61243);
    accItems_[9]->checkState = ticked ? 1 : 0;
}

bool CMainMenuWnd::IsRowNamed(int row, const wchar_t* name) {
    DuiLib::CControlUI* element = GetListElement(row);
    return element && name && element->GetName() == name;
}

// ---- Accessibility ---------------------------------------------------------

void CMainMenuWnd::BuildAccItems() {
    DeleteAccItems();
    for (DuiLib::CControlUI* row : rows_)
        if (!row) return;
    if (!note_ || !noteDelete_ || !userType_ || !userName_ || !userMail_ || !optOut_) return;
    auto add = [this](const Text& name) {
        accItems_.push_back(new CListMenuItem(name));
        return accItems_.back();
    };
    auto selectedPrefix = [this](int state) { return ownPresence_ == state ? Res(2978) + L" " : Text(); };
    add(name_ + L" " + TextOf(userType_) + L" " + TextOf(userMail_));
    CListMenuItem* type = add(Format1(20159, TextOf(userType_)));
    type->hasOwnProxy = 1;
    type->ownProxy = userType_->GetAccProxyObject();
    add(Res(20032) + L" " + GetPersonalNoteText());
    CListMenuItem* edit = add(Res(64038));
    edit->hasOwnProxy = 1;
    edit->ownProxy = note_->GetAccProxyObject();
    CListMenuItem* remove = add(Res(64039));
    remove->hasOwnProxy = 1;
    remove->ownProxy = noteDelete_->GetAccProxyObject();
    add(TextOf(Find(L"lb_settings")));
    add(selectedPrefix(4) + TextOf(Find(L"lb_available")));
    add(selectedPrefix(1) + TextOf(Find(L"lb_away")));
    Text dnd = TextOf(Find(L"lb_dnd"));
    for (const wchar_t* part : {L"lb_dnd_period", L"lb_dnd_time"}) {
        DuiLib::CControlUI* line = Find(part);
        const Text text = TextOf(line);
        if (Shown(line) && !text.IsEmpty()) dnd += L" " + text;
    }
    add(selectedPrefix(5) + dnd + L", " + Res(64103));
    CListMenuItem* optOut = add(Text());
    optOut->checkRole = 1;
    UpdateOptOutAccItem(IsOptOutChecked());
    add(TextOf(Find(L"lb_my_profile")));
    add(TextOf(Find(L"lb_try_top_features")));
    add(TextOf(Find(L"lb_help")) + L", " + Res(64103));
    for (const wchar_t* label : {L"lb_check_update", L"lb_tell_others", L"lb_switch_view", L"lb_switch_account",
                                 L"lb_sign_out", L"btn_upgrade_to_pro"})
        add(TextOf(Find(label)));
    const int row = GetCurSel();
    if (row >= 0) {
        const int item = AccItemForRow(row);
        if (item >= 0 && item < static_cast<int>(accItems_.size())) accItems_[item]->focused = 1;
    }
}

int CMainMenuWnd::AccItemForRow(int row) {
    if (row == kRowUser) return (userType_ && userType_->IsFocused()) ? 1 : 0;
    if (row == kRowNote) {
        if (Shown(note_) && note_->IsFocused()) return 3;
        if (Shown(noteDelete_) && noteDelete_->IsFocused()) return 4;
        return 2;
    }
    return row >= 2 && row < kRowCount ? row + 3 : -1;
}

RECT CMainMenuWnd::GetItemScreenRect(int index) {
    DuiLib::CControlUI* control = nullptr;
    switch (index) {
    case 0: control = rows_[kRowUser]; break;
    case 1: control = userType_; break;
    case 2: control = rows_[kRowNote]; break;
    case 3: control = note_; break;
    case 4: control = noteDelete_; break;
    default: control = index >= 5 && index < kAccItemCount ? rows_[index - 3] : nullptr; break;
    }
    if (!control || !IsWindow()) return RECT{};
    RECT rect = control->GetPos();
    ClientToScreenRect(&rect);
    return rect;
}

void CMainMenuWnd::SetRowAccFocus(int row) {
    const int item = AccItemForRow(row);
    if (accItems_.empty()) {
        RaiseAccEvent(EVENT_OBJECT_FOCUS, item + 1);
        return;
    }
    SetAccFocusItem(item);
}

// ---- Notifications ---------------------------------------------------------

void CMainMenuWnd::ReportCommand(int code, INT_PTR value) {
    if (CMainMenuWndEventHandler* handler = Handler()) handler->OnViewEvent(kViewEventCommand, code, value, nullptr);
}

void CMainMenuWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const DuiLib::CDuiString& type = msg.sType;
    if (type == L"listmenuclick" || type == L"itemactivate") {
        for (int row = 0; row < kRowCount; ++row) {
            if (sender != rows_[row] || !Handler() || kMainMenuRowCodes[row] == 0) continue;
            // The profile and update rows pass their label's text.
            const Text label = row == kRowMyProfile     ? TextOf(Find(L"lb_my_profile"))
                               : row == kRowCheckUpdate ? TextOf(Find(L"lb_check_update"))
                                                        : Text();
            ReportCommand(kMainMenuRowCodes[row], label.IsEmpty() ? 0 : reinterpret_cast<INT_PTR>(label.c_str()));
            return;
        }
        return;
    }
    if ((type == L"killfocus" || type == L"setfocus") && sender == note_) {
        ReportCommand(19, type == L"setfocus" ? 1 : 0);
        return;
    }
    if (type == L"itemselect" && menuList_ && sender == menuList_) {
        OnItemSelect(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
        return;
    }
    if (type == L"return" && sender == note_) {
        FocusPersonalNote(false);
        return;
    }
    if (type == L"click") {
        if (sender == userType_) {
            ReportCommand(90, 0);
            userType_->Invalidate();
        } else if (sender->GetName() == L"btn_upgrade_to_pro") {
            ReportCommand(20, 0);
        } else if (sender == noteDelete_) {
            ReportCommand(76, 0);
            if (note_) FocusControl(note_);
        }
        return;
    }
    if (type == L"textchanged" && sender == note_) {
        if (rows_[kRowNote] && noteDelete_) noteDelete_->SetVisible(!note_->GetText().IsEmpty());
        return;
    }
    if (type == L"selectchanged" && sender == optOut_) {
        BOOL accepted = FALSE;
        if (CMainMenuWndEventHandler* handler = Handler())
            handler->OnViewEvent(kViewEventValueChanged, 22, optOut_->IsSelected() ? 1 : 0, &accepted);
        if (accepted) UpdateOptOutAccItem(optOut_ && optOut_->IsSelected());
        else if (optOut_) optOut_->Selected(!optOut_->IsSelected(), false);
        return;
    }
    if ((type == L"mouseenter" || type == L"mouseleave") && sender == userType_) {
        if (CMainMenuWndEventHandler* handler = Handler())
            handler->OnViewEvent(type == L"mouseenter" ? kViewEventMouseEnter : kViewEventMouseLeave, -1,
                                 reinterpret_cast<INT_PTR>(sender), nullptr);
    }
}

void CMainMenuWnd::OnItemSelect(int row, int old) {
    CMainMenuWndEventHandler* handler = Handler();
    if (handler) {
        handler->CloseAllSubMenus();
        if ((IsRowNamed(row, L"ele_dnd") || IsRowNamed(row, L"ele_help")) && menuList_ &&
            !menuList_->IsLatestSelectByKeyboard())
            handler->SetSubMenuHoverTimer(true);
    }
    SetRowAccFocus(row);
    MarkRowLook(old, false);
    MarkRowLook(row, true);
}

void CMainMenuWnd::MarkRowLook(int row, bool selected) {
    if (row < 0 || row >= kRowCount) return;
    // The settings picture sits in a holder that centres it in the row's
    // left margin (the picture's place is measured from the holder).
    if (row == kRowSettings)
        if (DuiLib::CControlUI* icon = Find(L"ctl_settings_icon"))
            icon->SetBkImage(selected ? kSettingsHoverImage : kSettingsImage);
    if (row == kRowAway)
        if (DuiLib::CControlUI* label = Find(L"lb_away")) label->SetBkImage(selected ? kAwaySelectedImage : kAwayImage);
    if (row == kRowDnd)
        if (DuiLib::CControlUI* arrow = Find(L"lb_dnd_arrow"))
            arrow->SetBkImage(selected ? kArrowLightImage : kArrowImage);
    if (row == kRowHelp)
        if (DuiLib::CControlUI* arrow = Find(L"lb_help_sub_menu_arrow"))
            arrow->SetBkImage(selected ? kArrowLightImage : kArrowImage);
}

// ---- Keyboard --------------------------------------------------------------

void CMainMenuWnd::OnDialogCancel() {
    CMainMenuWndEventHandler* handler = Handler();
    if (handler && handler->IsSubMenuVisible(kDndSubMenuControllerId)) handler->CloseSubMenu(kDndSubMenuControllerId);
    else if (handler && handler->IsSubMenuVisible(kHelpSubMenuControllerId))
        handler->CloseSubMenu(kHelpSubMenuControllerId);
    else Close();
}

void CMainMenuWnd::FocusControl(DuiLib::CControlUI* control) {
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocus(control, true);
}

void CMainMenuWnd::FocusPersonalNote(bool intoEdit) {
    if (intoEdit) {
        if (!note_ || !note_->IsVisible()) return;
        FocusControl(note_);
        note_->SetSelAll();
        return;
    }
    if (menuList_ && !menuList_->IsFocused()) FocusControl(menuList_);
}

void CMainMenuWnd::SelectRow(int row) {
    if (menuList_ && row >= 0) menuList_->SelectItem(row, false, true);
}

int CMainMenuWnd::NextSelectableAfter(int row, bool forward) {
    if (!menuList_) return -1;
    for (int i = row + (forward ? 1 : -1); i >= 0 && i < menuList_->GetCount(); i += forward ? 1 : -1) {
        DuiLib::CControlUI* item = menuList_->GetItemAt(i);
        if (item && item->GetInterface(L"ListItem") && item->IsVisible() && item->IsEnabled()) return i;
    }
    return -1;
}

LRESULT CMainMenuWnd::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message != WM_KEYDOWN || wParam != VK_TAB || !note_ || !note_->IsFocused()) return 0;
    TabOutOfNote();
    handled = true;
    return 0;
}

void CMainMenuWnd::TabOutOfNote() {
    if (menuList_) menuList_->SelectItem(kRowNote, false, false);
    if (Shown(noteDelete_)) FocusControl(noteDelete_);
    else if (menuList_) FocusControl(menuList_);
    SetRowAccFocus(kRowNote);
}

bool CMainMenuWnd::HandleTabKey() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    const int row = GetCurSel();
    DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr;
    // Tab in the note edit (its key filter's case: the window sees the key
    // first).
    if (note_ && focus == note_) {
        TabOutOfNote();
        return true;
    }
    if (row == kRowUser && userType_) {
        FocusControl(focus == userType_ ? static_cast<DuiLib::CControlUI*>(menuList_) : userType_);
        SetRowAccFocus(row);
    } else if (row == kRowNote && note_ && focus != note_) {
        FocusPersonalNote(true);
        SetRowAccFocus(row);
    }
    return true;
}

bool CMainMenuWnd::HandleUpDown(bool down) {
    CMainMenuWndEventHandler* handler = Handler();
    if (handler && (handler->IsSubMenuVisible(kDndSubMenuControllerId) ||
                    handler->IsSubMenuVisible(kHelpSubMenuControllerId)))
        return false;
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || !menuList_) return false;
    DuiLib::CControlUI* focus = pm->GetFocus();
    if (!Shown(rows_[kRowNote])) {
        if (focus != menuList_) FocusControl(menuList_);
        return false;
    }
    const bool noteUsable = Shown(note_) && note_->IsEnabled();
    const bool deleteUsable = Shown(noteDelete_) && noteDelete_->IsEnabled();
    auto toList = [this](int row) {
        FocusControl(menuList_);
        SelectRow(row);
        SetRowAccFocus(GetCurSel());
    };
    if (focus && focus == userType_) {
        const int next = NextSelectableAfter(kRowUser, down);
        FocusControl(menuList_);
        if (next >= 0) SelectRow(next);
        SetRowAccFocus(GetCurSel());
        return true;
    }
    if (focus && focus == note_) {
        if (down && deleteUsable) {
            FocusControl(noteDelete_);
            SetRowAccFocus(kRowNote);
        } else if (down) {
            toList(NextSelectableAfter(kRowNote, true));
        } else {
            toList(kRowNote);
        }
        return true;
    }
    if (focus && focus == noteDelete_) {
        if (down) toList(NextSelectableAfter(kRowNote, true));
        else {
            FocusPersonalNote(true);
            SetRowAccFocus(kRowNote);
        }
        return true;
    }
    const int row = GetCurSel();
    if (down && row == kRowUser && userType_) {
        FocusControl(userType_);
        SetRowAccFocus(row);
        return true;
    }
    if (down && row == kRowNote && noteUsable) {
        FocusPersonalNote(true);
        SetRowAccFocus(row);
        return true;
    }
    if (!down && row == kRowNote && userType_) {
        SelectRow(kRowUser);
        FocusControl(userType_);
        SetRowAccFocus(kRowUser);
        return true;
    }
    if (!down && row >= 0 && row == NextSelectableAfter(kRowNote, true)) {
        SelectRow(kRowNote);
        if (deleteUsable) FocusControl(noteDelete_);
        else if (noteUsable) FocusPersonalNote(true);
        else return true;
        SetRowAccFocus(kRowNote);
        return true;
    }
    return false;
}

bool CMainMenuWnd::IsListFocus(DuiLib::CControlUI* focus) {
    for (DuiLib::CControlUI* c = focus; c; c = c->GetParent()) {
        if (c == note_ || c == noteDelete_ || c == userType_) return false;
        if (c == menuList_) return true;
    }
    return false;
}

// The list's keys go to the controller first (with the row selected); true
// when the list is not to go on with the key.
bool CMainMenuWnd::OnListKey(UINT key) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    CMainMenuWndEventHandler* handler = Handler();
    if (!pm || !menuList_ || !handler) return false;
    if (!pm->GetFocus()) FocusControl(menuList_);
    if (!IsListFocus(pm->GetFocus())) return false;
    const int row = GetCurSel();
    if (row < 0) return false;
    if (!handler->OnListKey(key, row)) return true;
    if (key == VK_ESCAPE) return true;  // the menus closed as far as they go
    if (IsRowNamed(row, L"ele_opt_out") && optOut_) {
        // The controller applied the option; the box follows it.
        bool ticked = IsOptOutChecked();
        if (key == VK_LEFT) ticked = false;
        else if (key == VK_RIGHT) ticked = true;
        else if (key == VK_SPACE) ticked = !ticked;
        else return false;
        SetOptOutChecked(ticked);
        UpdateOptOutAccItem(ticked);
        return true;
    }
    return false;
}

void CMainMenuWnd::OnFocusLost(HWND next) {
    CMainMenuWndEventHandler* handler = Handler();
    if (next && (next == m_hWnd || (handler && (next == handler->GetSubMenuHwnd(kDndSubMenuControllerId) ||
                                                next == handler->GetSubMenuHwnd(kHelpSubMenuControllerId) ||
                                                handler->IsMenuTooltipWindow(next)))))
        return;
    RaiseAccEvent(EVENT_SYSTEM_MENUPOPUPEND);
    PostMessage(WM_CLOSE);
}

LRESULT CMainMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KILLFOCUS: OnFocusLost(reinterpret_cast<HWND>(wParam)); break;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            HandleTabKey();
            return 0;
        }
        if ((wParam == VK_UP || wParam == VK_DOWN) && HandleUpDown(wParam == VK_DOWN)) return 0;
        if (OnListKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_CHAR:
        if (wParam == VK_TAB && note_ && note_->IsFocused()) return 0;
        break;
    default: break;
    }
    return CMenuWndBase::HandleMessage(message, wParam, lParam);
}
