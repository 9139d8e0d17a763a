#pragma once

#include <windows.h>

#include "CHighDpiWnd.h"
#include "Cmm/CmmString.h"
#include "atl/Atl.h"

class CQPPicture;

// How an arrow bubble is made: its owner, the arrow's tip (logical screen
// units), the side the arrow is on (0 left, 1 right, 2 top, 3 bottom), the
// content size, the arrow's distance from the content's edge, and whether
// it takes no activation and stays on top.
struct ArrowBubbleParams {
    HWND owner = nullptr;
    int x = 0;
    int y = 0;
    int side = 3;
    int width = 0;
    int height = 0;
    int arrowPosition = 0;
    bool noActivate = false;
    bool topmost = false;
};

// The frame's own pictures (first part, second part, arrow) with their
// nine-grid corners, and the content insets (all 0: the side's defaults).
struct ArrowBubbleImages {
    Cmm::CStringT<wchar_t> names[3];
    RECT corners[3] = {};
    RECT insets = {};
};

// A layered window just behind the content that paints the bubble's
// outline with its arrow from three nine-grid pictures.
class CShadowArrowFrame
    : public DuiLib::CWindowImplHdpi<CShadowArrowFrame,
                                     ATL::CWindowImpl<CShadowArrowFrame, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"quumo_ShadowArrowFrame", 0, 0)
    static constexpr UINT_PTR kRepaintTimer = 531;

    CShadowArrowFrame() = default;
    CShadowArrowFrame(const CShadowArrowFrame&) = delete;
    CShadowArrowFrame& operator=(const CShadowArrowFrame&) = delete;

    void SetArrow(int side, int position) {
        side_ = side;
        position_ = position;
    }
    void SetImages(const ArrowBubbleImages& images);
    // The content insets in use (the custom ones, else the side's).
    RECT GetInsets() const;
    int GetSide() const { return side_; }
    // Whether all three pictures loaded.
    bool HasPictures() const { return pictures_[0] && pictures_[1] && pictures_[2]; }
    // Paints the outline into the layered window.
    void Paint();

    BEGIN_MSG_MAP(CShadowArrowFrame)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_MOUSEACTIVATE, OnMouseActivate)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
    END_MSG_MAP()

private:
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnMouseActivate(UINT, WPARAM, LPARAM, BOOL&) { return MA_NOACTIVATE; }
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);
    void LoadPictures();

    CQPPicture* pictures_[3] = {};  // the picture cache's
    int side_ = 3;
    int position_ = 0;
    ArrowBubbleImages custom_;
};

// A borderless layered popup that hosts one child window (the content) and
// keeps the arrow frame just behind it, placed so that the arrow's tip
// touches the anchor.
class CShadowArrowContainer
    : public DuiLib::CWindowImplHdpi<CShadowArrowContainer,
                                     ATL::CWindowImpl<CShadowArrowContainer, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"quumo_ShadowArrowContainer", 0, 0)

    CShadowArrowContainer() = default;
    ~CShadowArrowContainer() override;
    CShadowArrowContainer(const CShadowArrowContainer&) = delete;
    CShadowArrowContainer& operator=(const CShadowArrowContainer&) = delete;

    // Makes the container (an existing one is destroyed first); true when
    // it has a window.
    bool Create(const ArrowBubbleParams& params, const ArrowBubbleImages* images = nullptr);
    // Makes `content` the container's child and places both windows.
    void AttachContent(HWND content);
    // Places and shows both windows, the frame just behind the container.
    void Show();
    void Reposition();
    CShadowArrowFrame& Frame() { return frame_; }

    BEGIN_MSG_MAP(CShadowArrowContainer)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_MOVE, OnPlaced)
        MESSAGE_HANDLER(WM_SIZE, OnPlaced)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnPlaced)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPlaced(UINT, WPARAM, LPARAM, BOOL& handled);
    bool HasBoth() const;

    CShadowArrowFrame frame_;
    ArrowBubbleParams params_;
    bool placing_ = false;
};
