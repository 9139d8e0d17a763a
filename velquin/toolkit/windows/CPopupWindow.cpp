#include "windows/CPopupWindow.h"

// GDI+ wants min/max from windows.h.
#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include "chat/page/FindNamedControl.h"
#include "chat/services/ChatWindowHelpers.h"
#include "entry/ModuleResources.h"
#include "images/TPictureData.h"
#include "monitor/CMonitorList.h"
#include "windows/CTransparentBkContainer.h"
#include "windows/PopupPlacement.h"
#include "utils/UIFileUtils.h"
#include "utils/UIWindowUtils.h"

namespace {
const wchar_t kImageType[] = L"QPIMGRES";
const int kHighContrastExtraGap = 4;
// GDI+ turns for sides 0, 1, 2 (side 3 is the image as drawn).
const Gdiplus::RotateFlipType kSideTurns[3] = {Gdiplus::Rotate90FlipNone, Gdiplus::Rotate180FlipNone,
                                               Gdiplus::Rotate270FlipNone};
}  // namespace

CPopupWindow::CPopupWindow(bool arrowEnabled, int contentLayoutId)
    : arrowEnabled_(arrowEnabled), arrowDrawn_(arrowEnabled), contentLayoutId_(contentLayoutId),
      skinImage_(L"popup.png"), border_{20, 15, 20, 25}, arrowBox_{125, 41, 150, 70} {}

CPopupWindow::CPopupWindow(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox, int contentLayoutId)
    : arrowEnabled_(true), arrowDrawn_(true), contentLayoutId_(contentLayoutId),
      skinImage_(skinImage ? skinImage : L""), border_(border), arrowBox_(arrowBox) {}

CPopupWindow::~CPopupWindow() {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    FreeBackground();
}

HWND CPopupWindow::Create(HWND parent, LPCTSTR title, UINT scaleFactor) {
    const int dpi = scaleFactor ? MulDiv(static_cast<int>(scaleFactor), 96, 100) : -1;
    return CWindowWnd::Create(parent, title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 0, 0, 0, 0, nullptr, dpi);
}

LRESULT CPopupWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return OnCreatePopup();
    const LRESULT result = CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
    // The system's suggested rectangle knows nothing of the anchor.
    if (message == WM_DPICHANGED && ::IsWindowVisible(m_hWnd)) Reposition();
    return result;
}

void CPopupWindow::OnDpiChanged(UINT dpi) {
    const UINT old = GetDpi();
    SetDpi(dpi);
    SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(dpi));
    ReLayoutForDpi(old, dpi);
}

LRESULT CPopupWindow::OnCreatePopup() {
    OnCreateWindow();
    CreateContent();
    return 0;
}

// The bubble built for the last window stays for the next one: a popup shown
// again on the same side with the same image draws it without decoding it.
void CPopupWindow::OnFinalMessage(HWND window) {
    content_ = nullptr;  // the control tree goes with the paint manager
    CPTUIWinPopupBase::OnFinalMessage(window);
}

void CPopupWindow::CreateContent() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return;
    FindNamedControl(this, content_, L"all");
    if (auto* all = dynamic_cast<DuiLib::CContainerUI*>(content_)) {
        all->SetInset(border_, true);
        DuiLib::CDialogBuilder builder;
        DuiLib::CControlUI* root =
            builder.Create(static_cast<UINT_PTR>(contentLayoutId_), L"xml", this, manager);
        if (root) all->Add(root);
    }
    OnContentCreated();
}

DuiLib::CControlUI* CPopupWindow::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"TransparentContainer") == 0) return new CTransparentBkContainer(this);
    return CPTUIWinPopupBase::CreateControl(className);
}

bool CPopupWindow::ShowAt(const RECT& anchor, int side, float arrowPosition, int gap, bool noShow) {
    anchor_ = anchor;
    side_ = side;
    arrowPosition_ = std::min(1.0f, std::max(0.0f, arrowPosition));
    gap_ = DuiLib::CHighDpi::ToPixel(gap, this);
    if (!::IsWindow(m_hWnd)) return false;
    Reposition();
    if (!noShow) ::ShowWindow(m_hWnd, (GetExStyle() & WS_EX_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
    return true;
}

bool CPopupWindow::ShowCentered(HWND reference, bool noShow) {
    anchor_ = RECT{};
    arrowPosition_ = 0.5f;
    side_ = 3;
    if (!::IsWindow(m_hWnd)) return false;
    Reposition();
    CenterWindowOnWorkArea(m_hWnd, reference);
    if (!noShow) ::ShowWindow(m_hWnd, SW_SHOW);
    return true;
}

bool CPopupWindow::Hide() {
    if (!::IsWindow(m_hWnd)) return false;
    ::ShowWindow(m_hWnd, SW_HIDE);
    return true;
}

RECT CPopupWindow::ScaledRect(const RECT& logical) {
    RECT r = logical;
    DuiLib::CHighDpi::ToPixel(r, this);
    return r;
}

RECT CPopupWindow::ComputePlacement(RECT& window) {
    SIZE content = {};
    GetContentSize(content);
    const RECT sB = ScaledRect(border_);
    const RECT plain = {0, 0, sB.left + sB.right + content.cx, sB.top + sB.bottom + content.cy};
    if (::IsRectEmpty(&anchor_)) {
        window = plain;
        return window;
    }
    PopupPlacementInput in;
    in.content = content;
    in.border = border_;
    in.scaledBorder = sB;
    in.arrowWidth = DuiLib::CHighDpi::ToPixel(arrowBox_.right - arrowBox_.left, this);
    in.gap = gap_;
    if (DuiLib::HighContrastSupportAndModeON()) in.gap += DuiLib::CHighDpi::ToPixel(kHighContrastExtraGap, this);
    in.anchor = anchor_;
    GetMonitorRect(&in.workArea, true, ::MonitorFromRect(&anchor_, MONITOR_DEFAULTTONEAREST));
    in.side = side_;
    in.arrowPosition = arrowPosition_;
    const PopupPlacement placed = PlacePopup(in);
    arrowPosition_ = placed.arrowPosition;
    if (placed.fitted) {
        window = placed.window;
        turnedBorder_ = placed.turnedBorder;
        side_ = placed.side;
        arrowDrawn_ = arrowEnabled_;
        return window;
    }
    // Nowhere beside the anchor: an arrowless bubble at its top-left corner,
    // kept on screen.
    window = plain;
    ::OffsetRect(&window, anchor_.left, anchor_.top);
    DuiLib::CHighDpi::ToLogic(window, this);
    if (!::IsRectEmpty(&window)) FitRectIntoMonitor(&window, true, this);
    DuiLib::CHighDpi::ToPixel(window, this);
    arrowDrawn_ = false;
    return window;
}

bool CPopupWindow::Reposition() {
    if (!::IsWindow(m_hWnd)) return false;
    RECT window = {};
    ComputePlacement(window);
    RECT inset = border_;
    if (arrowDrawn_) {
        RebuildBackground();
        inset = turnedBorder_;
    }
    // The framework scales a logical inset itself.
    if (auto* all = dynamic_cast<DuiLib::CContainerUI*>(content_)) all->SetInset(inset, true);
    // A popup shown again where it stood keeps its place: a move costs a
    // round trip to the display even when nothing changes.
    RECT current = {};
    if (::GetWindowRect(m_hWnd, &current) && ::EqualRect(&current, &window)) return true;
    return ::MoveWindow(m_hWnd, window.left, window.top, window.right - window.left, window.bottom - window.top,
                        FALSE) != FALSE;
}

SIZE CPopupWindow::MeasureTextContent(DuiLib::CLabelUI* label) {
    if (!label) return SIZE{0, 0};
    const int maxWidth = label->GetMaxWidth(true);
    SIZE size = label->GetFitContentSize(maxWidth > 0 ? maxWidth : 9999);
    if (maxWidth > 0 && size.cx > maxWidth) size.cx = maxWidth;
    return size;
}

void CPopupWindow::UpdateContent() {
    if (content_) content_->NeedUpdate();
}

void CPopupWindow::SetAltSkinImage(const wchar_t* image) {
    altSkinImage_ = image ? image : L"";
}

void CPopupWindow::UseAltSkinImage(bool use) {
    useAltSkin_ = use;
}

const Cmm::CStringT<wchar_t>& CPopupWindow::CurrentSkinImage() const {
    return useAltSkin_ ? altSkinImage_ : skinImage_;
}

void CPopupWindow::FreeBackground() {
    if (background_) ::DeleteObject(background_);
    background_ = nullptr;
    backgroundWidth_ = backgroundHeight_ = 0;
    backgroundSide_ = -1;
    backgroundImage_.Empty();
}

// The bubble turned towards the side, decoded once per image and side: the
// image is the same bitmap at every scale, so a move or a new window of this
// popup on the same side keeps it.
void CPopupWindow::RebuildBackground() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager || !arrowEnabled_) return;
    if (background_ && backgroundSide_ == side_ && backgroundImage_ == CurrentSkinImage()) return;
    FreeBackground();
    if (side_ < 0 || side_ > 3) return;
    TPictureData picture;
    if (!picture.LoadFromResource(GetResourceModule(), CurrentSkinImage().GetString(), kImageType)) return;
    if (side_ != 3) picture.bitmap->RotateFlip(kSideTurns[side_]);
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // A premultiplied 32-bit surface keeps the bubble's alpha for drawing.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(manager->GetPaintDC(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) ::DeleteObject(bitmap);
        return;
    }
    {
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&surface);
        graphics.DrawImage(picture.bitmap, 0, 0, width, height);
    }
    background_ = bitmap;
    backgroundWidth_ = width;
    backgroundHeight_ = height;
    backgroundSide_ = side_;
    backgroundImage_ = CurrentSkinImage();
}

void CPopupWindow::PaintBackground(HDC dc, const RECT& paint) {
    (void)paint;
    RECT client = {};
    GetClientRect(&client);
    const int W = client.right - client.left;
    const int H = client.bottom - client.top;
    const int aL = arrowBox_.left;
    const int aR = arrowBox_.right;
    const RECT all = client;
    if (arrowDrawn_ && background_) {
        const RECT& I = turnedBorder_;
        const int aw = DuiLib::CHighDpi::ToPixel(aR - aL, this);
        const bool horizontalEdge = side_ == 1 || side_ == 3;
        const int length = horizontalEdge ? W : H;
        const int imageLength = horizontalEdge ? backgroundWidth_ : backgroundHeight_;
        const int before = static_cast<int>(static_cast<float>(length - aw) * arrowPosition_);
        // Turned by 180 or 270 degrees the arrow slice lies mirrored along
        // the edge.
        const int s0 = (side_ == 1 || side_ == 2) ? imageLength - aR : aL;
        const int s1 = (side_ == 1 || side_ == 2) ? imageLength - aL : aR;
        const int src[4] = {0, s0, s1, imageLength};
        const int dst[4] = {0, before, before + aw, length};
        for (int i = 0; i < 3; ++i) {
            RECT part, source, corners;
            if (horizontalEdge) {
                part = RECT{dst[i], 0, dst[i + 1], H};
                source = RECT{src[i], 0, src[i + 1], backgroundHeight_};
                corners = RECT{i == 0 ? I.left : 0, I.top, i == 2 ? I.right : 0, I.bottom};
            } else {
                part = RECT{0, dst[i], W, dst[i + 1]};
                source = RECT{0, src[i], backgroundWidth_, src[i + 1]};
                corners = RECT{I.left, i == 0 ? I.top : 0, I.right, i == 2 ? I.bottom : 0};
            }
            DuiLib::CRenderEngine::DrawImage(dc, background_, part, all, source, corners, true);
        }
        return;
    }
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    const DuiLib::TImageInfo* image = manager ? manager->GetImageEx(CurrentSkinImage().GetString(), kImageType) : nullptr;
    if (!image || !image->hBitmap) return;
    const RECT left = {0, 0, W / 2, H};
    const RECT right = {W / 2, 0, W, H};
    DuiLib::CRenderEngine::DrawImage(dc, image->hBitmap, left, all, RECT{0, 0, aL, image->nY},
                                     RECT{border_.left, border_.top, 0, border_.bottom}, true);
    DuiLib::CRenderEngine::DrawImage(dc, image->hBitmap, right, all, RECT{aR, 0, image->nX, image->nY},
                                     RECT{0, border_.top, border_.right, border_.bottom}, true);
}
