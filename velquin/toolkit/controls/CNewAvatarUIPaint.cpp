// The rounded avatar: rendering the picture into its bitmap and painting.
#include <gdiplus.h>

#include "controls/CNewAvatarUI.h"
#include "images/CQPPicture.h"
#include "utils/AlphaMask.h"
#include "utils/RoundRectPath.h"
#include "utils/UIFileUtils.h"

void DrawRoundRect(Gdiplus::Graphics& graphics, float x, float y, float w, float h, float r, DWORD argb, bool fill) {
    Gdiplus::GraphicsPath path;
    AddRoundRectPath(path, x, y, w, h, r);
    Gdiplus::Pen pen(Gdiplus::Color(argb), 1.0f);
    graphics.DrawPath(&pen, &path);
    if (fill) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
        graphics.FillPath(&brush, &path);
    }
}

RECT CNewAvatarUI::GetAvatarRect() const {
    if (m_bFullBounds) return m_rcItem;
    const RECT zero = {0, 0, 0, 0};
    if (::EqualRect(&m_rcItem, &zero)) return zero;
    RECT rect = m_rcItem;
    const int inset = Scale(m_nFaceInset);
    ::InflateRect(&rect, -inset, -inset);
    return rect;
}

void CNewAvatarUI::SetupGraphics(Gdiplus::Graphics& graphics) const {
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
}

void CNewAvatarUI::RenderBitmap() {
    m_pBitmap.reset();
    m_bNeedRender = false;
    const RECT avatar = GetAvatarRect();
    const int width = avatar.right - avatar.left, height = avatar.bottom - avatar.top;
    if (width <= 0 || height <= 0 || !m_pPicture) return;
    EnsureGdiplusStarted();
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(bitmap.get());
        SetupGraphics(graphics);
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        // A picture of another size is overscanned by a pixel so scaling
        // leaves no light edge.
        const bool exact = m_pPicture->GetFrameWidth() == width && m_pPicture->GetHeight() == height;
        const RECT dest = exact ? RECT{0, 0, width, height} : RECT{-1, -1, width + 1, height + 1};
        m_pPicture->DrawGdiplus(0, &graphics, dest, false, nullptr, 0, 0);
    }
    if (m_nRadiusX != 0 && m_nRadiusY != 0) {
        Gdiplus::Bitmap mask(width, height, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&mask);
            SetupGraphics(graphics);
            graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
            DrawRoundRect(graphics, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1),
                          static_cast<float>(Scale(m_nRadiusX)), 0xFF000000, true);
        }
        CopyAlphaFromMask(*bitmap, mask, false);
    }
    m_pBitmap = std::move(bitmap);
    ++m_nRenderCount;
}

void CNewAvatarUI::PaintTile(HDC hDC, const RECT& avatar) {
    const int width = avatar.right - avatar.left, height = avatar.bottom - avatar.top;
    if (m_nRadiusX > 0 && m_nRadiusY > 0 && width > 0 && height > 0) {
        const float radius = static_cast<float>(Scale(m_nRadiusX));
        const DWORD colour = m_dwBkColor;
        const unsigned long long key = 2ull << 60 | static_cast<unsigned long long>(colour) << 16 |
                                       static_cast<unsigned long long>(Scale(m_nRadiusX) & 0xFFFF);
        m_face.EnsureShared(width, height, key, [&](Gdiplus::Graphics& graphics) {
            DrawRoundRect(graphics, 0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1), radius, colour,
                          true);
        });
        m_face.Draw(hDC, avatar.left, avatar.top);
    } else {
        DuiLib::CRenderEngine::DrawColor(hDC, m_rcItem, GetAdjustColor(m_dwBkColor));
    }
    if (m_strOverlayImage.IsEmpty() && m_pManager) {
        RECT text = m_rcItem;
        DuiLib::CRenderEngine::DrawText(hDC, m_pManager, text, m_strInitials.c_str(), 0xFFFFFFFF, m_iFont,
                                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CNewAvatarUI::PaintBkImage(HDC hDC) {
    EnsureGdiplusStarted();
    if (m_bPictureMode) {
        const RECT avatar = GetAvatarRect();
        if (m_pBitmap || m_dwBkColor == 0) {
            if (m_bNeedRender) RenderBitmap();
            if (m_pBitmap) {
                const int width = static_cast<int>(m_pBitmap->GetWidth()), height = static_cast<int>(m_pBitmap->GetHeight());
                Gdiplus::Bitmap* bitmap = m_pBitmap.get();
                m_face.Ensure(width, height, 1ull << 60 | static_cast<unsigned long long>(m_nRenderCount),
                              [&](Gdiplus::Graphics& graphics) { graphics.DrawImage(bitmap, 0, 0, width, height); });
                m_face.Draw(hDC, avatar.left, avatar.top);
            }
        } else {
            PaintTile(hDC, avatar);
        }
    }
    // An image string that cannot be drawn is not tried again.
    if (!m_strOverlayImage.IsEmpty() && !DrawImage(hDC, m_strOverlayImage.c_str())) m_strOverlayImage.Empty();
    if (m_bDrawOutline) {
        Gdiplus::Graphics graphics(hDC);
        SetupGraphics(graphics);
        DrawRoundRect(graphics, static_cast<float>(m_rcItem.left), static_cast<float>(m_rcItem.top),
                      static_cast<float>(m_rcItem.right - m_rcItem.left - 1),
                      static_cast<float>(m_rcItem.bottom - m_rcItem.top - 1), static_cast<float>(Scale(m_nRadiusX)),
                      0xFFE5E5E5, false);
    }
    if (m_strPresenceImage.IsEmpty()) return;
    if (m_bPictureMode && m_nBadgeWidth > 0 && m_nBadgeHeight > 0) PaintRing(hDC);
    if (!DrawImage(hDC, m_strPresenceImage.c_str())) m_strPresenceImage.Empty();
}

void CNewAvatarUI::PaintRing(HDC hDC) {
    const DWORD colour = IsHighContrastOn() ? GetHighContrastColor(2) : m_dwRingColor;
    const int bw = Scale(m_nBadgeWidth), bh = m_bRoundBadge ? bw : Scale(m_nBadgeHeight);
    const float corner = static_cast<float>(Scale(2));
    const bool round = m_bRoundBadge;
    const unsigned long long key = static_cast<unsigned long long>(Scale(2) & 0xFF) << 48 |
                                   static_cast<unsigned long long>(colour) << 8 | (round ? 1u : 0u);
    m_ring.EnsureShared(bw + 4, bh + 4, key, [&](Gdiplus::Graphics& graphics) {
        const float w = static_cast<float>(bw + 3), h = static_cast<float>(bh + 3);
        if (round) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
            Gdiplus::Pen pen(Gdiplus::Color(colour), 1.0f);
            graphics.FillEllipse(&brush, 0.0f, 0.0f, w, h);
            graphics.DrawEllipse(&pen, 0.0f, 0.0f, w, h);
        } else {
            DrawRoundRect(graphics, 0, 0, w, h, corner, colour, true);
        }
    });
    m_ring.Draw(hDC, m_rcItem.right - bw - 2, m_rcItem.top - 2);
}

void CNewAvatarUI::PaintBorder(HDC hDC) {
    CControlUI::PaintBorder(hDC);
    if (IsFocused() && IsEnabled() && IsTabStop()) DuiLib::CRenderEngine::DrawFocusIndicator(hDC, m_rcItem);
}
