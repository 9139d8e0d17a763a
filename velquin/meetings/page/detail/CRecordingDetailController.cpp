#include "meetings/page/detail/CRecordingDetailController.h"

#include <new>

#include "host/HostServices.h"
#include "meetings/page/detail/CRecordingDetailPanel.h"
#include "richedit/CLabelRichEditUI.h"

CRecordingDetailController::CRecordingDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
}

CRecordingDetailController::~CRecordingDetailController() = default;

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

void CRecordingDetailController::ShowRecording(IHVRecordingItem*) {}

void CRecordingDetailController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == kViewEventDestroy) view_ = nullptr;
}
void CRecordingDetailController::OnOpenClicked() {}
void CRecordingDetailController::OnPlayClicked() {}
void CRecordingDetailController::OnPlayAudioClicked() {}
void CRecordingDetailController::OnDeleteClicked() {}

void CRecordingDetailController::RegisterNotifications() {}
void CRecordingDetailController::OnNotification(NotifyCode, UINT_PTR, INT_PTR) {}

CRecordingDetailController::Text CRecordingDetailController::FormatRecordingTime(int64_t) { return Text(); }
void CRecordingDetailController::Reset() {}
