#include "controls/CCircleProgressUI.h"

#include <gdiplus.h>

#include <cwchar>

#include "notification/ThreadTimers.h"
#include "richedit/CRichEditUIEx.h"

LPCTSTR CCircleProgressUI::GetClass() const {
    return L"CircleProgressUI";
}

LPVOID CCircleProgressUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CircleProgress") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CCircleProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"outerdiameter") == 0 || wcscmp(pstrName, L"innerdiameter") == 0) {
        wchar_t* end = nullptr;
        const long value = wcstol(pstrValue ? pstrValue : L"", &end, 10);
        if (end == pstrValue || value < 0) return;  // not a size: unchanged
        (pstrName[0] == L'o' ? outer_ : inner_) = static_cast<int>(value);
    } else if (wcscmp(pstrName, L"Circlecolor") == 0) {
        if (ParseArgbColour(pstrValue, ringColour_)) Invalidate();
    } else if (wcscmp(pstrName, L"progresscolor") == 0) {
        ParseArgbColour(pstrValue, progressColour_);
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

void CCircleProgressUI::SetProgress(int percent) {
    const float value = static_cast<float>(percent);
    if (value == progress_) return;
    progress_ = value;
    Invalidate();
}

void CCircleProgressUI::PaintStatusImage(HDC hDC) {
    Gdiplus::Graphics graphics(hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    const int w = RingWidth(), g = RingInset();
    const Gdiplus::REAL penWidth = w > 1 ? static_cast<Gdiplus::REAL>(w) : 1.0f;
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(m_rcItem.left + g), static_cast<Gdiplus::REAL>(m_rcItem.top + g),
                             static_cast<Gdiplus::REAL>(m_rcItem.right - w - m_rcItem.left),
                             static_cast<Gdiplus::REAL>(m_rcItem.bottom - w - m_rcItem.top));
    Gdiplus::Pen ring{Gdiplus::Color(ringColour_), penWidth};
    graphics.DrawArc(&ring, box, -180, 360);
    if (progress_ > 0) {
        Gdiplus::Pen arc{Gdiplus::Color(progressColour_), penWidth};
        graphics.DrawArc(&arc, box, -180, ProgressSweep());
    }
}

CAnimateWaitingImg::~CAnimateWaitingImg() {
    KillTimerOf(timerId);
}

LPCTSTR CAnimateWaitingImg::GetClass() const {
    return L"AnimateWaitingImgUI";
}

LPVOID CAnimateWaitingImg::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AnimateWaitingImg") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

void CAnimateWaitingImg::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (id != timerId || stepCount <= 0) return;
    const int angle = currentStep * 360 / stepCount;
    DuiLib::CDuiString image;
    image.Format(imageFormat.c_str(), angle);
    SetBkImage(image);
    currentStep = (currentStep + 1) % stepCount;
}
