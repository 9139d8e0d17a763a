#pragma once

#include <cstdint>

#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "chat/services/TransferStates.h"
#include "images/TPictureData.h"

// The round mark over a file card's icon: download arrow, spinning wheel
// (one turn a second), done, failed, paused, or a link arrow while the card
// is hovered (FileTransferStates.h has the state table). UI thread only.
class CFileStatusIcon : public DuiLib::CControlUI, public Cmm::CTimerProc {
public:
    CFileStatusIcon() = default;
    ~CFileStatusIcon() override;

    LPCTSTR GetClass() const override { return L"FileStatusIcon"; }
    void DoInit() override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time) override;

    // Shows `state`; the same state again changes nothing (a link's is
    // always re-applied, as its look follows the hover).
    void SetState(int state, bool hovered);
    int GetState() const { return state_; }
    bool IsSpinning() const { return spinnerTimer_ != 0; }
    bool HoldsPicture() const { return !picture_.IsEmpty(); }
    // The wheel's angle in degrees for `elapsedMs` since it started.
    static float SpinnerAngle(int64_t elapsedMs) { return static_cast<float>((elapsedMs % 1000) / 10) * 3.6f; }

private:
    void Apply(bool hovered);
    void StartSpinner();
    void StopSpinner();

    TPictureData picture_;
    UINT_PTR spinnerTimer_ = 0;
    int64_t spinnerStart_ = 0;
    // No row is in state None, so the first SetState always applies.
    int state_ = TransferState::None;
    bool hovered_ = false;
};
