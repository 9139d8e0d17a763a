#include "notify/CReportProblemWnd.h"

#include <commctrl.h>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTime.h"
#include "controls/AccessibilityNames.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

struct ReportChoice {
    int tag;
    int textId;
};

// The features in the order offered, after the placeholder.
const ReportChoice kReportFeatures[] = {{0, 70165}, {2, 6517}, {3, 70166}, {1, 6009}, {4, 70149}};

const ReportChoice kAudioVideoKinds[] = {{30, 70146}, {31, 70167}, {32, 31013}, {33, 6043}, {35, 70148}, {41, 70149}};
const ReportChoice kChatKinds[] = {{36, 9160}, {37, 1074}, {38, 70168}, {41, 70149}};
const ReportChoice kPhoneKinds[] = {{30, 70146}, {34, 70147}, {35, 70148}, {41, 70149}};
const ReportChoice kOtherKinds[] = {{41, 70149}};

struct ReportKinds {
    const ReportChoice* first;
    int count;
};

ReportKinds KindsOfFeature(int feature) {
    switch (feature) {
    case 0:
    case 3: return {kAudioVideoKinds, 6};
    case 1: return {kChatKinds, 4};
    case 2: return {kPhoneKinds, 4};
    case 4: return {kOtherKinds, 1};
    default: return {nullptr, 0};
    }
}

// What each source preselects (-1: nothing) and whether it locks the choices.
struct ReportSourceDefaults {
    int feature;
    int kind;
    bool locked;
};

ReportSourceDefaults DefaultsOfSource(int source) {
    if (source == PROBLEM_REPORT_FROM_PHONE_SETTINGS) return {2, -1, false};
    if (source == PROBLEM_REPORT_FROM_AUDIO_LOG) return {0, 30, true};
    return {-1, -1, false};
}

DuiLib::CListLabelElementUI* ReportChoiceItem(int tag, int textId) {
    auto* item = new DuiLib::CListLabelElementUI;
    item->SetTag(static_cast<UINT_PTR>(static_cast<INT_PTR>(tag)));
    item->SetText(LoadResString(textId).GetString());
    return item;
}

// The index of the item tagged `tag`, or -1.
int ReportIndexOfTag(DuiLib::CComboUI* combo, int tag) {
    for (int i = 0; i < combo->GetCount(); ++i) {
        DuiLib::CControlUI* item = combo->GetItemAt(i);
        if (item && static_cast<int>(static_cast<INT_PTR>(item->GetTag())) == tag) return i;
    }
    return -1;
}

void SetReportText(DuiLib::CControlUI* control, int id) {
    if (control) control->SetText(LoadResString(id).GetString());
}

}  // namespace

CReportProblemWnd::~CReportProblemWnd() {
    if (picker_ && ::IsWindow(picker_)) ::DestroyWindow(picker_);
    if (pickerFont_) ::DeleteObject(pickerFont_);
}

std::array<NamedControlSlot, 20> CReportProblemWnd::Controls() {
    return {{{title_, L"lb_reporttitle"},
             {features_, L"combo_featuretype"},
             {chooseFeature_, L"lb_choose_feature"},
             {kinds_, L"combo_reporttype"},
             {kindTitle_, L"lb_reporttype"},
             {kindAndTime_, L"panel_problem_type_time"},
             {calendar_, L"calendar_start_date"},
             {timeHost_, L"win_startTime"},
             {timeTitle_, L"lb_errortime"},
             {topic_, L"edit_topic"},
             {wordsLeft_, L"lb_input_word_tip"},
             {topicSize_, L"lb_topicsize"},
             {tellMore_, L"lb_tell_more"},
             {includeInfo_, L"chk_include_info"},
             {haveTicket_, L"chk_have_tick_id"},
             {ticket_, L"edit_tick_id"},
             {sendError_, L"lb_senderror"},
             {cancel_, L"btn_cancel"},
             {send_, L"btn_send"},
             {policy_, L"tx_policy_and_terms"}}};
}

HWND CReportProblemWnd::CreateOwnWindow(HWND parent) {
    return Create(parent, LoadResString(70134).GetString(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_APPWINDOW | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0);
}

void CReportProblemWnd::BuildPickerFont() {
    if (pickerFont_) ::DeleteObject(pickerFont_);
    LOGFONTW font = {};
    font.lfHeight = 15;
    font.lfWeight = 400;
    font.lfCharSet = DEFAULT_CHARSET;
    const Cmm::CStringT<wchar_t> face = GetDefaultUIFontFace();
    wcsncpy_s(font.lfFaceName, face.GetString(), _TRUNCATE);
    pickerFont_ = DuiLib::CHighDpi::CreateFontIndirectHdpi(&font, this);
}

void CReportProblemWnd::InitControls() {
    defaultKind_ = -1;
    BuildPickerFont();
    FindNamedControls(this, Controls());
    kindsFeature_ = kPlaceholder;
    kindAndTimeHeight_ = kindAndTime_ ? kindAndTime_->GetFixedHeight() : 0;
    const std::pair<DuiLib::CControlUI*, int> texts[] = {
        {title_, 70134},     {chooseFeature_, 70157}, {kindTitle_, 70158}, {timeTitle_, 70135},
        {topicSize_, 70144}, {tellMore_, 21014},      {includeInfo_, 70160}, {haveTicket_, 70161},
        {sendError_, 70136}, {cancel_, 70138},        {send_, 70137}};
    for (const auto& text : texts) SetReportText(text.first, text.second);
    if (wordsLeft_) wordsLeft_->SetText(std::to_wstring(kTopicLimit).c_str());
    if (topic_) {
        topic_->SetEventMask(topic_->GetEventMask() | ENM_CHANGE);
        topic_->SetPromptText(LoadResString(21007).GetString());
    }
    if (ticket_) {
        ticket_->SetPromptText(LoadResString(70164).GetString());
        ticket_->SetVisible(false);
    }
    if (haveTicket_) haveTicket_->Selected(false, false);
    if (includeInfo_) {
        includeInfo_->Selected(false, false);
        includeInfo_->SetEnabled(source != PROBLEM_REPORT_FROM_AUDIO_LOG);
        const bool cut = includeInfo_->GetFixedWidth() > includeInfo_->GetMaxWidth();
        includeInfo_->SetToolTip(cut ? includeInfo_->GetText().GetData() : L"");
    }
    if (send_) send_->SetEnabled(false);
    if (calendar_) {
        calendar_->SetObserver(this);
        const std::pair<const wchar_t*, int> attributes[] = {
            {L"icon_prefix_day", 64062},   {L"icon_prefix_year", 64057},  {L"icon_prefix_month", 64058},
            {L"icon_next_tooltip", 64060}, {L"icon_prev_tooltip", 64059}, {L"icon_today_tooltip", 64061}};
        for (const auto& attribute : attributes)
            calendar_->SetAttribute(attribute.first, LoadResString(attribute.second).GetString());
    }
    if (policy_) {
        // The localized privacy page of the product is the text's link.
        Cmm::CStringT<wchar_t> address, policy;
        GetLocalizedAppName(address, 1);
        policy.Format(LoadResString(70183).GetString(), address.GetString());
        policy_->SetText(policy.GetString());
        FitPolicyText();
        SetAccDisplayName(policy_, LoadResString(70184));
        policy_->OnSize += DuiLib::MakeDelegate(this, &CReportProblemWnd::OnPolicySize);
    }
    for (DuiLib::CLabelUI* label : {timeTitle_, topicSize_, sendError_})
        if (label) label->OnSize += DuiLib::MakeDelegate(this, &CReportProblemWnd::OnFittedLabelSize);
    CreateTimePicker();
    FillFeatureCombo();
}

void CReportProblemWnd::FitPolicyText() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    auto* column = manager ? dynamic_cast<DuiLib::CContainerUI*>(policy_->GetParent()) : nullptr;
    if (!column || column != manager->GetRoot()) return;
    // The text spans the window's width less the column's insets, known
    // before the first layout: the layout runs once with the right height.
    const RECT inset = column->GetInset(true);
    const int width = DuiLib::CHighDpi::ToPixel(manager->GetInitSize().cx, this) - inset.left - inset.right;
    const int lines = width > 0 ? policy_->GetFitContentSize(width).cy : 0;
    if (lines > 0) policy_->SetFixedHeight(lines, false);
}

// A control's size event carries the control itself.
bool CReportProblemWnd::OnFittedLabelSize(void* sender) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(static_cast<DuiLib::CControlUI*>(sender));
    if (label && FitLabelHeightToText(label, true)) {
        label->NeedParentUpdate();
        if (label == topicSize_) FitHeight();
        else if (label == timeTitle_) FitKindAndTimePanel();
    }
    return true;
}

void CReportProblemWnd::CreateTimePicker() {
    if (picker_ && ::IsWindow(picker_)) ::DestroyWindow(picker_);
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    picker_ = ::CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT, 0, 0,
                                0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTimePickerId)), nullptr,
                                nullptr);
    if (!picker_) return;
    if (pickerFont_) ::SendMessageW(picker_, WM_SETFONT, reinterpret_cast<WPARAM>(pickerFont_), TRUE);
    DateTime_SetFormat(picker_, IsLocale24HourClock() ? L"H:mm" : L"hh:mm tt");
    Cmm::CTime::ResetTimeZone();
    SYSTEMTIME today = {};
    Cmm::GetLocalTimeNow(&today);
    if (calendar_) {
        SYSTEMTIME first = {};
        first.wYear = static_cast<WORD>(today.wYear - 1);
        first.wMonth = 1;
        first.wDay = 1;
        today.wHour = today.wMinute = today.wSecond = today.wMilliseconds = 0;
        calendar_->SetRange(first, today);
    }
    if (timeHost_) timeHost_->SetHostedWindow(picker_);
}

void CReportProblemWnd::FillFeatureCombo() {
    if (!features_) return;
    const ReportSourceDefaults defaults = DefaultsOfSource(source);
    features_->RemoveAll();
    features_->Add(ReportChoiceItem(kPlaceholder, 70169));
    for (const ReportChoice& feature : kReportFeatures) features_->Add(ReportChoiceItem(feature.tag, feature.textId));
    const int index = defaults.feature >= 0 ? ReportIndexOfTag(features_, defaults.feature) : -1;
    features_->SelectItem(index >= 0 ? index : 0, false, false);
    features_->SetEnabled(!defaults.locked);
    defaultKind_ = defaults.kind;
    bool valid = false;
    FillProblemTypeCombo(SelectedTag(features_, valid));
}

void CReportProblemWnd::FitKindAndTimePanel() {
    if (!kindAndTime_ || !timeTitle_) return;
    const int grown = timeTitle_->GetFixedHeight() - timeTitle_->GetMinHeight();
    kindAndTime_->SetFixedHeight(kindAndTimeHeight_ + (grown > 0 ? grown : 0));
    FitHeight();
}

void CReportProblemWnd::ShowKindAndTime(bool shown) {
    if (!shown) kindsFeature_ = kPlaceholder;
    if (kindAndTime_) kindAndTime_->SetVisible(shown);
    if (timeHost_) timeHost_->SetVisible(shown);
    FitHeight();
}

void CReportProblemWnd::FillProblemTypeCombo(int feature) {
    if (!kinds_) return;
    kinds_->RemoveAll();
    const ReportKinds kinds = KindsOfFeature(feature);
    if (!kinds.first) return ShowKindAndTime(false);
    if (feature != kOtherFeature) kinds_->Add(ReportChoiceItem(kPlaceholder, 70170));
    for (int i = 0; i < kinds.count; ++i) kinds_->Add(ReportChoiceItem(kinds.first[i].tag, kinds.first[i].textId));
    const int index = defaultKind_ >= 0 ? ReportIndexOfTag(kinds_, defaultKind_) : -1;
    kinds_->SelectItem(index >= 0 ? index : 0, false, false);
    kinds_->SetEnabled(!DefaultsOfSource(source).locked);
    kindsFeature_ = feature;
    ShowKindAndTime(true);
}

int CReportProblemWnd::SelectedTag(DuiLib::CComboUI* combo, bool& valid) const {
    valid = false;
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0 || index >= combo->GetCount() || !combo->GetItemAt(index)) return kPlaceholder;
    valid = true;
    return static_cast<int>(static_cast<INT_PTR>(combo->GetItemAt(index)->GetTag()));
}

void CReportProblemWnd::OnFeatureChosen() {
    bool valid = false;
    const int feature = SelectedTag(features_, valid);
    if (!valid || feature == kPlaceholder) return ShowKindAndTime(false);
    defaultKind_ = -1;
    FillProblemTypeCombo(feature);
    // The kinds were refilled without notifications: send follows the new
    // selection, not the list that was there when the feature changed.
    Validate();
}

void CReportProblemWnd::OnCalendarDropDown(DuiLib::CCalendarUI* calendar) {
    ApplyCalendarWeekFont(calendar, L"23");
}

void CReportProblemWnd::OnQueryAccName(DuiLib::TNotifyUI& msg) {
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t capacity = static_cast<size_t>(msg.wParam);
    if (!buffer || capacity == 0 || !calendar_) return;
    Cmm::CStringT<wchar_t> name = timeTitle_ ? Cmm::CStringT<wchar_t>(timeTitle_->GetText().GetData()) : L"";
    SYSTEMTIME time = {};
    Cmm::CStringT<wchar_t> when;
    if (picker_ && DateTime_GetSystemtime(picker_, &time) == GDT_VALID &&
        FormatAccessibleDateTime(calendar_->GetDate(), time, when))
        name += when;
    wcsncpy_s(buffer, capacity, name.GetString(), _TRUNCATE);
}

void CReportProblemWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!GetPaintManager() || !msg.pSender) return;
    const DuiLib::CDuiString& type = msg.sType;
    if (type == L"click") {
        if (!AllNamedControlsFound(Controls())) return;
        if (msg.pSender == send_) Send();
        else if (msg.pSender == cancel_) PostMessage(WM_CLOSE);
    } else if (type == L"selectchanged" && msg.pSender == haveTicket_) {
        if (ticket_) ticket_->SetVisible(haveTicket_->IsSelected());
    } else if (type == L"cmb_dropdown_closed" && msg.pSender == features_) {
        OnFeatureChosen();
    } else if (type == L"itemselect" && msg.pSender == features_) {
        // Keys and the wheel change the feature with the list closed: the
        // kinds follow whenever the feature is another one.
        bool valid = false;
        if (SelectedTag(features_, valid) != kindsFeature_) OnFeatureChosen();
    } else if (type == L"query_acc_name" && msg.pSender == calendar_) {
        OnQueryAccName(msg);
    } else if (type == L"dpi_changed") {
        BuildPickerFont();
        if (picker_) ::SendMessageW(picker_, WM_SETFONT, reinterpret_cast<WPARAM>(pickerFont_), TRUE);
    }
    if (type == L"textchanged" || type == L"itemselect") Validate();
}
