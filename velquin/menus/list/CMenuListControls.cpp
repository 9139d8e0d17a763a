#include "menus/list/CMenuListControls.h"

#include <gdiplus.h>

#include <cwchar>

#include "CHighContrastStateProvider.h"
#include "CPaintManagerUI.h"
#include "CRenderEngine.h"
#include "CRichEditUI.h"

namespace {

constexpr wchar_t kListMenuClick[] = L"listmenuclick";
constexpr wchar_t kNoteImage[] = L"res='PERSONAL_NOTE_BG.SVG' restype='QPIMGRES'";
constexpr wchar_t kNoteHoverImage[] = L"res='PERSONAL_NOTE_BG.SVG?hover' restype='QPIMGRES'";

bool StartsWith(LPCTSTR name, const wchar_t* prefix) {
    return name && wcsncmp(name, prefix, wcslen(prefix)) == 0;
}

}  // namespace

// ---- CListContainerElementUIEx ---------------------------------------------

LPCTSTR CListContainerElementUIEx::GetClass() const { return L"ListContainerElementUIEx"; }

LPVOID CListContainerElementUIEx::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"ListContainerElementUIEx") == 0) return this;
    return DuiLib::CListContainerElementUI::GetInterface(name);
}

uint32_t CListContainerElementUIEx::ParseColor(LPCTSTR value) {
    if (!value) return 0;
    while (*value >= 1 && *value <= 0x20) ++value;
    if (*value == L'#') ++value;
    return static_cast<uint32_t>(wcstoul(value, nullptr, 16));
}

void CListContainerElementUIEx::SetAttribute(LPCTSTR name, LPCTSTR value) {
    if (name && wcscmp(name, L"auto_set_edit_hover") == 0) {
        hoverNote_ = value && wcscmp(value, L"true") == 0;
    } else if (name && wcscmp(name, L"set_edit_text_clr") == 0) {
        colorRichEdits_ = value && wcscmp(value, L"true") == 0;
    } else if (StartsWith(name, L"normal_clr")) {
        normalColors_.push_back(ParseColor(value));
    } else if (StartsWith(name, L"select_clr")) {
        selectColors_.push_back(ParseColor(value));
    } else {
        DuiLib::CListContainerElementUI::SetAttribute(name, value);
    }
}

void CListContainerElementUIEx::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_BUTTONUP && ::PtInRect(&m_rcItem, event.ptMouse) && IsEnabled() && m_pManager)
        m_pManager->SendNotify(this, kListMenuClick, 0, 0, false);
    DuiLib::CListContainerElementUI::DoEvent(event);
}

bool CListContainerElementUIEx::Select(bool select, bool triggerEvent) {
    Recolor(select);
    ApplyNoteBackground(select);
    return DuiLib::CListContainerElementUI::Select(select, triggerEvent);
}

void CListContainerElementUIEx::Collect(DuiLib::CControlUI* parent, std::vector<DuiLib::CControlUI*>& out) const {
    auto* container = static_cast<DuiLib::IContainerUI*>(parent->GetInterface(L"IContainer"));
    if (!container) return;
    for (int i = 0; i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (!child) continue;
        if (child->GetInterface(L"Label")) {
            if (!child->GetName().IsEmpty()) out.push_back(child);
        } else if ((colorRichEdits_ || hoverNote_) && child->GetInterface(L"RichEdit") &&
                   !child->GetName().IsEmpty()) {
            out.push_back(child);
        }
        if (child->GetInterface(L"Container")) Collect(child, out);
    }
}

std::vector<DuiLib::CControlUI*> CListContainerElementUIEx::CollectNamedControls() const {
    std::vector<DuiLib::CControlUI*> out;
    Collect(const_cast<CListContainerElementUIEx*>(this), out);
    return out;
}

void CListContainerElementUIEx::Recolor(bool selected) {
    const std::vector<uint32_t>& colors = selected ? selectColors_ : normalColors_;
    if (colors.empty()) return;
    size_t k = 0;
    for (DuiLib::CControlUI* control : CollectNamedControls()) {
        if (auto* label = static_cast<DuiLib::CLabelUI*>(control->GetInterface(L"Label"))) {
            label->SetTextColor(colors[k++ % colors.size()]);
            label->Invalidate();
        } else if (colorRichEdits_) {
            if (auto* edit = static_cast<DuiLib::CRichEditUI*>(control->GetInterface(L"RichEdit")))
                edit->SetTextColor(colors[k++ % colors.size()]);
        }
    }
}

void CListContainerElementUIEx::ApplyNoteBackground(bool selected) {
    if (!hoverNote_) return;
    for (DuiLib::CControlUI* control : CollectNamedControls()) {
        if (control->GetInterface(L"RichEdit")) {
            control->SetAttribute(L"normalimage", selected ? kNoteHoverImage : kNoteImage);
            return;
        }
    }
}

// ---- CCustomizeTabButton ---------------------------------------------------

bool CCustomizeTabButton::IsMsgFocusControlWant(UINT message, WPARAM wParam, LPARAM) {
    return message == WM_KEYDOWN && wParam == VK_TAB;
}

void CCustomizeTabButton::SetAttribute(LPCTSTR name, LPCTSTR value) {
    if (name && value && wcscmp(name, L"hotfont") == 0) {
        SetHotFont(_wtoi(value));
        return;
    }
    DuiLib::CButtonUI::SetAttribute(name, value);
}

int CCustomizeTabButton::GetPaintFont() const {
    const bool hot = (m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) != 0;
    return hot && hotFont_ != -1 ? hotFont_ : m_iFont;
}

void CCustomizeTabButton::PaintText(HDC hDC) {
    if (DuiLib::CHighContrastStateProvider::IsHighContrastOn() || !gradient_) {
        DuiLib::CButtonUI::PaintText(hDC);
        return;
    }
    if (IsFocused()) m_uButtonState |= UISTATE_FOCUSED;
    else m_uButtonState &= ~UISTATE_FOCUSED;
    if (!IsEnabled()) m_uButtonState |= UISTATE_DISABLED;
    else m_uButtonState &= ~UISTATE_DISABLED;
    if (m_pManager) {
        if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
        if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
    }
    if (m_sText.IsEmpty()) return;
    const RECT pad = GetTextPadding(true);
    RECT rc = {m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
    if (m_bShowHtml) {
        DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
        if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor) color = m_dwPushedTextColor;
        else if ((m_uButtonState & UISTATE_HOT) && m_dwHotTextColor) color = m_dwHotTextColor;
        else if ((m_uButtonState & UISTATE_FOCUSED) && m_dwFocusedTextColor) color = m_dwFocusedTextColor;
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, nullptr, nullptr, links,
                                            GetPaintFont(), m_uTextStyle);
        return;
    }
    if (!m_pManager) return;
    HFONT font = m_pManager->GetFont(GetPaintFont());
    LOGFONTW logFont = {};
    if (!font || !::GetObjectW(font, sizeof(logFont), &logFont)) return;
    Gdiplus::Graphics graphics(hDC);
    graphics.SetTextRenderingHint(m_pManager->IsTextAntiAliased() ? Gdiplus::TextRenderingHintAntiAlias
                                                                    : Gdiplus::TextRenderingHintClearTypeGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::Font gdipFont(hDC, &logFont);
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    INT flags = format.GetFormatFlags();
    if (m_uTextStyle & DT_NOCLIP) flags |= Gdiplus::StringFormatFlagsNoClip;
    if (m_uTextStyle & DT_SINGLELINE) flags |= Gdiplus::StringFormatFlagsNoWrap;
    format.SetFormatFlags(flags);
    format.SetAlignment((m_uTextStyle & DT_CENTER) ? Gdiplus::StringAlignmentCenter
                        : (m_uTextStyle & DT_RIGHT) ? Gdiplus::StringAlignmentFar
                                                    : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment((m_uTextStyle & DT_VCENTER) ? Gdiplus::StringAlignmentCenter
                            : (m_uTextStyle & DT_BOTTOM) ? Gdiplus::StringAlignmentFar
                                                         : Gdiplus::StringAlignmentNear);
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rc.left), static_cast<Gdiplus::REAL>(rc.top),
                                static_cast<Gdiplus::REAL>(rc.right - rc.left),
                                static_cast<Gdiplus::REAL>(rc.bottom - rc.top));
    const int length = static_cast<int>(m_sText.GetLength());
    if (m_uTextStyle & DT_CALCRECT) {
        Gdiplus::RectF bounds;
        graphics.MeasureString(m_sText, length, &gdipFont, layout, &format, &bounds);
        const int width = static_cast<int>(bounds.Width);
        const int height = static_cast<int>(bounds.Height);
        rc.right = rc.left + width + (width ? 1 : 0);
        rc.bottom = rc.top + height + (height ? 1 : 0);
        measured_ = rc;
        return;
    }
    Gdiplus::LinearGradientBrush brush(layout, Gdiplus::Color(gradientStart_), Gdiplus::Color(gradientEnd_),
                                       Gdiplus::LinearGradientModeForwardDiagonal);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    graphics.DrawString(m_sText, length, &gdipFont, layout, &format, &brush);
}

// ---- CListUIWithoutAccNotify -----------------------------------------------

bool CListUIWithoutAccNotify::IsMsgFocusControlWant(UINT message, WPARAM wParam, LPARAM) {
    return message == WM_KEYDOWN && wParam == VK_TAB;
}
