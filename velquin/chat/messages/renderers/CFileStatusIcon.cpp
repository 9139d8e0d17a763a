#include "chat/messages/renderers/CFileStatusIcon.h"

#include <gdiplus.h>

#include "Cmm/CmmClock.h"
#include "chat/messages/renderers/FileTransferStates.h"
#include "entry/ModuleResources.h"
#include "notification/ThreadTimers.h"

namespace {

const UINT kSpinnerTickMs = 40;

DuiLib::CDuiString BackgroundOf(const wchar_t* image) {
    DuiLib::CDuiString text;
    text.Format(L"res='%s' restype='QPIMGRES' valign='center' halign='center' highcontrast_coloradaptive='true'",
                image);
    return text;
}

}  // namespace

CFileStatusIcon::~CFileStatusIcon() { StopSpinner(); }

void CFileStatusIcon::DoInit() { Apply(hovered_); }

void CFileStatusIcon::SetState(int state, bool hovered) {
    if (state == state_ && state != TransferState::ProviderLink) return;
    state_ = state;
    hovered_ = hovered;
    Apply(hovered);
}

void CFileStatusIcon::Apply(bool hovered) {
    const FileStatusIconKind kind = LookOfFileState(state_).icon;
    if (kind == kFileIconUnchanged) return;
    if (kind != kFileIconSpinner) {
        StopSpinner();
        picture_.Free();
    }
    switch (kind) {
    case kFileIconDownload: SetBkImage(BackgroundOf(L"file_transfer_download.svg")); break;
    case kFileIconSpinner:
        SetBkImage(BackgroundOf(L"file_transfer_normal_bg.svg"));
        if (picture_.IsEmpty()) picture_.LoadFromResource(GetResourceInstance(), L"FILE_TRANSFER_SPINNER.PNG", L"QPIMGRES");
        StartSpinner();
        break;
    case kFileIconDone: SetBkImage(BackgroundOf(L"file_transfer_done.svg")); break;
    case kFileIconFailed: SetBkImage(BackgroundOf(L"file_transfer_failed.svg")); break;
    case kFileIconPaused: SetBkImage(BackgroundOf(L"file_transfer_paused.svg")); break;
    case kFileIconLink: SetBkImage(hovered ? BackgroundOf(L"file_transfer_hover_arrow.svg") : DuiLib::CDuiString()); break;
    default: SetBkImage(DuiLib::CDuiString()); break;
    }
    SetVisible(kind != kFileIconHidden && (kind != kFileIconLink || hovered));
    Invalidate();
}

void CFileStatusIcon::StartSpinner() {
    if (spinnerTimer_) return;
    SetTimerOn(spinnerTimer_, kSpinnerTickMs, this);
    spinnerStart_ = Cmm::GetTickCount32();
    if (spinnerStart_ == 0) spinnerStart_ = 1;
}

void CFileStatusIcon::StopSpinner() {
    KillTimerOf(spinnerTimer_);
    spinnerStart_ = 0;
}

void CFileStatusIcon::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (id == spinnerTimer_) Invalidate();
}

void CFileStatusIcon::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip = {};
    if (!::IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    CControlUI::DoPaint(hDC, rcPaint);
    if (picture_.IsEmpty()) return;
    const int width = Scale(picture_.GetWidth());
    const int height = Scale(picture_.GetHeight());
    Gdiplus::Graphics graphics(hDC);
    graphics.SetClip(Gdiplus::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    graphics.TranslateTransform((m_rcItem.left + m_rcItem.right) / 2.0f - 0.5f,
                                (m_rcItem.top + m_rcItem.bottom) / 2.0f - 0.5f);
    if (spinnerStart_ != 0) graphics.RotateTransform(SpinnerAngle(static_cast<uint32_t>(Cmm::GetTickCount32() - static_cast<uint32_t>(spinnerStart_))));
    graphics.DrawImage(picture_.bitmap, -width / 2, -height / 2, width, height);
}
