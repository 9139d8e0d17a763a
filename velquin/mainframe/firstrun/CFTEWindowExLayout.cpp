// The first-run window's size-change delegates: the fits and paddings that
// follow the controls' sizes (method buttons, the input links with the
// caps-lock indicator, the remember-me row, text fits, the domain combos and
// the date picker). All arithmetic here is in pixels of the window.
#include <commctrl.h>

#include <algorithm>

#include "controls/ControlUtils.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/firstrun/SignInControls.h"
#include "search/CCustomizableItemComboUI.h"
#include "strings/ResourceStrings.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

bool Visible(const DuiLib::CControlUI* control) { return control && control->IsVisible(); }

// Sets a fixed width; a control floating from its parent's right edge keeps
// its right edge.
void SetWidthKeepingRight(DuiLib::CControlUI* control, int width) {
    if (!control) return;
    if (control->IsFloat() && control->GetFloatPercent().left == 1.0) {
        const SIZE xy = control->GetFixedXY(true);
        const int right = xy.cx + control->GetFixedWidth(true);
        control->SetFixedXY(SIZE{right - width, xy.cy}, false);
    }
    control->SetFixedWidth(width, false);
}

// A text's single-line size in a control's font (pixels).
SIZE SingleLineSize(DuiLib::CPaintManagerUI* manager, const WideText& text, int font) {
    if (!manager || text.IsEmpty()) return SIZE{0, 0};
    return DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, text.c_str(), font,
                                                DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX, 9999);
}

}  // namespace

void CFTEWindowEx::BindSizeDelegates(bool bind) {
    const std::pair<DuiLib::CControlUI*, bool (CFTEWindowEx::*)(void*)> bindings[] = {
        {c_.sso, &CFTEWindowEx::OnMethodButtonSize},     {c_.google, &CFTEWindowEx::OnMethodButtonSize},
        {c_.facebook, &CFTEWindowEx::OnMethodButtonSize}, {c_.forgotPassword, &CFTEWindowEx::OnInputLinkSize},
        {c_.sendCode, &CFTEWindowEx::OnInputLinkSize},    {c_.emailLogin, &CFTEWindowEx::OnLoginRowSize},
        {c_.phoneMessage, &CFTEWindowEx::OnTextFitSize},  {c_.phoneEmail, &CFTEWindowEx::OnTextFitSize},
        {c_.signUp, &CFTEWindowEx::OnTextFitSize},        {c_.ageTitle, &CFTEWindowEx::OnTextFitSize},
        {c_.ssoCombo, &CFTEWindowEx::OnSsoComboSize},
        {c_.signInCombo, &CFTEWindowEx::OnSignInComboSize}};
    for (const auto& binding : bindings) {
        if (!binding.first) continue;
        binding.first->OnSize -= DuiLib::MakeDelegate(this, binding.second);
        if (bind) binding.first->OnSize += DuiLib::MakeDelegate(this, binding.second);
    }
}

bool CFTEWindowEx::OnMethodButtonSize(void* control) {
    FitMethodButtonTooltip(dynamic_cast<DuiLib::CButtonUI*>(static_cast<DuiLib::CControlUI*>(control)));
    return true;
}

void CFTEWindowEx::FitMethodButtonTooltip(DuiLib::CButtonUI* button) {
    DuiLib::CPaintManagerUI* manager = button ? button->GetManager() : nullptr;
    if (!manager) return;
    const WideText text = button->GetText().GetData();
    RECT measured = {0, 0, 9999, 9999};
    HDC dc = manager->GetPaintDC();
    const bool ownDc = dc == nullptr;
    if (ownDc) dc = ::GetDC(nullptr);
    // Measured as the button draws it.
    DrawTextGdiplus(measured, dc, manager, text.c_str(), button->GetTextColor(), button->GetFont(),
                    button->GetTextStyle() | DT_CALCRECT | DT_SINGLELINE, true);
    if (ownDc) ::ReleaseDC(nullptr, dc);
    const RECT padding = button->GetTextPadding(true);
    const int space = Width(button->GetPos()) - padding.left - padding.right;
    button->SetToolTip(!text.IsEmpty() && Width(measured) > space ? text.c_str() : L"");
}

bool CFTEWindowEx::OnInputLinkSize(void*) {
    LayoutInputLink();
    return true;
}

void CFTEWindowEx::LayoutInputLink() {
    DuiLib::CRichEditUI* box = nullptr;
    DuiLib::CControlUI* link = nullptr;
    if (Visible(c_.forgotPassword)) {
        box = c_.password;
        link = c_.forgotPassword;
    } else if (Visible(c_.sendCode)) {
        box = c_.code;
        link = c_.sendCode;
    }
    if (!box || !link) return;
    const RECT boxPos = box->GetPos(), linkPos = link->GetPos();
    const RECT linkPadding = link->GetPadding(true);
    if (boxPos.right < linkPos.right) {
        box->SetFixedWidth(linkPos.right + linkPadding.right - boxPos.left, false);
        RECT inset = box->GetInset(true);
        inset.right = Width(linkPos) + 2 * linkPadding.right;
        box->SetInset(inset, false);
    }
    if (c_.capsLock && c_.capsLock->GetParent()) {
        // A square inside the box, its right edge before the link.
        const RECT capsPadding = c_.capsLock->GetPadding(true);
        const int side = std::max(0, static_cast<int>(Height(boxPos) - capsPadding.top - capsPadding.bottom));
        const int right = linkPos.left - capsPadding.right - linkPadding.left;
        const RECT parent = c_.capsLock->GetParent()->GetPos();
        c_.capsLock->SetFixedWidth(side, false);
        c_.capsLock->SetFixedHeight(side, false);
        c_.capsLock->SetFixedXY(SIZE{right - side - parent.left, boxPos.top + capsPadding.top - parent.top}, false);
    }
    if (box == c_.password) SetPasswordTextPadding();
}

void CFTEWindowEx::SetPasswordTextPadding() {
    if (!c_.password || !c_.forgotPassword) return;
    const RECT link = c_.forgotPassword->GetPos();
    const RECT linkPadding = c_.forgotPassword->GetPadding(true);
    RECT inset = c_.password->GetInset(true);
    if (Visible(c_.capsLock) && c_.capsLock->GetParent()) {
        // Its left edge as placed (it may not be laid out yet).
        const int capsLeft = c_.capsLock->GetParent()->GetPos().left + c_.capsLock->GetFixedXY(true).cx;
        const RECT capsPadding = c_.capsLock->GetPadding(true);
        inset.right = link.right - capsLeft + capsPadding.right + linkPadding.right - capsPadding.left - linkPadding.left;
    } else {
        inset.right = Width(link) + 2 * linkPadding.right;
    }
    c_.password->SetInset(inset, false);
}

void CFTEWindowEx::FitLinkWidth(DuiLib::CControlUI* link) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(link);
    if (!label) return;
    const int width = MeasureLabelTextWidth(WideText(label->GetText().GetData()), label, false);
    if (width > 0) SetWidthKeepingRight(label, width);
}

bool CFTEWindowEx::OnLoginRowSize(void*) {
    LayoutRememberMeRow();
    return true;
}

void CFTEWindowEx::LayoutRememberMeRow() {
    if (!c_.loginRow || !c_.emailLogin || !c_.rememberMe) return;
    const int gap = DuiLib::CHighDpi::ToPixel(6, this);
    const int space = Width(c_.loginRow->GetPos()) - gap - Width(c_.emailLogin->GetPos());
    const int textWidth = MeasureLabelTextWidth(WideText(c_.rememberMe->GetText().GetData()), c_.rememberMe, false);
    // The focus frame hugs a wrapped text; a single line gets room above
    // and below it.
    RECT focusPadding = c_.rememberMe->GetFocusPadding();
    if (textWidth > space) {
        c_.rememberMe->SetTextStyle(DT_LEFT | DT_VCENTER | DT_WORDBREAK);
        focusPadding.top = focusPadding.bottom = 0;
    } else {
        c_.rememberMe->SetTextStyle(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        focusPadding.top = 6;
        focusPadding.bottom = 4;
    }
    c_.rememberMe->SetFocusPadding(focusPadding);
    const int width = std::min(space, textWidth + gap);
    if (width > 0) c_.rememberMe->SetFixedWidth(width, false);
    // The method panel and the divider end where the sign-in button ends.
    DuiLib::CControlUI* parent = c_.login3rd ? c_.login3rd->GetParent() : nullptr;
    if (parent) {
        const int bottom = std::max(0, static_cast<int>(parent->GetPos().bottom - c_.emailLogin->GetPos().bottom));
        for (DuiLib::CControlUI* panel : {c_.orDivider, c_.login3rd}) {
            if (!Visible(panel)) continue;
            RECT padding = panel->GetPadding(true);
            padding.bottom = bottom;
            panel->SetPadding(padding, false);
        }
    }
    // With a single method, an error (or sign-out) line under the input
    // panel is matched by a space in the method panel.
    DuiLib::CControlUI* line = Visible(c_.loginError) ? c_.loginError : (Visible(c_.inactiveLogout) ? c_.inactiveLogout : nullptr);
    auto* methodPanel = dynamic_cast<DuiLib::CContainerUI*>(c_.login3rd);
    if (methods.size() == 1 && line) {
        if (c_.errorSpace) {
            const RECT padding = line->GetPadding(true);
            c_.errorSpace->SetFixedHeight(Height(line->GetPos()) + padding.top + padding.bottom, false);
            c_.errorSpace->SetVisible(true);
        }
        if (methodPanel) methodPanel->SetAttribute(L"childpadding", L"0");
    } else {
        if (c_.errorSpace) c_.errorSpace->SetVisible(false);
        if (methodPanel) methodPanel->SetAttribute(L"childpadding", L"20");
    }
}

bool CFTEWindowEx::OnTextFitSize(void* param) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(static_cast<DuiLib::CControlUI*>(param));
    if (!label) return true;
    if (label == c_.ageTitle) {
        if (label->IsShowHtml()) {
            const int height = GetLabelTextHeight(label, DuiLib::CHighDpi::ToLogic(Width(label->GetPos()), this));
            if (height > 0) label->SetFixedHeight(height);
        }
        return true;
    }
    const int tip = label == c_.phoneMessage ? 20173 : label == c_.phoneEmail ? 20174 : 15326;
    const bool cut = MeasureLabelTextWidth(WideText(label->GetText().GetData()), label, false) > Width(label->GetPos());
    label->SetToolTip(cut ? LoadResString(tip).c_str() : L"");
    return true;
}

void CFTEWindowEx::PlaceDatePicker() {
    // The picker is hosted by its WinObject, which keeps it over its place.
    if (auto* host = dynamic_cast<DuiLib::CWinObjectUI*>(c_.birthWindow)) host->PlaceHostedWindow();
}

bool CFTEWindowEx::OnSsoComboSize(void*) {
    ApplySsoComboLook();
    return true;
}

void CFTEWindowEx::ApplySsoComboLook() {
    if (!c_.ssoCombo) return;
    const bool offered = DomainChoiceOffered();
    c_.ssoCombo->SetEnabled(offered);
    c_.ssoCombo->SetAttribute(L"textpadding", offered ? L"4,8,30,2" : L"4,8,12,2");
    if (!offered) c_.ssoCombo->SetArrowImage(L"");
    // As wide as its text; the arrow at its right end; the list's right edge
    // under the combo's.
    DuiLib::CPaintManagerUI* manager = c_.ssoCombo->GetManager();
    RECT padding = {};
    c_.ssoCombo->GetTextPaddingLogic(padding);
    const int width = DuiLib::CHighDpi::ToLogic(
                          SingleLineSize(manager, WideText(c_.ssoCombo->GetText().GetData()), c_.ssoCombo->GetFont()).cx,
                          this) +
                      padding.left + padding.right + 1;
    SetWidthKeepingRight(c_.ssoCombo, DuiLib::CHighDpi::ToPixel(width, this));
    if (offered && c_.ssoCombo->IsEnabled()) {
        WideText arrow;
        arrow.Format(L"res='combox_arrow.svg' restype='QPIMGRES' dest='%d,20,%d,36'", width - 24, width - 8);
        c_.ssoCombo->SetArrowImage(arrow.c_str());
    }
    SIZE drop = {};
    c_.ssoCombo->GetDropBoxLogicSize(drop);
    c_.ssoCombo->SetAttribute(L"xoffset", std::to_wstring(width - drop.cx).c_str());
    if (c_.ssoEdit) {
        RECT inset = c_.ssoEdit->GetInset();
        inset.right = c_.ssoCombo->IsVisible() ? width : 12;
        c_.ssoEdit->SetInset(inset);
    }
}

bool CFTEWindowEx::OnSignInComboSize(void*) {
    FitSignInCombo();
    return true;
}

void CFTEWindowEx::FitSignInCombo() {
    CCustomizableItemComboUI* combo = c_.signInCombo;
    if (!combo) return;
    const WideText text = combo->GetText().GetData();
    RECT padding = {};
    combo->GetTextPaddingLogic(padding);
    const int textWidth = DuiLib::CHighDpi::ToLogic(SingleLineSize(combo->GetManager(), text, combo->GetFont()).cx, this);
    int width = textWidth + padding.left + padding.right + 2;
    const int maxWidth = combo->GetMaxWidth();
    const bool cut = maxWidth > 0 && width > maxWidth;
    if (cut) width = maxWidth;
    combo->SetFixedWidth(width);
    SIZE drop = {};
    combo->GetDropBoxLogicSize(drop);
    combo->SetAttribute(L"xoffset", std::to_wstring((width - drop.cx) / 2).c_str());
    combo->SetToolTip(cut ? text.c_str() : L"");
}
