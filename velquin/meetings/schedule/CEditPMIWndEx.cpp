#include "meetings/schedule/CEditPMIWndEx.h"

#include <algorithm>

#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "Cmm/CmmConvert.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "meetings/schedule/ScheduleTimeZone.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr WORD kSelectionControl = 463;
constexpr wchar_t kErrorFrame[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";
}  // namespace

CEditPMIWndEx::CEditPMIWndEx() {
    RegisterNotifications();
}

CEditPMIWndEx::~CEditPMIWndEx() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (uiFont_) ::DeleteObject(uiFont_);
}

void CEditPMIWndEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::PersonalMeetingNumberChanged, NotifyCode::MeetingOptionsSaved,
                            NotifyCode::SignedOut, NotifyCode::AccountTypeChanged, NotifyCode::PersonalMeetingIdle})
        centre.Subscribe(code, this);
}

void CEditPMIWndEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut:
        if (IsWindow()) PostMessage(WM_CLOSE);
        return;
    case NotifyCode::PersonalMeetingIdle: return;
    default: OnCode(code, data, value); break;  // 30 (refresh), 93 and 94
    }
}

void CEditPMIWndEx::OnCode(NotifyCode code, UINT_PTR data, INT_PTR value) {
    // The answers carry (result code, answer record); the record lives only
    // while the notification is delivered.
    const auto* result = reinterpret_cast<const MeetingRequestResult*>(value);
    switch (code) {
    case NotifyCode::AccountTypeChanged: RefreshAccountState(); break;
    case NotifyCode::PersonalMeetingNumberChanged: OnNumberChanged(static_cast<INT_PTR>(data), result); break;
    case NotifyCode::MeetingOptionsSaved: OnOptionsSaved(static_cast<INT_PTR>(data), result); break;
    default: break;
    }
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CEditPMIWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    bool handled = false;
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(handled); break;
    case WM_CLOSE:
        if (IsWindowVisible()) {
            ShowWindowCmd(SW_HIDE);
            SetTimer(kCloseTimer, kCloseMs);
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        // Shown again within the second after a close: the close is off.
        if (wParam) KillTimer(kCloseTimer);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kSelectionControl && (HIWORD(wParam) == 1 || HIWORD(wParam) == 5)) {
            OnSelectionChange(wParam, lParam);
            return 0;
        }
        break;
    case WM_TIMER:
        OnTimerMessage(wParam);
        if (wParam == kCloseTimer || wParam == kErrorTimer) return 0;
        break;
    case WM_PTUI_CONTROL_CLICK:
        OnControlClick(wParam);
        return 0;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CEditPMIWndEx::OnDestroyMessage(bool& /*handled*/) { OnDestroy(); }

void CEditPMIWndEx::OnTimerMessage(UINT_PTR id) {
    if (id == kErrorTimer) {
        KillTimer(kErrorTimer);
        if (errorLine_) errorLine_->SetVisible(false);
        return;
    }
    if (id != kCloseTimer) return;
    KillTimer(kCloseTimer);
    DestroyWindow();
}

void CEditPMIWndEx::OnDialogCancel() { PostMessage(WM_CLOSE); }

void CEditPMIWndEx::OnControlClick(WPARAM control) {
    auto* sender = reinterpret_cast<DuiLib::CControlUI*>(control);
    // The control may have gone with the window while the click was queued.
    if (!sender || !GetPaintManager() || (sender != save_ && sender != upgrade_)) return;
    if (sender == save_) Save();
    else OnUpgrade();
}

void CEditPMIWndEx::OnUpgrade() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) {
        host->TrackEvent(L"Edit PMI Window", L"Start Changing PMI", WideText());
        host->OpenWebPage(1, WideText());
    }
    PostMessage(WM_CLOSE);
}

void CEditPMIWndEx::OnDestroy() {
    if (countryPicker_ && countryPicker_->IsWindow()) countryPicker_->DestroyWindow();
    countryPicker_.reset();
    if (domainsEditor_) domainsEditor_->DestroyOwnWindow();
    domainsEditor_.reset();
    if (helpTip_.IsWindow()) helpTip_.DestroyWindow();
    if (passcodeTip_) passcodeTip_->Detach();
    if (authList_) authList_->RemoveAll();
    meetingProfileId_.Empty();
    KillTimer(kErrorTimer);
    KillTimer(kCloseTimer);
    ClearTrackingRows();
    extraOptionRows.clear();
    RunHook(Hooks::PmiControlsForgotten, this);
    if (selectHandler_) selectHandler_->Attach(nullptr);
    selectHandler_.reset();
    // The controls go with the paint manager; forget every pointer.
    content_ = waiting_ = nullptr;
    topic_ = numberTopic_ = errorLine_ = passwordTopic_ = passwordError_ = videoTopic_ = nullptr;
    hostVideoTitle_ = attendeeVideoTitle_ = audioTopic_ = countryDigest_ = countryLink_ = nullptr;
    domainDigest_ = domainLink_ = authDeletedText_ = altHostLabel_ = nullptr;
    editInfo_ = tspLayout_ = audioOption_ = meetingOption_ = altHostContainer_ = tracking_ = nullptr;
    numberEdit_ = nullptr;
    upgrade_ = startApply_ = passwordHelp_ = save_ = more_ = less_ = nullptr;
    meetingType_ = countrySelector_ = domainEditor_ = authDeletedPanel_ = autoRecordPanel_ = altHostPanel_ = nullptr;
    startShare_ = startVideo_ = hostVideoOn_ = hostVideoOff_ = attendeeVideoOn_ = attendeeVideoOff_ = nullptr;
    telephony_ = tsp_ = voip_ = both_ = thirdParty_ = localRecord_ = cloudRecord_ = nullptr;
    password_ = joinBeforeHost_ = waitingRoom_ = muteUponEntry_ = authUserJoin_ = audioWatermark_ = nullptr;
    hostInChina_ = autoRecord_ = nullptr;
    passwordEdit_ = thirdPartyEdit_ = nullptr;
    audioLayout_ = nullptr;
    tspAccount_ = authList_ = nullptr;
    altHostBox_ = nullptr;
    altHostInput_ = nullptr;
    trackingSpacer_ = nullptr;
}

// ---- saving -------------------------------------------------------------------------------

void CEditPMIWndEx::Save() {
    requestError_.Empty();
    answerError_.Empty();
    if (IsNumberChanged()) ChangeNumber();
    else if (!countryPicker_ || !countryPicker_->IsWindowVisible()) SaveOptions();
}

bool CEditPMIWndEx::IsNumberChanged() {
    if (!numberEdit_) return false;
    int64_t typed = 0;
    if (!Cmm::StringToInt64(meetingtext::NumberDigits(numberEdit_->GetText().GetData()), typed)) return false;
    return typed != meetingNumber_;
}

void CEditPMIWndEx::ChangeNumber() {
    IHVMeetingService* service = GetMeetingService();
    int64_t typed = 0;
    if (!numberEdit_ || !Cmm::StringToInt64(meetingtext::NumberDigits(numberEdit_->GetText().GetData()), typed)) return;
    if (typed == meetingNumber_) {
        requestError_.Empty();
        ShowError();
        return;
    }
    OnRequestSent(service && service->ChangePersonalMeetingId(meetingNumber_, typed), numberChangePending_);
}

void CEditPMIWndEx::OnRequestSent(bool sent, bool& pending) {
    if (sent) {
        pending = true;
        requestError_.Empty();
    } else {
        requestError_ = LoadResString(5177);
    }
    ShowWaiting(sent);
    ShowError();
}

void CEditPMIWndEx::SaveOptions() {
    IHVMeetingService* service = GetMeetingService();
    IHVMeetingSettings* settings = GetMeetingSettings();
    IHVMeetingItem* item = service && meetingNumber_ ? service->FindMeetingItem(meetingNumber_) : nullptr;
    if (!IsWindow() || !item || !settings) return;
    bool handled = false;
    RunHook(Hooks::PmiBeforeSave, this, &handled);
    if (handled) {
        RunHook(Hooks::PmiSaveHandled, this);
        return;
    }
    if (!ValidatePasscode()) return;
    WriteItem(item, settings);
    // The personal meeting keeps its own zone; without one, the user's.
    WideText zone = item->GetTimeZoneId();
    if (zone.IsEmpty()) zone = DefaultScheduleTimeZoneKey().c_str();
    OnRequestSent(service->SendEditMeeting(item, zone, WideText()) != 0, optionsSavePending_);
}

// ---- answers ------------------------------------------------------------------------------

void CEditPMIWndEx::OnNumberChanged(INT_PTR code, const MeetingRequestResult* result) {
    if (!IsWindow()) return;
    numberChangePending_ = false;
    ShowWaiting(false);
    IHVMeetingItem* item = result && result->status == 0 ? result->item : nullptr;
    if (code == 0) {
        if (!item) return;
        meetingNumber_ = item->GetMeetingNumber();
        requestError_.Empty();
        SaveOptions();
        return;
    }
    bool errorFrame = false;
    requestError_ = meetingtext::NumberChangeError(code, errorFrame);
    if (errorFrame && numberEdit_) numberEdit_->SetBkImage(kErrorFrame);
    ShowError();
}

void CEditPMIWndEx::OnOptionsSaved(INT_PTR code, const MeetingRequestResult* result) {
    if (!IsWindow()) return;
    IHVMeetingItem* item = result && result->status == 0 ? result->item : nullptr;
    // An answer about another meeting is not this window's.
    if (item && item->GetMeetingNumber() != meetingNumber_) return;
    optionsSavePending_ = false;
    ShowWaiting(false);
    if (code == 0) {
        if (!item) return;
        LoadMeeting();
        answerError_.Empty();
        ShowError();
        if (requestError_.IsEmpty() && !numberChangePending_ && !optionsSavePending_) PostMessage(WM_CLOSE);
        return;
    }
    bool toRequest = false;
    const WideText text = meetingtext::OptionsSaveError(code, result ? result->rejected : WideText(), toRequest);
    (toRequest ? requestError_ : answerError_) = text;
    ShowError();
}

void CEditPMIWndEx::ShowWaiting(bool show) {
    if (waiting_) waiting_->SetVisible(show);
    if (content_) content_->SetVisible(!show);
}

void CEditPMIWndEx::ShowError() {
    if (!errorLine_) return;
    const WideText& text = !answerError_.IsEmpty() ? answerError_ : requestError_;
    if (text.IsEmpty()) {
        errorLine_->SetText(L"");
        errorLine_->SetVisible(false);
        return;
    }
    KillTimer(kErrorTimer);
    SetTimer(kErrorTimer, kErrorMs);
    errorLine_->SetText(text.c_str());
    errorLine_->SetVisible(true);
    int width = 0;
    if (auto* content = dynamic_cast<DuiLib::CContainerUI*>(content_)) {
        const RECT pos = content->GetPos();
        const RECT inset = content->GetInset(true);
        width = MulDiv(pos.right - pos.left - inset.left - inset.right, 100, static_cast<int>(GetScaleFactor()));
    }
    if (width <= 0) width = 510;
    errorLine_->SetFixedWidth(width);
    const RECT padding = errorLine_->GetTextPadding();
    errorLine_->SetFixedHeight(std::min(GetLabelTextHeight(errorLine_, width), 45) + padding.top + padding.bottom);
    Relayout();
    if (auto* scroller = dynamic_cast<DuiLib::CContainerUI*>(content_)) scroller->SetScrollPos({0, 0});
}
