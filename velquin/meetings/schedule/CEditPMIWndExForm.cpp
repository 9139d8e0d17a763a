// The personal-meeting-ID window's set-up, loading and writing of the form.
#include <algorithm>

#include "controls/AccessibilityNames.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "custom/CustomizationHooks.h"
#include "entry/ModuleResources.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/AlternativeHostTokens.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "meetings/schedule/DialInCountryTable.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

// The printable ASCII characters but the space: digits, lower case, upper
// case, then the punctuation.
constexpr wchar_t kPasscodeChars[] =
    L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

template <class T>
T* Find(DuiLib::CPaintManagerUI* pm, const wchar_t* name) {
    return pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

void SetString(DuiLib::CControlUI* control, int id) {
    if (control) control->SetText(LoadResString(id).c_str());
}

void Select(DuiLib::COptionUI* option, bool on) {
    if (option) option->Selected(on, false);
}

bool Has(int value) { return value != 0; }

}  // namespace

DuiLib::CControlUI* CEditPMIWndEx::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"BuddySelectBox") == 0) return new (std::nothrow) CBuddySelectBoxUI();
    if (wcscmp(className, L"BuddySelectBoxElement") == 0) return new (std::nothrow) CBuddySelectBoxElementUI();
    return nullptr;
}

// ---- InitWindow ---------------------------------------------------------------------------

void CEditPMIWndEx::InitControls() {
    selectHandler_.reset(new (std::nothrow) CBuddyOrGroupSelectHandler(GetPaintManager(), this));
    FindControls();
    if (!uiFont_) {
        LOGFONTW font = {};
        font.lfHeight = -MulDiv(15, static_cast<int>(GetDpi() ? GetDpi() : 96), 96);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(font.lfFaceName, GetDefaultUIFontFace().c_str(), LF_FACESIZE - 1);
        uiFont_ = ::CreateFontIndirectW(&font);
    }
    IHVPTAppAPI* host = GetHostAppAPI();
    if (host && numberEdit_ && host->GetMeetingNumberFormat() == 1) numberEdit_->SetNumberLength(11);
    requestError_.Empty();
    answerError_.Empty();
    numberChangePending_ = optionsSavePending_ = false;
    LoadCountryNames();
    SetupTspAccounts();
    SetupAlternativeHostArea();
    RefreshAccountState();
    BuildAudioOptions();
    ResetForm();
    ApplyDefaults();
    Relayout();
    UpdateSaveButton();
    SetAccessibilityNames();
    AttachPasscodeTip();
}

void CEditPMIWndEx::FindControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    content_ = Find<DuiLib::CControlUI>(pm, L"vl_content");
    waiting_ = Find<DuiLib::CControlUI>(pm, L"vl_waiting");
    topic_ = Find<DuiLib::CLabelUI>(pm, L"PMI_topic");
    numberTopic_ = Find<DuiLib::CLabelUI>(pm, L"lb_pmi_topic");
    editInfo_ = Find<DuiLib::CContainerUI>(pm, L"panel_editinfo");
    numberEdit_ = Find<DuiLib::CMeetingNumberEditUI>(pm, L"edit_pmi");
    upgrade_ = Find<DuiLib::CButtonUI>(pm, L"btn_upgrade");
    errorLine_ = Find<DuiLib::CLabelUI>(pm, L"lb_pmi_error");
    startApply_ = Find<DuiLib::CButtonUI>(pm, L"btn_startapply");
    meetingType_ = Find<DuiLib::CControlUI>(pm, L"group_meetingtype");
    startShare_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_startshare");
    startVideo_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_startvideo");
    passwordTopic_ = Find<DuiLib::CLabelUI>(pm, L"lb_meetingpassword_topic");
    password_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_password");
    passwordEdit_ = Find<DuiLib::CEditUI>(pm, L"edit_pwd");
    passwordHelp_ = Find<DuiLib::CButtonUI>(pm, L"btn_passwordhelp");
    passwordError_ = Find<DuiLib::CLabelUI>(pm, L"lb_pwderr_info");
    videoTopic_ = Find<DuiLib::CLabelUI>(pm, L"lb_vedio_topic");
    hostVideoTitle_ = Find<DuiLib::CLabelUI>(pm, L"lb_videooptionhosttitle");
    hostVideoOn_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_hostvideoon");
    hostVideoOff_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_hostvideooff");
    attendeeVideoTitle_ = Find<DuiLib::CLabelUI>(pm, L"lb_videooptionattendeetitle");
    attendeeVideoOn_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_attendeevideoon");
    attendeeVideoOff_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_attendeevideooff");
    audioLayout_ = Find<DuiLib::CTileLayoutUI>(pm, L"audioLayout");
    tspLayout_ = Find<DuiLib::CContainerUI>(pm, L"tspLayout");
    audioOption_ = Find<DuiLib::CContainerUI>(pm, L"vl_audio_option");
    audioTopic_ = Find<DuiLib::CLabelUI>(pm, L"lb_audio_topic");
    telephony_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_audio_telephony");
    tsp_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_audio_tsp");
    voip_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_audio_voip");
    both_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_audio_both");
    thirdParty_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_audio_3rd");
    thirdPartyEdit_ = Find<DuiLib::CEditUI>(pm, L"edit_3rdPartyAudio");
    tspAccount_ = Find<DuiLib::CComboUI>(pm, L"combo_tspaccount");
    countrySelector_ = Find<DuiLib::CControlUI>(pm, L"panel_country_selector");
    countryDigest_ = Find<DuiLib::CLabelUI>(pm, L"country_digest");
    countryLink_ = Find<DuiLib::CLabelUI>(pm, L"link_country_select");
    meetingOption_ = Find<DuiLib::CContainerUI>(pm, L"vl_meeting_option");
    joinBeforeHost_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_joinbeforehost");
    waitingRoom_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_waitingroom");
    muteUponEntry_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_muteuponentry");
    authUserJoin_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_authuserjoin");
    authList_ = Find<DuiLib::CComboUI>(pm, L"combo_authlist");
    domainEditor_ = Find<DuiLib::CControlUI>(pm, L"panel_domain_editor");
    domainDigest_ = Find<DuiLib::CLabelUI>(pm, L"domain_digest");
    domainLink_ = Find<DuiLib::CLabelUI>(pm, L"link_domain_edit");
    authDeletedPanel_ = Find<DuiLib::CControlUI>(pm, L"panel_auth_deleted_error");
    authDeletedText_ = Find<DuiLib::CLabelUI>(pm, L"text_auth_deleted_error");
    audioWatermark_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_audiowatermark");
    hostInChina_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_hostinchina");
    autoRecordPanel_ = Find<DuiLib::CControlUI>(pm, L"panel_auto_record");
    autoRecord_ = Find<DuiLib::CCheckBoxUI>(pm, L"chk_auto_record");
    localRecord_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_local_record");
    cloudRecord_ = Find<DuiLib::COptionUI>(pm, L"radiobtn_cloud_record");
    altHostPanel_ = Find<DuiLib::CControlUI>(pm, L"panel_alternatehost");
    altHostLabel_ = Find<DuiLib::CLabelUI>(pm, L"lb_alternatehost");
    altHostBox_ = Find<CBuddySelectBoxUI>(pm, L"selectedbox_alternatehost");
    altHostContainer_ = Find<DuiLib::CContainerUI>(pm, L"container_selected_box_alternatehost");
    tracking_ = Find<DuiLib::CContainerUI>(pm, L"panel_tracking");
    save_ = Find<DuiLib::CButtonUI>(pm, L"btn_save");
    more_ = Find<DuiLib::CButtonUI>(pm, L"btn_more");
    less_ = Find<DuiLib::CButtonUI>(pm, L"btn_less");

    SetString(topic_, 33113);
    SetString(numberTopic_, 33114);
    SetString(upgrade_, 33115);
    SetString(startApply_, 2550);
    SetString(startShare_, 5204);
    SetString(startVideo_, 5205);
    if (startShare_) startShare_->SetToolTip(LoadResString(5193).c_str());
    if (startVideo_) startVideo_->SetToolTip(LoadResString(5194).c_str());
    SetString(passwordTopic_, 2992);
    SetString(password_, 5206);
    SetString(videoTopic_, 33109);
    SetString(hostVideoTitle_, 2502);
    SetString(attendeeVideoTitle_, 2621);
    for (DuiLib::COptionUI* on : {hostVideoOn_, attendeeVideoOn_}) SetString(on, 2623);
    for (DuiLib::COptionUI* off : {hostVideoOff_, attendeeVideoOff_}) SetString(off, 2624);
    SetString(audioTopic_, 33110);
    SetString(telephony_, 2625);
    SetString(tsp_, 2625);
    SetString(voip_, 2626);
    SetString(both_, 2627);
    SetString(thirdParty_, 2719);
    if (thirdPartyEdit_) thirdPartyEdit_->SetPromptText(LoadResString(2721).c_str());
    if (countryLink_) countryLink_->SetText(meetingtext::LinkMarkup(LoadResString(5253)).c_str());
    SetString(joinBeforeHost_, 5207);
    SetString(waitingRoom_, 20144);
    SetString(muteUponEntry_, 5343);
    SetString(authUserJoin_, 5231);
    SetString(audioWatermark_, 5235);
    SetString(hostInChina_, 5211);
    SetString(autoRecord_, 5334);
    SetString(localRecord_, 5337);
    SetString(cloudRecord_, 5338);
    SetString(altHostLabel_, 5340);
    SetString(save_, 6075);
    SetString(more_, 2903);
    SetString(less_, 2903);
    SetString(passwordError_, 2111);
    if (more_) SetAccPrefixName(more_, LoadResString(63005));
    if (less_) SetAccPrefixName(less_, LoadResString(63006));

    if (passwordEdit_) passwordEdit_->SetValidChars(kPasscodeChars);
    // A cut title shows its whole text as tooltip.
    if (topic_) topic_->OnEvent += DuiLib::MakeDelegate(&EllipsisTooltipOnEvent);
    if (altHostBox_) {
        altHostBox_->SetFixedWidth(340);
        altHostBox_->SetHintText(LoadResString(5341));
        // The box takes the height of its rows of tokens and tells the
        // window ("valuechanged"), which sizes its container and panel.
        altHostBox_->heightFollower = altHostContainer_;
        altHostBox_->followWithOwner = false;
        if (selectHandler_) {
            selectHandler_->Attach(altHostBox_);
            selectHandler_->SearchKind(6);
            selectHandler_->MaxVisibleRows(4);
        }
        altHostInput_ = altHostBox_->GetInput();
        if (altHostInput_) {
            altHostInput_->SetEventMask(altHostInput_->GetEventMask() | ENM_CHANGE);
            SetAccPrefixName(altHostInput_, WideText(altHostLabel_ ? altHostLabel_->GetText().GetData() : L"") + L" ");
        }
    }
    RunHook(Hooks::PmiControlsFound, this);
}

void CEditPMIWndEx::LoadCountryNames() {
    IHVPTAppAPI* host = GetHostAppAPI();
    DialInCountryNames names;
    LoadDialInCountryNames(GetResourceModule(), static_cast<LANGID>(DuiLib::CUIlibApp::GetLangID()),
                           TaiwanCountryName(host && host->GetRegionNamingFlag()), names);
    nameByCode_ = std::move(names.nameByCode);
    codeByName_ = std::move(names.codeByName);
}

void CEditPMIWndEx::RefreshAccountState() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool paid = host && host->IsPaidAccount();
    if (upgrade_) upgrade_->SetVisible(!paid);
    if (numberEdit_) numberEdit_->SetEnabled(paid && !(settings && settings->LockPmiChange() == 1));
    RunHook(Hooks::PmiUpgradeButton, this);
}

void CEditPMIWndEx::ResetForm() {
    if (IHVMeetingSettings* settings = GetMeetingSettings()) settings->GetDefaultDialInCountries(countrySelection_);
    if (numberEdit_) {
        numberEdit_->SetReadOnly(false);
        numberEdit_->SetBkImage(L"");
        numberEdit_->SetNativeEditBkColor(0xFFFFFFFF);
    }
    if (startApply_) startApply_->SetVisible(true);
    Select(startShare_, true);
    Select(startVideo_, false);
    for (DuiLib::CCheckBoxUI* box : {password_, joinBeforeHost_})
        if (box) box->SetCheck(false, false);
    for (DuiLib::CCheckBoxUI* box : {authUserJoin_, hostInChina_})
        if (box) box->SetCheck(false);
    if (passwordEdit_) {
        passwordEdit_->SetEnabled(false);
        passwordEdit_->SetText(L"");
    }
    if (save_) save_->SetEnabled(true);
    if (altHostBox_) altHostBox_->RemoveAll();
}

bool CEditPMIWndEx::IsAltHostFeatureOn() {
    IHVPTAppAPI* host = GetHostAppAPI();
    int flag = host && host->IsPaidAccount() ? 1 : 0;
    RunHook(Hooks::PmiOptionEnabled, &flag);
    return flag != 0;
}

void CEditPMIWndEx::SetupAlternativeHostArea() {
    const bool on = IsAltHostFeatureOn();
    for (DuiLib::CControlUI* control : {altHostPanel_, static_cast<DuiLib::CControlUI*>(altHostLabel_),
                                        static_cast<DuiLib::CControlUI*>(altHostInput_)})
        if (control) control->SetVisible(on);
    altHosts_.clear();
}

void CEditPMIWndEx::SetAccessibilityNames() {
    auto text = [](DuiLib::CControlUI* control) {
        return WideText(control ? control->GetText().GetData() : L"");
    };
    const WideText video = text(videoTopic_);
    for (DuiLib::CControlUI* radio : {hostVideoOn_, hostVideoOff_})
        if (radio) SetAccPrefixName(radio, video + L" " + text(hostVideoTitle_));
    for (DuiLib::CControlUI* radio : {attendeeVideoOn_, attendeeVideoOff_})
        if (radio) SetAccPrefixName(radio, video + L" " + text(attendeeVideoTitle_));
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(telephony_), static_cast<DuiLib::CControlUI*>(tsp_),
                                        static_cast<DuiLib::CControlUI*>(voip_), static_cast<DuiLib::CControlUI*>(both_),
                                        static_cast<DuiLib::CControlUI*>(thirdParty_),
                                        static_cast<DuiLib::CControlUI*>(tspAccount_)})
        if (control) SetAccPrefixName(control, text(audioTopic_));
    if (passwordEdit_) SetAccPrefixName(passwordEdit_, text(password_));
    if (numberEdit_) SetAccPrefixName(numberEdit_, text(numberTopic_));
    if (passwordHelp_) SetAccPrefixName(passwordHelp_, LoadResString(8666));
    if (authList_) SetAccPrefixName(authList_, text(authUserJoin_));
    if (domainLink_) SetAccPrefixName(domainLink_, text(domainDigest_));
}

void CEditPMIWndEx::AttachPasscodeTip() {
    if (!passwordEdit_) return;
    if (!passcodeTip_) passcodeTip_.reset(new (std::nothrow) CSchedulerPwdTipHelper());
    if (passcodeTip_) passcodeTip_->Attach(passwordEdit_, passwordError_, this);
}

// ---- loading ------------------------------------------------------------------------------

void CEditPMIWndEx::LoadMeeting() {
    IHVMeetingService* service = GetMeetingService();
    IHVMeetingSettings* settings = GetMeetingSettings();
    IHVMeetingItem* item = service && meetingNumber_ ? service->FindMeetingItem(meetingNumber_) : nullptr;
    if (!IsWindow() || !item || !settings) return;
    if (numberEdit_) numberEdit_->SetText(FormatMeetingNumber(meetingNumber_, L"-").c_str());
    if (joinBeforeHost_) {
        const bool locked = Has(settings->LockJoinBeforeHost());
        joinBeforeHost_->SetEnabled(!locked);
        if (!locked) joinBeforeHost_->SetCheck(Has(item->IsJoinBeforeHost()), false);
    }
    if (waitingRoom_) {
        const bool locked = Has(settings->LockWaitingRoom());
        waitingRoom_->SetEnabled(!locked);
        if (!locked)
            waitingRoom_->SetCheck(Has(item->HasWaitingRoomSetting()) ? Has(item->IsWaitingRoom())
                                                                      : Has(settings->DefaultWaitingRoom()),
                                   false);
    }
    if (muteUponEntry_) {
        const bool locked = Has(settings->LockMuteUponEntry());
        muteUponEntry_->SetEnabled(!locked);
        if (!locked) muteUponEntry_->SetCheck(Has(item->IsMuteUponEntry()));
    }
    LoadAuthentication(item, settings);
    if (hostInChina_) hostInChina_->SetCheck(Has(item->IsHostInChina()));
    if (!settings->LockHostVideo()) {
        Select(hostVideoOff_, Has(item->IsHostVideoOff()));
        Select(hostVideoOn_, !item->IsHostVideoOff());
    }
    if (!settings->LockAttendeeVideo()) {
        Select(attendeeVideoOff_, Has(item->IsAttendeeVideoOff()));
        Select(attendeeVideoOn_, !item->IsAttendeeVideoOff());
    }
    LoadAudio(item, settings);
    settings->GetDefaultDialInCountries(countrySelection_);
    const bool dialIn = TspKind() == 0 && IsTelephonyOrBothSelected();
    if (dialIn) {
        DialInCountrySelection meeting;
        item->GetDialInCountries(meeting);
        countrySelection_.selected = meeting.selected;
        countrySelection_.tollFree = meeting.tollFree;
    }
    ShowCountryDigest(dialIn);
    if (altHostBox_) {
        altHostBox_->RemoveAll();
        std::vector<AltHostRecord> hosts;
        item->GetAlternativeHosts(hosts);
        std::vector<WideText> addresses;
        for (const AltHostRecord& host : hosts) addresses.push_back(host.email);
        AddAlternativeHostTokens(altHostBox_, addresses, this, GetPaintManager());
    }
    ApplyPasscodeRules(true);
    std::vector<TrackingFieldRecord> fields;
    item->GetTrackingFields(fields);
    BuildTrackingRows(fields);
    SetupAutoRecord();
    if (autoRecord_ && !settings->LockAutoRecord()) {
        const bool cloud = Has(item->IsCloudAutoRecord());
        autoRecord_->SetCheck(Has(item->IsLocalAutoRecord()) || cloud, false);
        Select(localRecord_, !cloud);
        Select(cloudRecord_, cloud);
    }
    ShowMoreOptions(expanded_);
    UpdatePasswordHelp();
    UpdateSaveButton();
}

void CEditPMIWndEx::LoadAuthentication(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    const bool locked = Has(settings->LockAuth());
    if (authUserJoin_ && !locked) authUserJoin_->SetCheck(Has(item->IsOnlyAuthenticatedUsers()), false);
    MeetingAuthProfile meeting;
    item->GetAuthProfile(meeting);
    if (authUserJoin_ && authUserJoin_->GetCheck() && !meeting.id.IsEmpty()) {
        int match = -1;
        for (size_t i = 0; i < authProfiles_.size() && match < 0; ++i) {
            AuthProfile& profile = authProfiles_[i];
            if (profile.type == 0 && meeting.type == 0) {
                meeting.id = profile.id;
                match = static_cast<int>(i);
            } else if (profile.id.CompareNoCase(meeting.id) == 0) {
                match = static_cast<int>(i);
            }
        }
        if (match >= 0) {
            AuthProfile& profile = authProfiles_[static_cast<size_t>(match)];
            if (profile.type == 1 && !locked) profile.domains = meeting.domains;
            if (authList_) authList_->SelectItem(match, false, false);
            if (profile.type == 1) ShowDomainDigest(profile.domains);
        } else {
            AuthProfile added;
            added.id = meeting.id;
            added.name = meeting.name;
            added.type = meeting.type;
            added.domains = meeting.domains;
            authProfiles_.push_back(added);
            if (authList_) {
                auto* row = new DuiLib::CListLabelElementUI;
                row->SetText(added.name.c_str());
                authList_->Add(row);
                authList_->SelectItem(authList_->GetCount() - 1, false, false);
            }
            if (authProfiles_.size() > 1 && authUserJoin_) SetString(authUserJoin_, 5231);
        }
        meetingProfileId_ = meeting.id;
    }
    if (audioWatermark_) {
        const bool forced = Has(settings->ForceAudioWatermark());
        if (!(forced && settings->IsAudioWatermarkAvailable()))
            audioWatermark_->SetCheck(Has(item->IsAudioWatermark()), false);
        audioWatermark_->SetEnabled(!forced);
    }
    OnAuthChanged();
}

void CEditPMIWndEx::LoadAudio(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    const bool locked = Has(settings->LockAudio());
    for (DuiLib::COptionUI* radio : {telephony_, tsp_, voip_, both_, thirdParty_})
        if (radio) radio->SetEnabled(!locked);
    const int kind = TspKind();
    if (!locked) {
        const bool phone = Has(item->IsTelephonyOnly());
        const bool computer = Has(item->IsComputerAudioOnly());
        if (kind > 0) {
            if (phone || computer) {
                Select(tsp_, phone);
                Select(voip_, computer);
            } else {
                Select(both_, true);
            }
        } else if (item->IsThirdPartyAudio() && settings->IsThirdPartyAudioEnabled()) {
            Select(thirdParty_, true);
        } else if (phone || computer) {
            Select(telephony_, phone);
            Select(voip_, computer);
        } else {
            Select(both_, true);
        }
    }
    if (kind == 2 && tspAccount_) tspAccount_->SelectItem(meetingtext::TspAccountIndex(item->GetTspAccount()), false, false);
    if (thirdPartyEdit_) thirdPartyEdit_->SetText(settings->GetThirdPartyAudioText().c_str());
}

void CEditPMIWndEx::ClearTrackingRows() {
    for (auto& row : trackingRows_) RemoveTrackingFieldRow(*row);
    trackingRows_.clear();
    if (trackingSpacer_ && tracking_) tracking_->Remove(trackingSpacer_);
    trackingSpacer_ = nullptr;
    extraOptionRows.clear();
}

void CEditPMIWndEx::BuildTrackingRows(const std::vector<TrackingFieldRecord>& fields) {
    ClearTrackingRows();
    if (!tracking_) return;
    for (const TrackingFieldRecord& field : fields) {
        auto row = std::make_unique<TrackingFieldRow>();
        BuildTrackingFieldRow(*row, tracking_, field);
        extraOptionRows.push_back(row->rowLayout);
        trackingRows_.push_back(std::move(row));
    }
    trackingSpacer_ = new DuiLib::CControlUI;
    trackingSpacer_->SetFixedHeight(4);
    tracking_->Add(trackingSpacer_);
}

// ---- writing ------------------------------------------------------------------------------

void CEditPMIWndEx::WriteItem(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    IHVPTAppAPI* host = GetHostAppAPI();
    const WideText passcode = passwordEdit_ ? WideText(passwordEdit_->GetText().GetData()) : WideText();
    const bool withPasscode = password_ && password_->GetCheck() && !passcode.IsEmpty();
    item->SetPasscodeEnabled(withPasscode);
    item->SetPasscode(withPasscode ? passcode : WideText());
    item->SetJoinBeforeHost(joinBeforeHost_ && joinBeforeHost_->GetCheck());
    item->SetMuteUponEntry(muteUponEntry_ && muteUponEntry_->GetCheck());
    if (waitingRoom_) {
        item->SetWaitingRoomSpecified(true);
        item->SetWaitingRoom(waitingRoom_->GetCheck());
    }
    const bool authTicked = authUserJoin_ && authUserJoin_->GetCheck();
    if (authUserJoin_ && settings->AreAuthProfilesAvailable()) {
        const AuthProfile* profile = authTicked ? SelectedProfile() : nullptr;
        bool only = false, external = false;
        if (profile) {
            MeetingAuthProfile copy;
            copy.id = profile->id;
            copy.name = profile->name;
            copy.type = profile->type;
            copy.domains = profile->domains;
            item->SetAuthProfile(copy);
            only = profile->type == 0 || profile->type == 1;
            external = profile->type == 2;
        }
        item->SetOnlyAuthenticatedUsers(only);
        item->SetExternalAuthentication(external);
        item->SetAudioWatermark(authTicked && settings->IsAudioWatermarkAvailable() && audioWatermark_ &&
                                audioWatermark_->GetCheck());
    }
    item->SetHostInChina(hostInChina_ && host && host->IsHostInChinaAvailable() && hostInChina_->GetCheck());
    auto selected = [](DuiLib::COptionUI* option) { return option && option->IsSelected(); };
    item->SetTelephonyOnly(selected(telephony_));
    item->SetComputerAudioOnly(selected(voip_));
    item->SetHostVideoOff(selected(hostVideoOff_));
    item->SetAttendeeVideoOff(selected(attendeeVideoOff_));
    const int kind = TspKind();
    const bool third = selected(thirdParty_);
    const WideText thirdText = thirdPartyEdit_ ? WideText(thirdPartyEdit_->GetText().GetData()) : WideText();
    if (kind == 1 || kind == 2) {
        item->SetTelephonyOnly(selected(tsp_));
        item->SetComputerAudioOnly(selected(voip_));
        WideText account(L"tsp1");
        if (kind == 2) account.Format(L"tsp%d", (tspAccount_ ? std::max(tspAccount_->GetCurSel(), 0) : 0) + 1);
        item->SetTspAccount(account);
    } else if (kind == 0) {
        item->SetTelephonyOnly(selected(telephony_));
        item->SetComputerAudioOnly(selected(voip_));
    }
    item->SetThirdPartyAudio(third);
    if (third) item->SetThirdPartyAudioInfo(thirdText);
    const bool local = Has(settings->IsLocalRecordAllowed()), cloud = Has(settings->IsCloudRecordAllowed());
    if (local || cloud) {
        item->SetAutoRecordingSpecified(true);
        const bool on = autoRecord_ && autoRecord_->GetCheck();
        if (!on) {
            item->SetLocalAutoRecord(false);
            item->SetCloudAutoRecord(false);
        } else if (local && cloud) {
            item->SetLocalAutoRecord(selected(localRecord_));
            item->SetCloudAutoRecord(selected(cloudRecord_));
        } else {
            item->SetLocalAutoRecord(local);
            item->SetCloudAutoRecord(cloud);
        }
    }
    ConvertTypedAltHosts(true);
    CollectAlternativeHosts(altHostBox_, altHosts_);
    item->SetAlternativeHosts(altHosts_);
    if (!trackingRows_.empty()) {
        std::vector<TrackingFieldRecord> fields;
        for (const auto& row : trackingRows_) {
            TrackingFieldRecord record;
            ReadTrackingFieldRow(*row, record);
            fields.push_back(record);
        }
        item->SetTrackingFields(fields);
    }
    if (IsTelephonyOrBothSelected()) item->SetDialInCountries(countrySelection_);
}

void CEditPMIWndEx::ConvertTypedAltHosts(bool final) {
    ConvertTypedAlternativeHosts(altHostBox_, final, this, GetPaintManager());
}

// ---- satellite answers --------------------------------------------------------------------

void CEditPMIWndEx::OnCountrySelectionDone(const std::vector<WideText>& codes, bool tollFree) {
    countrySelection_.selected = codes;
    countrySelection_.tollFree = tollFree ? 1 : 0;
    ShowCountryDigest(true);
    Relayout();
}

void CEditPMIWndEx::OnDomainsEdited(const WideText& domains) {
    if (!authList_) return;
    const int index = authList_->GetCurSel();
    if (index < 0 || index >= static_cast<int>(authProfiles_.size())) return;
    authProfiles_[static_cast<size_t>(index)].domains = domains;
    if (domainDigest_) ShowDomainDigest(domains);
}
