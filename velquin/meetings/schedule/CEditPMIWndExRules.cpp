// The personal-meeting-ID window's option rules: which options exist, their
// defaults and locks, how the choices depend on each other, the window's
// size and the control events.
#include <algorithm>

#include "controls/AccessibilityNames.h"
#include "controls/CBuddySelectBoxUI.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

bool Has(int value) { return value != 0; }

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

bool Shown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

bool Selected(DuiLib::COptionUI* option) { return option && option->IsSelected(); }

void Select(DuiLib::COptionUI* option, bool on) {
    if (option) option->Selected(on, false);
}

bool HasNonDigit(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < L'0' || c > L'9'; });
}

std::wstring Trimmed(const wchar_t* text) {
    std::wstring s = text ? text : L"";
    const size_t first = s.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    return s.substr(first, s.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

int CEditPMIWndEx::TspKind() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    return settings ? settings->GetTspKind() : 0;
}

bool CEditPMIWndEx::IsTelephonyOrBothSelected() const { return Selected(telephony_) || Selected(both_); }

const AuthProfile* CEditPMIWndEx::SelectedProfile() const {
    const int index = authList_ ? authList_->GetCurSel() : -1;
    return index >= 0 && index < static_cast<int>(authProfiles_.size()) ? &authProfiles_[static_cast<size_t>(index)]
                                                                        : nullptr;
}

// ---- defaults -----------------------------------------------------------------------------

void CEditPMIWndEx::ApplyDefaults() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!settings) return;
    for (DuiLib::COptionUI* radio : {hostVideoOn_, hostVideoOff_})
        if (radio) radio->SetEnabled(!settings->LockHostVideo());
    if (settings->DefaultHostVideoOff()) Select(hostVideoOff_, true);
    else if (settings->DefaultHostVideoOn()) Select(hostVideoOn_, true);
    for (DuiLib::COptionUI* radio : {attendeeVideoOn_, attendeeVideoOff_})
        if (radio) radio->SetEnabled(!settings->LockAttendeeVideo());
    if (settings->DefaultAttendeeVideoOff()) Select(attendeeVideoOff_, true);
    else if (settings->DefaultAttendeeVideoOn()) Select(attendeeVideoOn_, true);

    for (DuiLib::COptionUI* radio : {telephony_, tsp_, voip_, both_, thirdParty_})
        if (radio) radio->SetEnabled(!settings->LockAudio());
    const int kind = settings->GetTspKind();
    if (settings->DefaultTelephony()) Select(kind > 0 ? tsp_ : telephony_, true);
    else if (settings->DefaultBoth()) Select(both_, true);
    else if (settings->DefaultVoip()) Select(voip_, true);
    else if (settings->DefaultThirdParty() && Shown(thirdParty_)) Select(thirdParty_, true);
    else Select(kind > 0 ? tsp_ : both_, true);
    if (kind > 0) {
        Show(countrySelector_, false);
        if (kind == 2 && tspAccount_ && tspAccount_->GetCount() > 0) tspAccount_->SelectItem(0, false, false);
    } else {
        ShowCountryDigest(IsTelephonyOrBothSelected());
    }
    Show(tspAccount_, kind == 2 && (Selected(tsp_) || Selected(both_)));

    if (joinBeforeHost_) joinBeforeHost_->SetCheck(Has(settings->DefaultJoinBeforeHost()), false);
    if (muteUponEntry_) muteUponEntry_->SetCheck(Has(settings->DefaultMuteUponEntry()));
    if (waitingRoom_) waitingRoom_->SetCheck(Has(settings->DefaultWaitingRoom()), false);

    const bool authTicked = Has(settings->DefaultAuthRequired());
    if (authUserJoin_) {
        authUserJoin_->SetEnabled(!settings->LockAuth());
        authUserJoin_->SetCheck(authTicked);
    }
    if (audioWatermark_) {
        audioWatermark_->SetVisible(authTicked && settings->IsAudioWatermarkAvailable() &&
                                    settings->AreAuthProfilesAvailable() && !authProfiles_.empty());
        if (settings->IsAudioWatermarkAvailable() && settings->ForceAudioWatermark()) {
            audioWatermark_->SetCheck(true, false);
            audioWatermark_->SetEnabled(false);
        }
    }
    BuildAuthProfiles();
}

void CEditPMIWndEx::BuildAuthProfiles() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    authProfiles_.clear();
    if (authList_) authList_->RemoveAll();
    if (!settings || !settings->AreAuthProfilesAvailable()) return;
    settings->GetAuthProfiles(authProfiles_);
    bool ticked = false;
    if (authUserJoin_) {
        authUserJoin_->SetEnabled(!settings->LockAuth());
        authUserJoin_->SetCheck(Has(settings->DefaultAuthRequired()), false);
        ticked = authUserJoin_->GetCheck();
        WideText text, tooltip;
        meetingtext::AuthCheckTexts(authProfiles_.size(), authProfiles_.empty() ? WideText() : authProfiles_[0].name,
                                text, tooltip);
        authUserJoin_->SetText(text.c_str());
        authUserJoin_->SetToolTip(tooltip.c_str());
    }
    Show(authList_, ticked && authProfiles_.size() > 1);
    int selected = authProfiles_.empty() ? -1 : 0;
    for (size_t i = 0; i < authProfiles_.size(); ++i)
        if (authProfiles_[i].isDefault) selected = static_cast<int>(i);
    if (authList_) {
        for (const AuthProfile& profile : authProfiles_) {
            auto* row = new DuiLib::CListLabelElementUI;
            row->SetText(profile.name.c_str());
            authList_->Add(row);
        }
        if (selected >= 0) authList_->SelectItem(selected, false, false);
    }
    const AuthProfile* profile = SelectedProfile();
    const bool domains = profile && profile->type == 1;
    if (domains) ShowDomainDigest(profile->domains);
    for (DuiLib::CControlUI* control : {domainEditor_, static_cast<DuiLib::CControlUI*>(domainDigest_),
                                        static_cast<DuiLib::CControlUI*>(domainLink_)})
        Show(control, domains && ticked);
}

void CEditPMIWndEx::ShowDomainDigest(const WideText& domains) {
    IHVMeetingSettings* settings = GetMeetingSettings();
    WideText digest, link;
    meetingtext::DomainDigest(domains, settings && settings->LockAuth(), digest, link);
    if (domainDigest_) domainDigest_->SetText(digest.c_str());
    if (domainLink_) {
        domainLink_->SetText(link.c_str());
        SetAccPrefixName(domainLink_, digest);
    }
}

// ---- passcode -----------------------------------------------------------------------------

void CEditPMIWndEx::ApplyPasscodeRules(bool fromItem) {
    IHVMeetingService* service = GetMeetingService();
    IHVMeetingSettings* settings = GetMeetingSettings();
    IHVMeetingItem* item = service && meetingNumber_ ? service->FindMeetingItem(meetingNumber_) : nullptr;
    if (!password_ || !joinBeforeHost_ || !settings || !item) return;
    const bool locked = Has(settings->PasscodeLocked());
    password_->SetEnabled(true);
    if (settings->PasscodeForced() || !settings->PasscodeRequiredByRule()) {
        if (fromItem) password_->SetCheck(Has(settings->PasscodeForced()), false);
        password_->SetEnabled(!locked);
    } else if (joinBeforeHost_->GetCheck()) {
        password_->SetCheck(true, false);
        password_->SetEnabled(settings->PasscodeLockFollowsRule() && !locked);
    }
    if (fromItem) {
        if (passwordEdit_) passwordEdit_->SetText(item->GetPasscode().c_str());
        if (password_->IsEnabled()) password_->SetCheck(!item->GetPasscode().IsEmpty(), false);
    }
    password_->SetToolTip(!password_->IsEnabled() && password_->GetCheck() ? LoadResString(2103).c_str() : L"");
    if (passwordEdit_) {
        passwordEdit_->SetVisible(password_->IsVisible());
        passwordEdit_->SetEnabled(password_->GetCheck());
    }
    if (!password_->GetCheck() && Shown(passwordError_)) {
        passwordError_->SetVisible(false);
        Relayout();
    }
    UpdateSaveButton();
}

bool CEditPMIWndEx::ValidatePasscode() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!password_ || !passwordEdit_ || !passwordError_ || !settings) return false;
    if (!password_->GetCheck()) return true;
    const std::wstring text = Trimmed(passwordEdit_->GetText().GetData());
    const bool rules = settings->HasPasscodeRules() != 0;
    bool valid = !text.empty();
    if (valid && rules) {
        uint64_t failed = 0;
        int status = 0;
        valid = settings->IsPasscodeValid(text.c_str(), failed, status) != 0;
    }
    const bool focused = GetPaintManager() && GetPaintManager()->GetFocus() == passwordEdit_;
    if (!(focused && rules && !valid)) {
        const bool show = rules && !valid;
        const bool wasShown = passwordError_->IsVisible();
        passwordError_->SetVisible(show);
        if (show && !wasShown) Relayout();
    }
    return valid;
}

void CEditPMIWndEx::UpdatePasswordHelp() {
    if (!passwordHelp_) return;
    const bool ticked = password_ && password_->GetCheck();
    passwordHelp_->SetVisible(ticked && passwordEdit_ && HasNonDigit(passwordEdit_->GetText().GetData()));
}

void CEditPMIWndEx::ShowPasswordHelpTip() {
    if (!passwordHelp_ || !IsWindow()) return;
    if (!helpTip_.IsWindow() && !helpTip_.Create(m_hWnd, L"", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0)) return;
    helpTip_.OnDpiChanged(GetDpi());
    helpTip_.SetText(LoadResString(2993).c_str());
    RECT button = passwordHelp_->GetPos();
    ClientToScreenRect(&button);
    RECT tip = {};
    helpTip_.GetWindowRect(&tip);
    const int width = tip.right - tip.left, height = tip.bottom - tip.top;
    helpTip_.SetWindowPos((button.left + button.right) / 2 - width / 2, button.top - height, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER);
    helpTip_.ShowWindowCmd(SW_SHOW);
}

// ---- recording and audio ------------------------------------------------------------------

void CEditPMIWndEx::SetupAutoRecord() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!settings) return;
    const bool local = Has(settings->IsLocalRecordAllowed()), cloud = Has(settings->IsCloudRecordAllowed());
    Show(autoRecord_, local || cloud);
    for (DuiLib::CControlUI* control : {autoRecordPanel_, static_cast<DuiLib::CControlUI*>(localRecord_),
                                        static_cast<DuiLib::CControlUI*>(cloudRecord_)})
        Show(control, local && cloud);
    if (autoRecord_) {
        autoRecord_->SetCheck(Has(settings->DefaultAutoRecord()), false);
        autoRecord_->SetText(LoadResString(local && cloud ? 5334 : cloud ? 5336 : 5335).c_str());
    }
    Select(cloudRecord_, Has(settings->DefaultCloudRecord()));
    Select(localRecord_, !settings->DefaultCloudRecord());
}

void CEditPMIWndEx::SetupTspAccounts() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!settings || !both_ || !voip_) return;
    const int kind = settings->GetTspKind();
    if (kind == 0) {
        if (settings->IsBothAudioUnavailable()) {
            both_->SetVisible(false);
            Select(voip_, true);
        }
        both_->SetText(LoadResString(2627).c_str());
        return;
    }
    both_->SetText(LoadResString(64040).c_str());
    if (!settings->IsTspBothAllowed()) {
        both_->SetVisible(false);
        Select(voip_, true);
    }
    if (kind == 2 && tspAccount_) {
        tspAccount_->RemoveAll();
        const WideText name = meetingtext::ProviderName(settings->GetTspName());
        for (const wchar_t* suffix : {L"-1", L"-2"}) {
            auto* row = new DuiLib::CListLabelElementUI;
            row->SetText((name + suffix).c_str());
            tspAccount_->Add(row);
        }
    }
}

void CEditPMIWndEx::MoveAudioRadios(DuiLib::CContainerUI* from, DuiLib::CContainerUI* to, bool onlyVoip,
                                    bool atFront) {
    if (!from || !to) return;
    const bool autoDestroy = from->IsAutoDestroy();
    from->SetAutoDestroy(false);
    bool removed = false;
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(telephony_), static_cast<DuiLib::CControlUI*>(tsp_),
                                        static_cast<DuiLib::CControlUI*>(voip_), static_cast<DuiLib::CControlUI*>(both_),
                                        static_cast<DuiLib::CControlUI*>(tspAccount_)})
        if (control && from->GetItemIndex(control) >= 0) removed = from->Remove(control, true) || removed;
    if (removed) {
        // With only computer audio offered the others still move along,
        // hidden, so that none is left outside the tree.
        std::vector<DuiLib::COptionUI*> order = {telephony_, tsp_, voip_, both_};
        if (onlyVoip) order = {voip_, telephony_, tsp_, both_};
        int at = 0;
        for (DuiLib::COptionUI* radio : order) {
            if (!radio) continue;
            // Automatic width in the one-row layout: as wide as the text.
            radio->SetFixedWidth(0);
            radio->SetAutoCalcWidth(to != audioLayout_);
            if (atFront || onlyVoip) to->AddAt(radio, at++);
            else to->Add(radio);
        }
    }
    from->SetAutoDestroy(autoDestroy);
}

void CEditPMIWndEx::BuildAudioOptions() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!audioOption_ || !settings) return;
    const int kind = settings->GetTspKind();
    if (kind > 0) {
        Show(tspLayout_, true);
        MoveAudioRadios(audioLayout_, tspLayout_, false, false);
        Show(audioLayout_, false);
        audioOptionCount_ = 2;
        if (kind == 1 || kind == 2) {
            audioOption_->SetVisible(true);
            Show(telephony_, false);
            Show(thirdParty_, false);
            Show(tsp_, true);
            Show(voip_, true);
            Show(both_, Has(settings->IsTspBothAllowed()));
            Show(tspAccount_, kind == 2);
            if (tsp_) tsp_->SetText(meetingtext::ProviderName(settings->GetTspName()).c_str());
        }
        return;
    }
    audioOptionCount_ = 4;
    Show(telephony_, true);
    const bool noPhone = Has(settings->IsTelephonyUnavailable());
    const bool third = Has(settings->IsThirdPartyAudioEnabled());
    if (noPhone && !third) {
        audioOption_->SetVisible(false);
        return;
    }
    audioOption_->SetVisible(true);
    const bool noBoth = Has(settings->IsBothAudioUnavailable());
    if (!third) audioOptionCount_ -= 1;
    if (noPhone) audioOptionCount_ -= 2;
    if (noBoth) audioOptionCount_ -= 1;
    if (audioOptionCount_ > 3) {
        Show(audioLayout_, true);
        MoveAudioRadios(tspLayout_, audioLayout_, false, true);
        Show(tspLayout_, false);
    } else {
        Show(tspLayout_, true);
        MoveAudioRadios(audioLayout_, tspLayout_, noPhone && third, false);
        Show(audioLayout_, false);
    }
    Show(thirdParty_, third);
    Show(thirdPartyEdit_, third);
    Show(telephony_, !noPhone);
    Show(both_, !noPhone && !noBoth);
    Show(voip_, true);
    if (thirdPartyEdit_) thirdPartyEdit_->SetText(settings->GetThirdPartyAudioText().c_str());
    if (noPhone && third) {
        Select(thirdParty_, false);
        Select(voip_, true);
        Show(countrySelector_, false);
    }
    Show(tsp_, false);
    Show(tspAccount_, false);
}

void CEditPMIWndEx::SizeAudioArea() {
    if (!audioOption_ || !audioLayout_ || audioOptionCount_ == 0) return;
    if (audioOptionCount_ > 3) {
        audioLayout_->SetColumns(2);
        audioLayout_->SetItemSize({0, 0});
        audioLayout_->SetFixedHeight(60);
        for (DuiLib::COptionUI* radio : {telephony_, voip_, both_, thirdParty_})
            if (radio) radio->SetFixedWidth(0);
    }
    if (Shown(tspAccount_) && tspAccount_->GetCount() > 0) {
        DuiLib::CControlUI* first = tspAccount_->GetItemAt(0);
        const SIZE size = first->EstimateSize({1000, 100}, false);
        tspAccount_->SetFixedWidth(size.cx + 30);
        if (tspAccount_->GetCount() > 1) tspAccount_->GetItemAt(1)->SetFixedWidth(size.cx + 30);
    }
    int height = 68;
    if (Shown(thirdPartyEdit_)) height += 84;
    if (Shown(countrySelector_)) height += 30;
    if (Shown(tspAccount_)) height += 30;
    if (audioOptionCount_ > 3) height += 30;
    audioOption_->SetFixedHeight(height);
}

void CEditPMIWndEx::ShowCountryDigest(bool show) {
    if (countrySelection_.selected.empty()) {
        Show(countrySelector_, false);
        return;
    }
    const WideText digest = meetingtext::CountryDigest(countrySelection_.selected, nameByCode_);
    if (countryDigest_) countryDigest_->SetText(digest.c_str());
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool noPhone = settings && settings->IsTelephonyUnavailable();
    for (DuiLib::CControlUI* control : {countrySelector_, static_cast<DuiLib::CControlUI*>(countryDigest_),
                                        static_cast<DuiLib::CControlUI*>(countryLink_)})
        Show(control, show && !noPhone);
    if (noPhone) Select(voip_, true);
    // The whole name: the link's own text carries markup.
    if (countryLink_) SetAccDisplayName(countryLink_, digest + L", " + LoadResString(5253));
}

// ---- more options, authentication ---------------------------------------------------------

void CEditPMIWndEx::UpdateDeletedProfileError(bool expanded) {
    const AuthProfile* profile = SelectedProfile();
    const bool applies = authUserJoin_ && authUserJoin_->GetCheck() && profile && !meetingProfileId_.IsEmpty() &&
                         profile->id.CompareNoCase(meetingProfileId_) != 0;
    const bool show = expanded && applies;
    if (show && authDeletedText_ && !authProfiles_.empty()) {
        WideText text;
        text.Format(LoadResString(5246).c_str(), authProfiles_.back().name.c_str());
        authDeletedText_->SetText(text.c_str());
        const RECT padding = authDeletedText_->GetTextPadding();
        const RECT box = authDeletedPanel_ ? authDeletedPanel_->GetPadding() : RECT{0, 0, 0, 0};
        const int width = std::max(100, 510 - static_cast<int>(box.left));
        const int height = GetLabelTextHeight(authDeletedText_, width) + padding.top + padding.bottom;
        authDeletedText_->SetFixedHeight(height);
        if (authDeletedPanel_) authDeletedPanel_->SetFixedHeight(height);
    }
    Show(authDeletedPanel_, show);
}

void CEditPMIWndEx::ShowMoreOptions(bool expanded) {
    bool handled = false;
    RunHook(Hooks::PmiLayout, this, &handled);
    if (handled) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool profilesOn = settings && settings->AreAuthProfilesAvailable();
    const bool local = settings && settings->IsLocalRecordAllowed();
    const bool cloud = settings && settings->IsCloudRecordAllowed();
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(joinBeforeHost_),
                                        static_cast<DuiLib::CControlUI*>(muteUponEntry_),
                                        static_cast<DuiLib::CControlUI*>(waitingRoom_)})
        Show(control, expanded);
    Show(hostInChina_, expanded && host && host->IsHostInChinaAvailable());
    Show(authUserJoin_, expanded && profilesOn && !authProfiles_.empty());
    const bool ticked = authUserJoin_ && authUserJoin_->GetCheck();
    const AuthProfile* profile = SelectedProfile();
    const bool domains = ticked && expanded && profilesOn && profile && profile->type == 1;
    Show(authList_, ticked && expanded && profilesOn && authProfiles_.size() > 1);
    for (DuiLib::CControlUI* control : {domainEditor_, static_cast<DuiLib::CControlUI*>(domainDigest_),
                                        static_cast<DuiLib::CControlUI*>(domainLink_)})
        Show(control, domains);
    UpdateDeletedProfileError(expanded);
    Show(audioWatermark_, expanded && ticked && settings && settings->IsAudioWatermarkAvailable() && profilesOn &&
                              !authProfiles_.empty());
    RunHook(Hooks::PmiOptionsShown, this, expanded ? 1 : 0);
    Show(autoRecord_, expanded && (local || cloud));
    Show(autoRecordPanel_, expanded && local && cloud && autoRecord_ && autoRecord_->GetCheck());
    const bool altHosts = expanded && IsAltHostFeatureOn();
    for (DuiLib::CControlUI* control : {altHostPanel_, static_cast<DuiLib::CControlUI*>(altHostLabel_),
                                        static_cast<DuiLib::CControlUI*>(altHostInput_)})
        Show(control, altHosts);
    for (auto& row : trackingRows_)
        if (!row->record.required) ShowTrackingFieldRow(*row, expanded);
    Show(less_, expanded);
    Show(more_, !expanded);
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) {
        if (expanded && Shown(waitingRoom_)) pm->SetFocus(waitingRoom_, false);
        else if (!expanded && more_) pm->SetFocus(more_, false);
    }
    expanded_ = expanded;
    Relayout();
}

void CEditPMIWndEx::OnAuthChanged() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    const bool ticked = authUserJoin_ && authUserJoin_->GetCheck();
    const bool profilesOn = settings && settings->AreAuthProfilesAvailable();
    Show(authList_, ticked && authProfiles_.size() > 1);
    const AuthProfile* profile = SelectedProfile();
    const bool domains = ticked && profilesOn && profile && profile->type == 1;
    if (domains) ShowDomainDigest(profile->domains);
    for (DuiLib::CControlUI* control : {domainEditor_, static_cast<DuiLib::CControlUI*>(domainDigest_),
                                        static_cast<DuiLib::CControlUI*>(domainLink_)})
        Show(control, domains);
    UpdateDeletedProfileError(true);
    Show(audioWatermark_, ticked && settings && settings->IsAudioWatermarkAvailable() && profilesOn &&
                              !authProfiles_.empty());
    Relayout();
    UpdateSaveButton();
}

// ---- size and the save button -------------------------------------------------------------

void CEditPMIWndEx::Relayout() {
    bool handled = false;
    RunHook(Hooks::PmiLayout, this, &handled);
    if (handled || !IsWindow()) return;
    Show(thirdPartyEdit_, Shown(thirdParty_));
    SizeAudioArea();
    if (passwordEdit_ && password_) {
        passwordEdit_->SetVisible(password_->IsVisible());
        passwordEdit_->SetEnabled(password_->GetCheck());
    }
    if (meetingOption_) {
        int base = 48, extra = Shown(waitingRoom_) ? 30 : 0;
        RunHook(Hooks::PmiOptionsHeight, this, &base, &extra);
    }
    int sum = 0;
    if (editInfo_) {
        for (int i = 0; i < editInfo_->GetCount(); ++i) {
            DuiLib::CControlUI* child = editInfo_->GetItemAt(i);
            if (!child || !child->IsVisible() || child->IsFloat()) continue;
            const RECT padding = child->GetPadding();
            sum += padding.top + padding.bottom + child->GetFixedHeight();
        }
        editInfo_->SetFixedHeight(sum);
    }
    // The client height in pixels, the window's frame added. A shown error
    // line adds its height, so that "btn_save" stays in view.
    int errorHeight = 0;
    if (Shown(errorLine_)) {
        const RECT padding = errorLine_->GetPadding();
        errorHeight = errorLine_->GetFixedHeight() + padding.top + padding.bottom;
    }
    RECT client = {0, 0, 0, MulDiv(sum + 120 + errorHeight, static_cast<int>(GetScaleFactor()), 100)};
    ::AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
    RECT window = {};
    GetWindowRect(&window);
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    int top = window.top;
    int height = client.bottom - client.top;
    const int workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    if (sum == 0) height = std::min<int>(window.bottom - window.top, workHeight);
    if (height > workHeight) {
        top = monitor.rcWork.top;
        height = workHeight;
    } else if (top + height > monitor.rcWork.bottom) {
        top = monitor.rcWork.bottom - height;
    }
    SetWindowPos(window.left, top, window.right - window.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CEditPMIWndEx::FitAlternativeHostArea() {
    if (!altHostBox_ || !altHostContainer_) return;
    // The box is as high as its rows of tokens (and the typed text) at its
    // fixed width; its container and panel follow, then the option block
    // and the window.
    const int height = altHostBox_->EstimateSize(SIZE{altHostBox_->GetFixedWidth(), 0}, false).cy;
    if (height <= 0 || (altHostContainer_->GetFixedHeight() == height && altHostBox_->GetFixedHeight() == height))
        return;
    altHostBox_->SetFixedHeight(height);
    altHostContainer_->SetFixedHeight(height);
    if (altHostPanel_) altHostPanel_->SetFixedHeight(height + (altHostLabel_ ? altHostLabel_->GetFixedHeight() : 0));
    int base = 48, extra = Shown(waitingRoom_) ? 30 : 0;
    RunHook(Hooks::PmiOptionsHeight, this, &base, &extra);
    Relayout();
}

void CEditPMIWndEx::UpdateSaveButton() {
    if (!password_ || !passwordEdit_ || !authUserJoin_) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    bool enabled = ValidatePasscode();
    if (enabled && Selected(thirdParty_) && thirdPartyEdit_ && thirdPartyEdit_->GetText().IsEmpty()) enabled = false;
    if (enabled && altHostInput_ && host && host->IsPaidAccount()) {
        std::wstring text = altHostBox_ ? altHostBox_->GetInputText().c_str() : L"";
        for (size_t start = 0; enabled;) {
            const size_t at = text.find(L';', start);
            const std::wstring part = Trimmed(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start).c_str());
            if (!part.empty() && !IsValidEmailAddress(part.c_str())) enabled = false;
            if (at == std::wstring::npos) break;
            start = at + 1;
        }
    }
    for (const auto& row : trackingRows_)
        if (enabled && !IsTrackingFieldRowValid(*row)) enabled = false;
    if (save_) save_->SetEnabled(enabled);
}

// ---- control events -----------------------------------------------------------------------

void CEditPMIWndEx::OpenCountryPicker() {
    if (!countryPicker_) countryPicker_.reset(new (std::nothrow) CSelectCountries(&nameByCode_, &codeByName_, this));
    if (!countryPicker_) return;
    if (!countryPicker_->IsWindow() &&
        !countryPicker_->Create(m_hWnd, LoadResString(5254).c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                WS_EX_WINDOWEDGE, 0, 0, 0, 0))
        return;
    countryPicker_->LoadSelection(countrySelection_, static_cast<LANGID>(DuiLib::CUIlibApp::GetLangID()));
    countryPicker_->CenterWindow(m_hWnd);
    countryPicker_->ShowWindowCmd(SW_SHOW);
}

void CEditPMIWndEx::OpenDomainsEditor() {
    const AuthProfile* profile = SelectedProfile();
    if (!profile || (domainsEditor_ && domainsEditor_->IsVisible())) return;
    if (!domainsEditor_) domainsEditor_.reset(new (std::nothrow) CEditDomainsWnd(profile->domains, this));
    if (!domainsEditor_) return;
    if (!domainsEditor_->GetHWND() && !domainsEditor_->Create(m_hWnd, LoadResString(5254))) return;
    domainsEditor_->SetDomainList(profile->domains);
    domainsEditor_->CenterAndShow(m_hWnd);
}

void CEditPMIWndEx::OnAudioTypeChanged(DuiLib::CControlUI* sender) {
    const int kind = TspKind();
    if (sender == voip_ || sender == telephony_) {
        // The whole digest row (panel, digest and link) follows the choice.
        ShowCountryDigest(sender == telephony_);
        Show(tspAccount_, false);
    } else if (sender == tsp_) {
        Show(countrySelector_, false);
        Show(tspAccount_, kind == 2);
    } else if (sender == both_) {
        if (kind == 0) ShowCountryDigest(true);
        Show(tspAccount_, kind == 2);
    } else if (sender == thirdParty_) {
        Show(countrySelector_, false);
        Show(tspAccount_, false);
        if (thirdPartyEdit_ && GetPaintManager()) GetPaintManager()->SetFocus(thirdPartyEdit_, false);
    }
    UpdateSaveButton();
}

void CEditPMIWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const DuiLib::CDuiString& type = msg.sType;
    auto isTrackingCombo = [this](DuiLib::CControlUI* control) {
        return std::any_of(trackingRows_.begin(), trackingRows_.end(),
                           [control](const auto& row) { return row->combo == control; });
    };
    if (type == L"click") {
        if (sender == more_) ShowMoreOptions(true);
        else if (sender == less_) ShowMoreOptions(false);
        else if (sender == passwordHelp_) ShowPasswordHelpTip();
    } else if (type == L"link") {
        if (sender == countryLink_) OpenCountryPicker();
        else if (sender == domainLink_) OpenDomainsEditor();
    } else if (type == L"cmb_dropdown_closed") {
        if (sender == authList_) OnAuthChanged();
        else if (isTrackingCombo(sender)) UpdateSaveButton();
    } else if (type == L"textchanged") {
        if (sender == numberEdit_) {
            if (save_) save_->SetEnabled(meetingtext::NumberDigits(numberEdit_->GetText().GetData()).GetLength() >= 10);
        } else if (sender == passwordEdit_) {
            UpdatePasswordHelp();
            UpdateSaveButton();
        } else if (sender == thirdPartyEdit_ || isTrackingCombo(sender)) {
            UpdateSaveButton();
        } else if (sender == altHostInput_) {
            ConvertTypedAltHosts(false);
            FitAlternativeHostArea();
            UpdateSaveButton();
        }
    } else if (type == L"valuechanged" && sender == altHostBox_) {
        FitAlternativeHostArea();
    } else if (type == L"selectchanged") {
        if (sender == password_) {
            UpdatePasswordHelp();
            if (passwordEdit_) {
                passwordEdit_->SetVisible(password_->IsVisible());
                passwordEdit_->SetEnabled(password_->GetCheck());
            }
            if (!password_->GetCheck() && passwordError_) {
                passwordError_->SetVisible(false);
                Relayout();
            }
            UpdateSaveButton();
        } else if (sender == joinBeforeHost_) {
            ApplyPasscodeRules(false);
        } else if (sender == hostVideoOff_) {
            if (hostVideoOff_->IsSelected() && Selected(attendeeVideoOn_)) Select(attendeeVideoOff_, true);
        } else if (sender == authUserJoin_) {
            OnAuthChanged();
        } else if (sender == autoRecord_) {
            IHVMeetingSettings* settings = GetMeetingSettings();
            const bool both = settings && settings->IsLocalRecordAllowed() && settings->IsCloudRecordAllowed();
            for (DuiLib::CControlUI* control : {autoRecordPanel_, static_cast<DuiLib::CControlUI*>(localRecord_),
                                                static_cast<DuiLib::CControlUI*>(cloudRecord_)})
                Show(control, both && autoRecord_->GetCheck());
            int base = 48, extra = Shown(waitingRoom_) ? 30 : 0;
            RunHook(Hooks::PmiOptionsHeight, this, &base, &extra);
            Relayout();
        } else if (sender == telephony_ || sender == tsp_ || sender == voip_ || sender == both_ ||
                   sender == thirdParty_) {
            if (static_cast<DuiLib::COptionUI*>(sender)->IsSelected()) OnAudioTypeChanged(sender);
        }
        if (auto* option = dynamic_cast<DuiLib::COptionUI*>(sender))
            if (option->GetGroup() && wcscmp(option->GetGroup(), L"groupaudiotype") == 0) Relayout();
    }
}
