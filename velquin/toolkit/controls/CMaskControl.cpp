#include "controls/CMaskControl.h"

#include <cwchar>

namespace {

constexpr DWORD kDefaultMaskColour = 0x3FFFFFFF;

}  // namespace

void CMaskControl::DoInit() {
    SetFloat(true);
    // Laid out again by its parent (normally the root), it still covers it.
    DuiLib::TPercentInfo whole;
    whole.left = whole.top = 0;
    whole.right = whole.bottom = 1;
    SetFloatPercent(whole);
    if (GetBkColor() == 0) SetBkColor(kDefaultMaskColour);
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (window && ::IsWindow(window)) {
        RECT client = {};
        ::GetClientRect(window, &client);
        SetPos(client);
    }
}

void CMaskControl::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"maskcolor") == 0) CHorizontalLayoutUI::SetAttribute(L"bkcolor", pstrValue);
    else if (wcscmp(pstrName, L"float") != 0) CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

void CMaskControl::ResizeMask(int width, int height) {
    SetPos({0, 0, width, height});
}

void CMaskControl::NotifyMaskEscape() {
    if (m_pListener) m_pListener->OnMaskEscape(this);
}

void CMaskControl::Close() {
    if (m_pHost) m_pHost->OnFakePopupClosed(this);
}

bool CMaskControl::IsEscapeKey(CMaskControl* mask, UINT key) {
    if (!mask || !mask->IsVisible() || key != VK_ESCAPE) return false;
    mask->NotifyMaskEscape();
    mask->Close();
    return true;
}
