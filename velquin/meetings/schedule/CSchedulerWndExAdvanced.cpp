// The schedule-meeting window's advanced option rules: which of the more
// options show, join before host, the public event, the reminders of the
// plain boxes, host in China, authentication with its domains, automatic
// recording and the calendar choice. They read the account's settings and
// write nothing to the host but host in China; the values reach the host
// with the request.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <algorithm>

#include "Cmm/QumoAppPropData.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/CPMIChangeReminder.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

constexpr int kJoinBeforeHostTimeString = 5238, kJoinBeforeHostString = 5207;
constexpr int kJbhMinutesString = 5240, kJbhAnyTimeString = 5239;
constexpr int kPublicEventLinkString = 5234;
constexpr int kAuthDeletedString = 5246;
constexpr int kRecordLocalString = 5335, kRecordCloudString = 5336, kRecordBothString = 5334;
constexpr int kAdvancedScroll = 750;
constexpr int kEditDomainsCaption = 5241;

WideText AdvancedStored(const wchar_t* key, bool* present = nullptr) {
    WideText value;
    const bool found = Cmm::GetQumoAppPropData()->ReadValue(key, value, kSection) != 0;
    if (present) *present = found && !value.IsEmpty();
    return value;
}

bool SameTextNoCase(const WideText& a, const WideText& b) {
    return _wcsicmp(a.GetString(), b.GetString()) == 0;
}

int AdvancedUILanguage() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetUILanguage() : 1033;
}

// The account can turn the Google calendar off (no host: it stays offered).
bool IsGoogleCalendarDisabled() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host && host->IsGoogleCalendarDisabled();
}
// How the user signed in (2: with Google), as the host's login state tells.
int GetSignInType() { return GetHostLoginState(); }

}  // namespace

// ---- more / less --------------------------------------------------------------------------

void CSchedulerWndEx::ShowAdvancedOptions(bool shown) {
    IHVMeetingSettings* settings = Settings();
    IHVPTAppAPI* host = GetHostAppAPI();
    const bool wasShown = Shown(c_.btnLess);
    // The block the options live in; collapsed, it still holds the
    // required tracking fields.
    bool required = false;
    for (const TrackingFieldRow* row : trackingRows_) required = required || (row && row->record.required);
    Show(c_.vlMeetingOption, shown || required);
    Show(c_.chkJoinBeforeHost, shown);
    Show(c_.panelJbh, shown);
    Show(c_.chkMuteUponEntry, shown);
    Show(c_.chkWaitingRoom, shown);
    const bool recurring = c_.chkRecurring && c_.chkRecurring->GetCheck();
    const bool timeOption = settings && settings->IsJoinBeforeHostTimeAvailable() && Selected(c_.optNewMeetingId) &&
                            !recurring;
    Show(c_.comboJbhTime, shown && timeOption);
    Show(c_.jbhBeforeStart, shown && timeOption);
    SetJoinBeforeHostText(timeOption);
    UpdateJoinBeforeHostAccessibility();
    Show(c_.chkHostInChina, shown && host && host->IsHostInChinaAvailable());
    Show(c_.chkAuthUserJoin, shown && settings && settings->AreAuthProfilesAvailable() && authOptionCount_ > 0);
    RefreshAuthViews();
    RunHook(Hooks::SchedulerAdvancedShown, this, shown ? 1 : 0);
    Show(c_.chkAudioWatermark, shown && IsAudioWatermarkVisible());
    const bool local = settings && settings->IsLocalRecordAllowed(), cloud = settings && settings->IsCloudRecordAllowed();
    Show(c_.chkAutoRecord, shown && (local || cloud));
    Show(c_.panelAutoRecord, shown && local && cloud && c_.chkAutoRecord && c_.chkAutoRecord->GetCheck());
    Show(c_.panelPublicEvent, shown && settings && settings->IsPublicEventAvailable());
    if (Shown(c_.panelDataCenterRegion)) {
        const bool box = shown && !Selected(c_.optPersonalMeetingId);
        Show(c_.chkAdditionalDcRegions, box);
        Show(c_.panelUncheckedDcList, box && c_.chkAdditionalDcRegions && c_.chkAdditionalDcRegions->GetCheck());
        if (!shown) Show(c_.dcCheckNote, false);
    }
    ApplyScheduleForVisibility(shown);
    Show(c_.btnLess, shown);
    Show(c_.btnMore, !shown);
    ApplyAlternativeHostVisibility();  // follows "btn_less"
    // A required field stays in view: Save waits for it.
    for (TrackingFieldRow* row : trackingRows_)
        if (row) ShowTrackingFieldRow(*row, shown || row->record.required != 0);
    if (changeReminder_) {
        DuiLib::CContainerUI* owner = changeReminder_->GetOwnerContainer();
        bool stays = owner == c_.reminderSignedInUser && c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck();
        for (TrackingFieldRow* row : trackingRows_)
            if (row && row->record.required && owner == static_cast<DuiLib::CContainerUI*>(row->rowLayout)) stays = true;
        Show(owner, shown || stays);
    }
    UpdateOptionBlock();
    UpdateDependentOptions();
    if (shown == wasShown) return;  // a refresh, not the user's more / less
    if (shown) {
        if (c_.panelMain) c_.panelMain->SetScrollPos(SIZE{0, kAdvancedScroll});
        if (Shown(c_.chkWaitingRoom)) c_.chkWaitingRoom->SetFocus();
    } else if (c_.btnMore) {
        c_.btnMore->SetFocus();
    }
}

bool CSchedulerWndEx::CanScheduleForOthers() {
    if (meetingNumber_ == 0) {
        IHVPTAppAPI* host = GetHostAppAPI();
        return host && host->GetScheduleForCount() >= 1;
    }
    IHVMeetingService* service = MeetingService();
    IHVMeetingItem* item = service ? service->FindMeetingItem(meetingNumber_) : nullptr;
    return item && item->GetHostId() != GetCurrentUserId();
}

void CSchedulerWndEx::ApplyScheduleForVisibility(bool shown) {
    const bool can = CanScheduleForOthers();
    const bool edit = meetingNumber_ != 0;
    Show(c_.panelScheduleFor, shown && can);
    Show(c_.chkScheduleFor, shown && can);
    Show(c_.scheduleForName, shown && edit && can);
    Show(c_.comboScheduleFor, shown && !edit && can);
    if (c_.panelScheduleFor) c_.panelScheduleFor->SetFixedHeight(Shown(c_.comboScheduleFor) ? 56 : 28);
    Enable(c_.chkScheduleFor, !(edit && can));
}

// ---- the boxes' changes -------------------------------------------------------------------

void CSchedulerWndEx::OnAdvancedSelectChanged(DuiLib::CControlUI* control) {
    if (!control) return;
    if (control == c_.chkJoinBeforeHost) OnJoinBeforeHostChanged();
    else if (control == c_.chkAddToPublicEvent) Show(c_.publicEventLink, c_.chkAddToPublicEvent->GetCheck());
    else if (control == c_.chkMuteUponEntry) ShowChangeReminder(c_.reminderMuteUponEntry);
    else if (control == c_.chkWaitingRoom) ShowChangeReminder(c_.reminderWaitingRoom);
    else if (control == c_.chkAudioWatermark) ShowChangeReminder(c_.reminderAudioWatermark);
    else if (control == c_.chkHostInChina) OnHostInChinaChanged();
    else if (control == c_.chkAuthUserJoin) OnAuthBoxChanged();
    else if (control == c_.chkAutoRecord || control == c_.optLocalRecord || control == c_.optCloudRecord) {
        if (control == c_.chkAutoRecord) ApplyRecordingVisibility();
        ShowChangeReminder(c_.reminderAutoRecord);
    } else if (control == c_.chkScheduleFor) OnScheduleForBoxChanged();
    else if (control == c_.chkInterpretation) OnInterpretationBoxChanged();
    else if (control == c_.chkAdditionalDcRegions) OnAdditionalRegionsChanged();
    else {
        for (DuiLib::CCheckBoxUI* region : regionChecks_)
            if (region == control) {
                CheckDataCenterSelection();
                return;
            }
    }
}

// ---- join before host ---------------------------------------------------------------------

void CSchedulerWndEx::OnJoinBeforeHostChanged() {
    IHVMeetingSettings* settings = Settings();
    const bool checked = c_.chkJoinBeforeHost && c_.chkJoinBeforeHost->GetCheck();
    // The passcode follows join before host where a rule ties them.
    if (settings) UpdatePasscodeState(nullptr, true);
    if (Selected(c_.optNewMeetingId)) Enable(c_.comboJbhTime, checked);
    ShowChangeReminder(c_.reminderJoinBeforeHost);
    ValidateForm();
}

void CSchedulerWndEx::FillJoinBeforeHostTimeCombo() {
    if (!c_.comboJbhTime) return;
    IHVMeetingSettings* settings = Settings();
    const bool recurring = c_.chkRecurring && c_.chkRecurring->GetCheck();
    const bool available = settings && settings->IsJoinBeforeHostTimeAvailable();
    const bool timeOption = available && Selected(c_.optNewMeetingId) && !recurring;
    Show(c_.comboJbhTime, timeOption);
    Show(c_.jbhBeforeStart, timeOption);
    if (AdvancedUILanguage() == 3082) c_.comboJbhTime->SetFixedWidth(140);
    c_.comboJbhTime->RemoveAll();
    if (available) {
        for (int minutes : {5, 10, 15}) {
            auto* item = new DuiLib::CListLabelElementUI;
            WideText text;
            text.Format(L"%d %s", minutes, LoadResString(kJbhMinutesString).GetString());
            item->SetText(text.GetString());
            c_.comboJbhTime->Add(item);
        }
        auto* any = new DuiLib::CListLabelElementUI;
        any->SetText(LoadResString(kJbhAnyTimeString).GetString());
        c_.comboJbhTime->Add(any);
        c_.comboJbhTime->SelectItem(StoredJoinBeforeHostIndex(), false, false);
    }
    Enable(c_.comboJbhTime, c_.chkJoinBeforeHost && c_.chkJoinBeforeHost->GetCheck());
    UpdateJoinBeforeHostAccessibility();
}

// ---- public event -------------------------------------------------------------------------

void CSchedulerWndEx::ApplyPublicEventDefaults() {
    IHVMeetingSettings* settings = Settings();
    if (!settings) return;
    if (c_.publicEventLink) {
        WideText linkText;
        settings->GetPublicEventLinkText(settings->GetPublicEventUrl(), linkText);
        WideText markup;
        markup.Format(L"{f 1}{a %s}%s{/a}{/f}", linkText.GetString(), LoadResString(kPublicEventLinkString).GetString());
        c_.publicEventLink->SetText(markup.GetString());
    }
    Show(c_.panelPublicEvent, false);
    Show(c_.publicEventLink, false);
    Check(c_.chkAddToPublicEvent, false);
    if (settings->IsPublicEventAvailable()) Show(c_.panelPublicEvent, true);
    if (settings->IsAddToPublicEventOnByDefault()) {
        Check(c_.chkAddToPublicEvent, true);
        Show(c_.publicEventLink, true);
    }
    Enable(c_.chkAddToPublicEvent, !settings->IsPublicEventLocked());
}

// ---- host in China ------------------------------------------------------------------------

void CSchedulerWndEx::OnHostInChinaChanged() {
    IHVMeetingService* service = MeetingService();
    if (IHVMeetingItem* item = service ? service->FindMeetingItem(meetingNumber_) : nullptr)
        item->SetHostInChina(Shown(c_.chkHostInChina) && c_.chkHostInChina->GetCheck());
    ShowChangeReminder(c_.reminderHostInChina);
}

// ---- automatic recording ------------------------------------------------------------------

void CSchedulerWndEx::ApplyRecordingDefaults() {
    IHVMeetingSettings* settings = Settings();
    if (!settings || !c_.chkAutoRecord) return;
    const bool local = settings->IsLocalRecordAllowed() != 0, cloud = settings->IsCloudRecordAllowed() != 0;
    Show(c_.chkAutoRecord, local || cloud);
    const int text = local && cloud ? kRecordBothString : local ? kRecordLocalString : kRecordCloudString;
    c_.chkAutoRecord->SetText(LoadResString(text).GetString());
    Show(c_.optLocalRecord, local && cloud);
    Show(c_.optCloudRecord, local && cloud);
    Check(c_.chkAutoRecord, (local || cloud) && settings->DefaultAutoRecord() != 0);
    const bool toCloud = cloud && (!local || settings->DefaultCloudRecord() != 0);
    Check(c_.optCloudRecord, toCloud);
    Check(c_.optLocalRecord, !toCloud);
    const bool locked = settings->LockAutoRecord() != 0;
    for (DuiLib::CControlUI* control : std::initializer_list<DuiLib::CControlUI*>{c_.chkAutoRecord, c_.optLocalRecord,
                                                                                  c_.optCloudRecord})
        Enable(control, !locked);
    ApplyRecordingVisibility();
}

void CSchedulerWndEx::ApplyRecordingVisibility() {
    IHVMeetingSettings* settings = Settings();
    const bool both = settings && settings->IsLocalRecordAllowed() && settings->IsCloudRecordAllowed();
    Show(c_.panelAutoRecord, both && c_.chkAutoRecord && c_.chkAutoRecord->GetCheck() && Shown(c_.chkAutoRecord));
    UpdateOptionBlock();
    UpdateDependentOptions();
}

// ---- calendar -----------------------------------------------------------------------------

void CSchedulerWndEx::ApplyCalendarChoice() {
    if (!c_.optGoogle || !c_.optOutlook || !c_.optOther) return;
    const bool outlook = IsOutlookInstalled();
    const bool googleAllowed = !IsGoogleCalendarDisabled();
    DuiLib::COptionUI* chosen = c_.optGoogle;
    Enable(c_.optOutlook, outlook);
    Enable(c_.optGoogle, googleAllowed);
    Show(c_.optGoogle, googleAllowed);
    bool present = false;
    const WideText stored = AdvancedStored(L"calendarID", &present);
    if (present) {
        if (stored == L"Google Calendar" && googleAllowed) chosen = c_.optGoogle;
        else if (stored == L"Outlook" && outlook) chosen = c_.optOutlook;
        else chosen = c_.optOther;
    } else if (GetSignInType() != 2 || !googleAllowed) {
        chosen = outlook ? c_.optOutlook : c_.optOther;
    }
    for (DuiLib::COptionUI* option : {c_.optGoogle, c_.optOutlook, c_.optOther}) Check(option, option == chosen);
}

// ---- authentication -----------------------------------------------------------------------

void CSchedulerWndEx::LoadAuthentication() {
    IHVMeetingSettings* settings = Settings();
    if (!settings || !settings->AreAuthProfilesAvailable()) return;
    const bool locked = settings->LockAuth() != 0;
    bool value = settings->DefaultAuthRequired() != 0;
    bool present = false;
    const WideText stored = AdvancedStored(L"schedule.signedinuser.checked", &present);
    if (!locked && present) value = stored == L"true";

    std::vector<AuthProfile> profiles;
    settings->GetAuthProfiles(profiles);
    authOptions_.clear();
    for (const AuthProfile& profile : profiles) authOptions_.push_back({profile.id, profile.name, profile.type, profile.domains});
    authOptionCount_ = static_cast<int>(authOptions_.size());
    Enable(c_.chkAuthUserJoin, !locked);
    Check(c_.chkAuthUserJoin, value);
    Show(c_.comboAuthList, value && authOptionCount_ > 1);
    const WideText rememberedId = locked ? WideText() : AdvancedStored(L"schedule.authinfo.authid");

    if (c_.chkAuthUserJoin) {
        WideText text, tooltip;
        meetingtext::AuthCheckTexts(authOptions_.size(), authOptions_.empty() ? WideText() : authOptions_[0].name, text,
                                tooltip);
        c_.chkAuthUserJoin->SetText(text.GetString());
        c_.chkAuthUserJoin->SetToolTip(tooltip.GetString());
    }

    int chosen = 0;
    for (int i = 0; i < authOptionCount_; ++i)
        if (profiles[i].isDefault) chosen = i;
    for (int i = 0; i < authOptionCount_ && !rememberedId.IsEmpty(); ++i)
        if (SameTextNoCase(authOptions_[i].id, rememberedId)) chosen = i;
    if (c_.comboAuthList) {
        c_.comboAuthList->RemoveAll();
        for (int i = 0; i < authOptionCount_; ++i) {
            auto* item = new DuiLib::CListLabelElementUI;
            item->SetText(authOptions_[i].name.GetString());
            item->SetTag(static_cast<UINT_PTR>(i));
            c_.comboAuthList->Add(item);
        }
        if (authOptionCount_ > 0) c_.comboAuthList->SelectItem(chosen, false, false);
    }
    authIndex_ = authOptionCount_ > 0 ? chosen : -1;
    RefreshDomainViews();
}

const SchedulerAuthOption* CSchedulerWndEx::SelectedAuthOption() const {
    return authIndex_ >= 0 && authIndex_ < static_cast<int>(authOptions_.size()) ? &authOptions_[authIndex_] : nullptr;
}

void CSchedulerWndEx::RefreshDomainViews() {
    const SchedulerAuthOption* option = SelectedAuthOption();
    const bool checked = c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck();
    const bool restricted = option && option->kind == 1;
    if (restricted) ShowDomainDigest(option->domains);
    const bool visible = restricted && checked && Shown(c_.chkAuthUserJoin);
    Show(c_.panelDomainEditor, visible);
    Show(c_.domainDigest, visible);
    Show(c_.linkDomainEdit, visible);
}

void CSchedulerWndEx::ShowDomainDigest(const WideText& domains) {
    IHVMeetingSettings* settings = Settings();
    WideText digest, link;
    meetingtext::DomainDigest(domains, settings && settings->LockAuth(), digest, link);
    if (c_.linkDomainEdit) {
        c_.linkDomainEdit->SetText(link.GetString());
        if (DuiLib::CAccProxy* acc = c_.linkDomainEdit->GetAccProxyObject()) acc->SetAccPrefixName(digest.GetString());
    }
    if (c_.domainDigest) c_.domainDigest->SetText(digest.GetString());
}

void CSchedulerWndEx::RefreshAuthViews() {
    const bool offered = Shown(c_.chkAuthUserJoin);
    const bool checked = c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck();
    Show(c_.comboAuthList, offered && checked && authOptionCount_ > 1);
    RefreshDomainViews();
    const SchedulerAuthOption* option = SelectedAuthOption();
    const bool deleted = offered && checked && option && !editedAuthId_.IsEmpty() && !SameTextNoCase(editedAuthId_, option->id);
    Show(c_.panelAuthDeletedError, deleted);
    if (deleted && c_.authDeletedErrorText && !authOptions_.empty()) {
        WideText text;
        text.Format(LoadResString(kAuthDeletedString).GetString(), authOptions_.back().name.GetString());
        c_.authDeletedErrorText->SetText(text.GetString());
        const int width = c_.panelEditInfo ? DuiLib::CHighDpi::ToLogic(c_.panelEditInfo->GetWidth(), this) : 0;
        const RECT padding = c_.authDeletedErrorText->GetTextPadding();
        const int height = GetLabelTextHeight(c_.authDeletedErrorText, width - padding.left - padding.right);
        c_.authDeletedErrorText->SetFixedHeight(height);
        if (c_.panelAuthDeletedError) c_.panelAuthDeletedError->SetFixedHeight(height);
    }
}

void CSchedulerWndEx::OnAuthBoxChanged() {
    const bool checked = c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck();
    Show(c_.comboAuthList, checked && authOptionCount_ > 1);
    Show(c_.chkAudioWatermark, IsAudioWatermarkVisible());
    RefreshAuthViews();
    ShowChangeReminder(c_.reminderSignedInUser);
    UpdateOptionBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::SetJoinBeforeHostText(bool withTime) {
    if (!c_.chkJoinBeforeHost) return;
    // With the minutes combo after it, the text is the lead-in to the time.
    const WideText timed = LoadResString(kJoinBeforeHostTimeString);
    c_.chkJoinBeforeHost->SetText(withTime ? timed.Left(std::max(0, timed.FindIndex(L"%1", 0))).GetString()
                                           : LoadResString(kJoinBeforeHostString).GetString());
}

void CSchedulerWndEx::OnAuthOptionChanged() {
    const int index = c_.comboAuthList ? c_.comboAuthList->GetCurSel() : -1;
    const int previous = authIndex_;
    authIndex_ = index;
    RefreshAuthViews();
    if (index != previous) ShowChangeReminder(c_.reminderSignedInUser);
    UpdateOptionBlock();
    UpdateDependentOptions();
}

bool CSchedulerWndEx::IsAudioWatermarkVisible() {
    IHVMeetingSettings* settings = Settings();
    return settings && c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck() && settings->IsAudioWatermarkAvailable() &&
           Shown(c_.chkAuthUserJoin) && authOptionCount_ > 0;
}

void CSchedulerWndEx::OnDomainsEdited(const WideText& domains) {
    if (authIndex_ < 0 || authIndex_ >= static_cast<int>(authOptions_.size())) return;
    SchedulerAuthOption& option = authOptions_[authIndex_];
    if (!SameTextNoCase(domains, option.domains)) ShowChangeReminder(c_.reminderSignedInUser);
    option.domains = domains;
    ShowDomainDigest(domains);
    UpdateOptionBlock();
}

// ---- the edit-domains window --------------------------------------------------------------

void CSchedulerWndEx::OpenEditDomains() {
    const SchedulerAuthOption* option = SelectedAuthOption();
    if (!option || !IsWindow()) return;
    if (editDomainsWnd_ && editDomainsWnd_->IsVisible()) {
        editDomainsWnd_->Activate();
        return;
    }
    if (!editDomainsWnd_) editDomainsWnd_ = new (std::nothrow) CEditDomainsWnd(option->domains, this);
    if (!editDomainsWnd_) return;
    if (!editDomainsWnd_->GetHWND() && !editDomainsWnd_->Create(m_hWnd, LoadResString(kEditDomainsCaption))) return;
    editDomainsWnd_->SetDomainList(option->domains);
    editDomainsWnd_->CenterAndShow(m_hWnd);
}

void CSchedulerWndEx::CloseEditDomainsWindow(bool destroy) {
    if (!editDomainsWnd_) return;
    if (!destroy) {
        if (editDomainsWnd_->IsVisible()) ::PostMessageW(editDomainsWnd_->GetHWND(), WM_CLOSE, 0, 0);
        return;
    }
    editDomainsWnd_->DestroyOwnWindow();
    delete editDomainsWnd_;
    editDomainsWnd_ = nullptr;
}
