#pragma once

#include <windows.h>

#include "CHighDpiWnd.h"
#include "Cmm/CmmString.h"
#include "atl/Atl.h"

class CQPPicture;

// The card shown while the meeting moves the user into or out of a breakout
// room: an animation, an arrow and two lines of text on a semi-transparent
// background. It is not built from a layout: every repaint draws it into a
// 32-bit bitmap pushed to the per-pixel-alpha layered window. It decides
// nothing; the window container shows and destroys it. UI thread only.
class CWaitingBOAnimationWnd
    : public DuiLib::CWindowImplHdpi<CWaitingBOAnimationWnd,
                                     ATL::CWindowImpl<CWaitingBOAnimationWnd, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"qumo_bo_waiting_animation_wnd", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, COLOR_WINDOW)
    static constexpr UINT_PTR kAnimationTimer = 100;
    static constexpr UINT kAnimationPeriodMs = 300;
    static constexpr int kWidth = 488;
    static constexpr int kHeight = 280;

    CWaitingBOAnimationWnd() = default;
    ~CWaitingBOAnimationWnd() override;
    CWaitingBOAnimationWnd(const CWaitingBOAnimationWnd&) = delete;
    CWaitingBOAnimationWnd& operator=(const CWaitingBOAnimationWnd&) = delete;

    // Shows the card for joining (else leaving). The same mode again keeps
    // the window; the other mode replaces it.
    virtual void Show(bool joining);
    HWND GetHWND() const { return m_hWnd; }

    bool IsLeaving() const { return leaving_; }
    bool HasRoomName() const { return roomName_; }
    const Cmm::CStringT<wchar_t>& Title() const { return title_; }
    // The text read to screen readers when the card appears.
    Cmm::CStringT<wchar_t> AnnouncementText() const;
    // Where the last repaint put the parts, in logical pixels.
    const RECT& AnimationRect() const { return animation_; }
    const RECT& ArrowRect() const { return leaving_ ? leaveArrow_ : joinArrow_; }
    const RECT& TitleRect() const { return titleRect_; }
    const RECT& SubtitleRect() const { return subtitleRect_; }
    // The animation frame the last repaint of any card drew (0..3).
    static int CurrentFrame();

    BEGIN_MSG_MAP(CWaitingBOAnimationWnd)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

private:
    bool Create();
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    void LoadResources();
    void ReleaseResources();
    void Redraw();
    void Layout(int width);
    void DrawPictures(HDC dc);
    void DrawTexts(HDC dc, uint32_t* pixels, SIZE size);
    void CentreOnOwner();
    bool HasPictures() const;

    bool leaving_ = false;
    bool roomName_ = false;
    // From the picture cache: not owned.
    CQPPicture* animationPicture_ = nullptr;
    CQPPicture* background_ = nullptr;
    CQPPicture* joinArrowPicture_ = nullptr;
    CQPPicture* leaveArrowPicture_ = nullptr;
    Cmm::CStringT<wchar_t> title_;
    Cmm::CStringT<wchar_t> leavingText_;
    Cmm::CStringT<wchar_t> subtitle_;
    RECT animation_ = {};
    RECT joinArrow_ = {};
    RECT leaveArrow_ = {};
    RECT titleRect_ = {};
    RECT subtitleRect_ = {};
};
