#include "search/CClickableRichEdit.h"

CClickableRichEdit::CClickableRichEdit() {
    SetMessageFilterHook(this);
}

CClickableRichEdit::~CClickableRichEdit() {
    SetMessageFilterHook(nullptr);
}

LRESULT CClickableRichEdit::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    bHandled = false;
    if (!m_pManager) return 0;
    if (uMsg == WM_LBUTTONDOWN) m_pManager->SendNotify(this, L"ClickableRichEditClick", 0, 0, true);
    else if (uMsg == WM_KEYDOWN) m_pManager->SendNotify(this, L"ClickableRichEditKeydown", wParam, 0, true);
    return 0;
}
