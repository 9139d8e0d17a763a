#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "atl/Atl.h"

class CQPPicture;

// What an owner hands its shadow: the picture and its nine-grid corners,
// and how far the shadow reaches beyond the owner on each side.
struct ShadowDescription {
    Cmm::CStringT<wchar_t> imageName;
    int cornerLeft = 0, cornerTop = 0, cornerRight = 0, cornerBottom = 0;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

// The drop shadow behind a dialog: a per-pixel-alpha window that follows
// its target's rectangle enlarged by four margins.
class CShadowFrame : public ATL::CWindowImpl<CShadowFrame> {
public:
    DECLARE_WND_CLASS_EX(L"QPShadowFrameClass", 0, 0)

    CShadowFrame() = default;
    ~CShadowFrame() override;
    CShadowFrame(const CShadowFrame&) = delete;
    CShadowFrame& operator=(const CShadowFrame&) = delete;

    // The first call fetches the picture; every call takes the margins.
    void SetShadow(const ShadowDescription& description);
    // Creates the shadow window owned by `owner` (a never-activated,
    // click-through layered pop-up); null on failure.
    HWND CreateBeside(HWND owner);
    // Follows the target after a move of its own (`flags`: the target's
    // SWP_ flags); draws again only when the size changed.
    void SyncToTarget(UINT flags);
    RECT GetOuterRect();

    BEGIN_MSG_MAP(CShadowFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_CLOSE, OnSwallow)
    END_MSG_MAP()

    HWND targetWindow = nullptr;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    void Render();

    CQPPicture* picture_ = nullptr;
};
