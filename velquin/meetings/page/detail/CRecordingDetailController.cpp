#include "meetings/page/detail/CRecordingDetailController.h"

#include <new>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "managers/IRecordControlUIManager.h"
#include "meetings/page/detail/CRecordingDetailPanel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CLabelRichEditUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = Cmm::CStringT<wchar_t>;

CRecordingDetailController::CRecordingDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
}

CRecordingDetailController::~CRecordingDetailController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
}

DuiLib::CControlUI* CRecordingDetailController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"LabelRichEdit") == 0) return new (std::nothrow) CLabelRichEditUI();
    return nullptr;
}

void* CRecordingDetailController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!view_) {
        if (!manager) return nullptr;
        view_ = new (std::nothrow) CRecordingDetailPanel(manager, this);
        if (!view_) return nullptr;
    }
    view_->Bind(this, static_cast<CRecordingDetailEventHandler*>(this), static_cast<CRecordingDetailDataSource*>(this));
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CRecordingDetailController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

Text CRecordingDetailController::FormatRecordingTime(int64_t start) {
    const Cmm::CTime time(start);
    const Text date = time.Format(L"%a, %b %d, %Y");
    const Text clock = time.Format(IsLocale24HourClock() ? L"%#H:%M" : L"%I:%M %p");
    return date + L" " + clock;
}

void CRecordingDetailController::ShowRecording(IHVRecordingItem* recording) {
    if (!recording) return;
    cloud_ = recording->IsCloudRecording() ? 1 : 0;
    key_ = recording->GetRecordingId();
    IRecordControlUIManager* records = GetRecordingControlUIManager();
    // A local recording's folders, decoded from the recording's escaped text.
    location_ = cloud_ ? recording->GetLocation() : DecodeRecordingLocation(recording->GetLocation());
    if (!view_) return;
    using P = CRecordingDetailPanel;
    view_->ShowContent(true, false);
    view_->SetTopic(recording->GetTopic());
    view_->SetTime(FormatRecordingTime(recording->GetStartTime()));
    view_->SetPath(location_);
    const bool local = !cloud_;
    const bool audio = local && records && records->HasAudioFile(location_);
    const bool playable = local && records && records->HasPlayableFile(location_);
    view_->SetButtonVisible(P::kButtonOpen, true);
    view_->SetButtonVisible(P::kButtonPlay, local);
    view_->SetButtonVisible(P::kButtonDelete, local);
    view_->SetButtonVisible(P::kButtonPlayAudio, audio);
    view_->SetButtonText(P::kButtonOpen, LoadResString(20067));
    view_->SetButtonText(P::kButtonPlay, LoadResString(playable ? 20061 : 20071));
    view_->SetButtonText(P::kButtonPlayAudio, LoadResString(20068));
    view_->SetButtonText(P::kButtonDelete, LoadResString(20069));
    view_->SetOpenButtonName(LoadResString(cloud_ ? 33188 : 20089));
    view_->SetOpenButtonRole(cloud_ ? L"link" : L"pushbutton");
}

void CRecordingDetailController::Reset() {
    if (view_) view_->ShowContent(true, true);
    cloud_ = 0;
    location_.Empty();
    key_ = -1;
}

void CRecordingDetailController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == kViewEventDestroy) view_ = nullptr;
}

void CRecordingDetailController::OnOpenClicked() {
    IRecordControlUIManager* records = GetRecordingControlUIManager();
    if (!records || location_.IsEmpty()) return;
    if (cloud_) records->OpenCloudRecording(location_);
    else records->OpenRecordingFolder(location_);
}

void CRecordingDetailController::OnPlayClicked() {
    IRecordControlUIManager* records = GetRecordingControlUIManager();
    if (records && key_ != -1 && !cloud_) records->LaunchTranscoder(key_, 1);
}

void CRecordingDetailController::OnPlayAudioClicked() {
    IRecordControlUIManager* records = GetRecordingControlUIManager();
    if (records && key_ != -1 && !cloud_) records->OpenRecordingAudio(key_);
}

void CRecordingDetailController::OnDeleteClicked() {
    IRecordControlUIManager* records = GetRecordingControlUIManager();
    if (!records || key_ == -1 || cloud_) return;
    if (records->DeleteRecording(key_) == 1) AnnounceText(LoadResString(33166).GetString());
}

void CRecordingDetailController::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SignedOut, this);
}

void CRecordingDetailController::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::SignedOut) Reset();
}
