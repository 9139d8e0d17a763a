#include "controls/RichEditStyles.h"

#include <algorithm>

#include "UIlib.h"
#include "shell/ExternalOpener.h"

namespace {

// Role 8 is past the renderer's table: it gives the window-text colour.
COLORREF HighContrastColour(int role) {
    return DuiLib::CHighContrast::RgbFromAbgr(DuiLib::HighContrastGetColor(role));
}

// The rich edit has already made the address one of http, https or mailto.
bool OpenLinkThroughShell(LPCTSTR address) { return OpenExternalAddress(address) > 32; }

void ApplyDefaultColour(DuiLib::CRichEditUI* edit, bool link, COLORREF colour) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_LINK | CFM_COLOR;
    format.dwEffects = link ? CFE_LINK : 0;  // automatic colour off
    format.crTextColor = colour;
    edit->SetDefaultCharFormat(format);
}

}  // namespace

void HighlightRichEditRanges(const std::vector<std::pair<int, int>>& ranges, DuiLib::CRichEditUI* edit) {
    if (!edit) return;
    CHARFORMAT2W clear = {};
    clear.cbSize = sizeof(clear);
    clear.dwMask = CFM_BACKCOLOR;
    clear.dwEffects = CFE_AUTOBACKCOLOR;
    edit->SetSel(0, -1);
    edit->SetSelectionCharFormat(clear);
    const int length = static_cast<int>(edit->GetTextLength());
    for (const auto& range : ranges) {
        const int start = range.first;
        if (start < 0 || range.second < start || start >= length) continue;
        const int end = std::min(range.second, length);
        CHARFORMAT2W paint = {};
        paint.cbSize = sizeof(paint);
        paint.dwMask = CFM_BACKCOLOR;
        paint.crBackColor = RGB(194, 219, 250);
        edit->SetSel(start, end);
        edit->SetSelectionCharFormat(paint);
    }
    edit->SetSelNone();
    edit->SetSelectionCharFormat(clear);
}

void EnableRichEditLinks(DuiLib::CRichEditUI* edit) {
    if (edit) edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
}

void SetRichEditLinkFormat(DuiLib::CRichEditUI* edit, bool link) {
    if (!edit) return;
    ApplyDefaultColour(edit, link, DuiLib::HighContrastIsUsing() ? HighContrastColour(8) : RGB(14, 113, 235));
}

void SetRichEditPlainFormat(DuiLib::CRichEditUI* edit) {
    if (!edit) return;
    ApplyDefaultColour(edit, false, DuiLib::HighContrastIsUsing() ? HighContrastColour(0) : RGB(33, 23, 23));
}

void InstallRichEditLinkOpener() { DuiLib::CRichEditUI::SetLinkOpener(&OpenLinkThroughShell); }
