// The schedule-meeting window's advanced option rules for its lists: the
// data-centre regions, scheduling for another user, the interpreters, the
// alternative hosts and the tracking fields.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <algorithm>

#include "CGifAnimUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/AlternativeHostTokens.h"
#include "meetings/schedule/CScheduleInterpreterItem.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

constexpr int kScheduleForNameString = 2575;
constexpr int kRegionRowHeight = 28, kListScroll = 750;

// The display name of a data-centre region code; the pair's own name for
// codes without one.
WideText RegionDisplayName(const DataCenterRegion& region) {
    static const struct {
        const wchar_t* code;
        int text;
    } kNames[] = {{L"US", 3026}, {L"CA", 3027}, {L"EU", 3028}, {L"AU", 3029}, {L"IN", 3030},
                  {L"CN", 3031}, {L"HK", 3032}, {L"TY", 3033}, {L"LA", 3034}};
    for (const auto& entry : kNames)
        if (region.code == entry.code) return LoadResString(entry.text);
    return region.name;
}

DuiLib::CCheckBoxUI* NewRegionCheckBox(const WideText& text) {
    auto* box = new DuiLib::CCheckBoxUI;
    box->SetAttribute(L"noprefix", L"true");
    box->SetAttribute(L"textcolor", L"#FF232333");
    box->SetAttribute(L"disabledtextcolor", L"#FFB5BBC7");
    box->SetAttribute(L"height", L"24");
    box->SetAttribute(L"padding", L"0,4,0,0");
    box->SetAttribute(L"align", L"left");
    box->SetAttribute(L"singleline", L"true");
    box->SetAttribute(L"valign", L"center");
    box->SetAttribute(L"textpadding", L"23,0,4,0");
    box->SetAttribute(L"font", L"1");
    box->SetAttribute(L"normalimage",
                      L"res='g_checkbox_unchecked.svg' restype='QPIMGRES' source='0,0,16,16' dest='0,4,16,20'");
    box->SetAttribute(L"selectedimage",
                      L"res='g_checkbox_checked.svg' restype='QPIMGRES' source='0,0,16,16' dest='0,4,16,20'");
    box->SetAttribute(L"disabledimage",
                      L"res='g_checkbox_unchecked.svg?disable' restype='QPIMGRES' source='0,0,16,16' dest='0,4,16,20'");
    box->SetAttribute(L"selecteddisabledimage",
                      L"res='g_checkbox_checked.svg?disable' restype='QPIMGRES' source='0,0,16,16' dest='0,4,16,20'");
    box->SetAttribute(L"focuspadding", L"21,3,0,3");
    box->SetAttribute(L"autocalcwidth", L"true");
    box->SetVisible(true);
    box->Selected(false, false);
    box->SetText(text.GetString());
    return box;
}

WideText ScheduleForUserText(const tagHVScheduleForUser& user) {
    WideText first = user.firstName, last = user.lastName;
    first.Trim();
    last.Trim();
    WideText text = first;
    if (!first.IsEmpty() && !last.IsEmpty()) text += L" ";
    text += last;
    if (text.IsEmpty()) {
        text = user.email;
        text.Trim();
    }
    return text;
}

}  // namespace

// ---- data-centre regions ------------------------------------------------------------------

void CSchedulerWndEx::BuildRegionList() {
    if (!c_.panelDataCenterRegion || !c_.panelDcListLeft || !c_.panelDcListRight || !c_.panelUncheckedDcList) return;
    ClearDataCenterRegions();
    IHVMeetingSettings* settings = Settings();
    if (!settings) return;
    bool onByDefault = settings->IsDataCenterSelectionOnByDefault() != 0;
    bool enabled = settings->IsDataCenterSelectionEnabled() != 0;
    std::vector<DataCenterRegion> pairs;
    tagHVScheduleForUser user;
    if (FindScheduleForUser(ChosenScheduleForUserId(), user)) {
        onByDefault = user.dataCenterDefault != 0;
        enabled = user.dataCenterEnabled != 0;
        pairs = user.dataCenterRegions;
    } else {
        settings->GetDataCenterRegions(pairs);
    }
    if (pairs.size() < 2) {
        Show(c_.panelDataCenterRegion, false);
        return;
    }
    Show(c_.panelDataCenterRegion, enabled);
    Show(c_.chkAdditionalDcRegions, enabled);
    Check(c_.chkAdditionalDcRegions, onByDefault);
    // Ordered by the pair's own name, not the name shown.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const DataCenterRegion& a, const DataCenterRegion& b) { return a.name < b.name; });
    regions_ = pairs;
    const size_t left = (pairs.size() + 1) / 2;
    for (size_t i = 0; i < pairs.size(); ++i) {
        DuiLib::CCheckBoxUI* box = NewRegionCheckBox(RegionDisplayName(pairs[i]));
        (i < left ? c_.panelDcListLeft : c_.panelDcListRight)->Add(box);
        regionChecks_.push_back(box);
    }
    const int height = static_cast<int>(left) * kRegionRowHeight;
    for (DuiLib::CContainerUI* list : {c_.panelDcListLeft, c_.panelDcListRight, c_.panelUncheckedDcList})
        list->SetFixedHeight(height);
    Show(c_.panelUncheckedDcList, false);
}

void CSchedulerWndEx::OnAdditionalRegionsChanged() {
    const bool checked = c_.chkAdditionalDcRegions && c_.chkAdditionalDcRegions->GetCheck();
    Show(c_.panelUncheckedDcList, checked && !Selected(c_.optPersonalMeetingId));
    if (!checked) Show(c_.dcCheckNote, false);
    UpdateOptionBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::ReMarkEditedRegions() {
    BuildRegionList();
    IHVMeetingService* service = MeetingService();
    IHVMeetingItem* item = service && meetingNumber_ != 0 ? service->FindMeetingItem(meetingNumber_) : nullptr;
    if (item) {
        std::vector<WideText> codes;
        item->GetDataCenterRegions(codes);
        for (size_t i = 0; i < regions_.size() && i < regionChecks_.size(); ++i) {
            const bool marked = std::find(codes.begin(), codes.end(), regions_[i].code) != codes.end();
            regionChecks_[i]->Selected(marked, false);
        }
        Check(c_.chkAdditionalDcRegions, item->IsAdditionalDataCenters() != 0);
        Show(c_.panelUncheckedDcList, c_.chkAdditionalDcRegions && c_.chkAdditionalDcRegions->GetCheck());
    }
    ShowAdvancedOptions(Shown(c_.btnLess));
}

// ---- schedule for -------------------------------------------------------------------------

void CSchedulerWndEx::FillScheduleForList() {
    Check(c_.chkScheduleFor, false);
    IHVPTAppAPI* host = GetHostAppAPI();
    const int count = host ? host->GetScheduleForCount() : 0;
    if (count == 0 || !c_.comboScheduleFor) return;
    FreeScheduleForRecords();
    for (int i = 0; i < count; ++i) {
        auto* user = new tagHVScheduleForUser;
        if (!host->GetScheduleForUser(i, *user)) {
            delete user;
            continue;
        }
        auto* item = new DuiLib::CListLabelElementUI;
        item->SetText(ScheduleForUserText(*user).GetString());
        item->SetTag(reinterpret_cast<UINT_PTR>(user));
        if (DuiLib::CAccProxy* acc = item->GetAccProxyObject())
            acc->SetAccDisplayName(LoadResString(kScheduleForNameString).GetString());
        c_.comboScheduleFor->Add(item);
    }
    if (c_.comboScheduleFor->GetCount() > 0) c_.comboScheduleFor->SelectItem(0, false, false);
    scheduleForIndex_ = c_.comboScheduleFor->GetCurSel();
    Enable(c_.comboScheduleFor, false);
}

void CSchedulerWndEx::FreeScheduleForRecords() {
    if (!c_.comboScheduleFor) return;
    for (int i = 0; i < c_.comboScheduleFor->GetCount(); ++i)
        if (DuiLib::CControlUI* item = c_.comboScheduleFor->GetItemAt(i))
            delete reinterpret_cast<tagHVScheduleForUser*>(item->GetTag());
    c_.comboScheduleFor->RemoveAll();
    scheduleForIndex_ = -1;
}

void CSchedulerWndEx::OnScheduleForBoxChanged() {
    const bool checked = c_.chkScheduleFor && c_.chkScheduleFor->GetCheck();
    if (c_.comboScheduleFor) {
        if (checked) {
            scheduleForIndex_ = c_.comboScheduleFor->GetCurSel();
            if (!SchedulingFlag()) {
                ShowWaitingWindow(true, false);
                RequestScheduleForList();
            } else {
                RefreshScheduleForState();
            }
        } else {
            RefreshScheduleForState();
        }
    }
    AfterScheduleForChange(true);
}

void CSchedulerWndEx::OnScheduleForChanged() {
    const int index = c_.comboScheduleFor ? c_.comboScheduleFor->GetCurSel() : -1;
    UpdatePersonalIdText(ChosenScheduleForUserId());
    if (index != scheduleForIndex_) {
        RemoveChangeReminder();
        RefreshScheduleForState();
        scheduleForIndex_ = index;
        ApplyPersonalMeetingValues();
        UpdatePersonalIdWarning();
        ValidateForm();
        if (meetingNumber_ == 0) BuildRegionList();
    }
    UpdateOptionBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::AfterScheduleForChange(bool boxChanged) {
    ApplyPersonalMeetingValues();
    ValidateForm();
    UpdatePersonalIdText(ChosenScheduleForUserId());
    RemoveChangeReminder();
    if (meetingNumber_ == 0) BuildRegionList();
    if (boxChanged) Show(c_.chkAdditionalDcRegions, !Selected(c_.optPersonalMeetingId) && Shown(c_.panelDataCenterRegion));
    UpdatePersonalIdWarning();
    UpdateOptionBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::RefreshScheduleForState() {
    IHVPTAppAPI* host = GetHostAppAPI();
    tagHVScheduleForUser first;
    if (host && host->GetScheduleForCount() > 0 && host->GetScheduleForUser(0, first) && !first.loaded.empty())
        SchedulingFlag() = true;
    if (meetingNumber_ != 0) return;
    if (!Selected(c_.optPersonalMeetingId)) RefreshDialInCountries();
    IHVMeetingSettings* settings = Settings();
    if (settings && settings->GetTspKind() == 0)
        Show(c_.panelCountrySelector, Selected(c_.optAudioTelephony) || Selected(c_.optAudioBoth));
}

void CSchedulerWndEx::ShowScheduleForSpinner(bool fetching) {
    if (!c_.scheduleForSpinner) return;
    auto* gif = static_cast<DuiLib::CGifAnimUI*>(c_.scheduleForSpinner->GetInterface(L"GifAnim"));
    if (gif && !fetching) gif->StopGif();
    Show(c_.scheduleForSpinner, fetching);
    if (gif && fetching) gif->PlayGif();
}

// ---- interpretation -----------------------------------------------------------------------

void CSchedulerWndEx::ResetInterpretation() {
    IHVMeetingSettings* settings = Settings();
    const bool available = settings && settings->IsInterpretationAvailable();
    Show(c_.verInterpretation, Selected(c_.optNewMeetingId) && available);
    Enable(c_.chkInterpretation, true);
    if (available) Check(c_.chkInterpretation, false);
    RefreshInterpreterList(false);
}

void CSchedulerWndEx::OnInterpretationBoxChanged() {
    RefreshInterpreterList(true);
}

void CSchedulerWndEx::RefreshInterpreterList(bool addRow) {
    if (c_.listInterpretation) c_.listInterpretation->RemoveAll();
    interpreterRows_.clear();
    const bool checked = c_.chkInterpretation && c_.chkInterpretation->GetCheck();
    Show(c_.listInterpretation, checked);
    Show(c_.btnAddInterpreter, checked);
    if (checked && addRow) AddInterpreterRow(false);
    UpdateInterpreterBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::AddInterpreterRow(bool focus) {
    if (!c_.listInterpretation || !GetPaintManager()) return;
    auto* row = new CScheduleInterpreterItem(GetPaintManager(), this, this);
    c_.listInterpretation->Add(row);
    interpreterRows_.push_back(row);
    UpdateInterpreterBlock();
    UpdateDependentOptions();
    if (focus && row->GetAddressEdit()) row->GetAddressEdit()->SetFocus();
}

void CSchedulerWndEx::OnInterpreterRemove(CScheduleInterpreterItem* row) {
    const auto found = std::find(interpreterRows_.begin(), interpreterRows_.end(), row);
    if (found == interpreterRows_.end()) return;
    const size_t index = static_cast<size_t>(found - interpreterRows_.begin());
    interpreterRows_.erase(found);
    CScheduleInterpreterItem* neighbour = nullptr;
    if (!interpreterRows_.empty()) neighbour = interpreterRows_[std::min(index, interpreterRows_.size() - 1)];
    if (neighbour && neighbour->GetAddressEdit()) neighbour->GetAddressEdit()->SetFocus();
    else if (c_.btnAddInterpreter) c_.btnAddInterpreter->SetFocus();
    if (c_.listInterpretation) c_.listInterpretation->Remove(row);
    UpdateInterpreterBlock();
    UpdateDependentOptions();
    ValidateForm();
}

void CSchedulerWndEx::OnInterpreterChanged(CScheduleInterpreterItem* row, int what) {
    if (!row) return;
    const int error = row->GetError();
    if ((error >= 1 && error <= 3 && what == 0) || (error == 4 && what == 1)) {
        row->SetError(0);
        UpdateInterpreterBlock();
        UpdateDependentOptions();
    }
}

void CSchedulerWndEx::WriteInterpreters(IHVMeetingItem* item) {
    if (!item || !Shown(c_.verInterpretation)) return;
    item->SetInterpretationEnabled(c_.chkInterpretation && c_.chkInterpretation->GetCheck());
    std::vector<InterpreterRecord> records;
    for (CScheduleInterpreterItem* row : interpreterRows_) {
        InterpreterRecord record;
        int first = -1, second = -1;
        row->GetValues(record.email, first, second);
        record.languageA = first;
        record.languageB = second;
        if (!record.email.IsEmpty() || first >= 0 || second >= 0) records.push_back(record);
    }
    item->SetInterpreters(records);
}

// ---- alternative hosts and tracking fields ------------------------------------------------

void CSchedulerWndEx::ApplyAlternativeHostVisibility() {
    IHVPTAppAPI* host = GetHostAppAPI();
    int enabled = host && host->IsPaidAccount() ? 1 : 0;
    RunHook(Hooks::SchedulerOptionEnabled, &enabled);
    const bool shown = Shown(c_.btnLess) && enabled != 0;
    Show(c_.panelAlternateHost, shown);
    Show(c_.alternateHostTitle, shown);
    Show(c_.alternateHostBox, shown);
}

void CSchedulerWndEx::OnAlternativeHostTextChanged() {
    ConvertTypedAlternativeHosts(false);
    ScrollToAlternativeHosts();
    UpdateOptionBlock();
}

void CSchedulerWndEx::OnAlternativeHostBoxClicked() {
    ShowChangeReminder(c_.reminderAlternateHost);
    ScrollToAlternativeHosts();
}

void CSchedulerWndEx::ScrollToAlternativeHosts() {
    // Without tracking rows the box sits at the end of the options.
    if (!trackingRows_.empty() || !c_.panelMain) return;
    // Laid out first, so the scroll range counts a reminder just shown.
    const RECT pos = c_.panelMain->GetPos();
    if (pos.right > pos.left) c_.panelMain->SetPos(pos, false);
    c_.panelMain->SetScrollPos(SIZE{0, kListScroll});
}

void CSchedulerWndEx::OnTrackingFieldTextChanged(DuiLib::CControlUI* edit) {
    if (!Selected(c_.optPersonalMeetingId) || !edit) return;
    for (TrackingFieldRow* row : trackingRows_)
        if (row && row->combo && (edit == row->combo || edit == row->combo->GetEdit())) {
            ShowChangeReminder(row->rowLayout);
            return;
        }
}

void CSchedulerWndEx::ConvertTypedAlternativeHosts(bool atEnd) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || !host->IsPaidAccount() || !c_.alternateHostBox) return;
    ::ConvertTypedAlternativeHosts(c_.alternateHostBox, atEnd, this, GetPaintManager());
}

void CSchedulerWndEx::CollectAlternativeHosts(std::vector<WideText>& out) {
    std::vector<AltHostRecord> records;
    ::CollectAlternativeHosts(c_.alternateHostBox, records);
    for (const AltHostRecord& record : records) out.push_back(record.email);
}
