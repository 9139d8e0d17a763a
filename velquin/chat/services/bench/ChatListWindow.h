#pragma once

#include <windows.h>

#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "list/CListUIEx.h"

namespace chatbench {

// A plain window (the chat list pane's size unless given) whose root the
// caller attaches to `pm`. Shown when the figure includes painting; a
// hidden one gets its messages all the same.
class ChatListWindow : public DuiLib::CWindowWnd {
public:
    explicit ChatListWindow(bool shown, int cx = 280, int cy = 600) : cx_(cx), cy_(cy) {
        Create(nullptr, L"chat list figures", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0, 0, cx, cy);
    }
    ~ChatListWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    // Lays the root out and paints the window at once.
    void Paint(DuiLib::CControlUI* root) {
        RECT rc = {0, 0, cx_, cy_};
        root->SetPos(rc);
        pm.UpdateLayout();
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    DuiLib::CPaintManagerUI pm;
    // The paints the window had (counting asks the window server nothing,
    // unlike a look at the update region).
    int paints = 0;

protected:
    int cx_;
    int cy_;
    LPCTSTR GetWindowClassName() const override { return L"QPChatListFiguresWndClass"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            return 0;
        }
        if (uMsg == WM_PAINT) ++paints;
        LRESULT result = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
};

// The window's messages handled until no row of `list` waits to be
// measured (a page opened as the chat page opens it measures its far rows
// after its first paint); those left then are measured at once.
inline void PumpUntilMeasured(CListUIEx* list) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    MSG msg;
    while (pool->HasDeferredMeasures() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    pool->MeasureDeferred();
}

// A message list filling a shown window of cx x cy, with the handler
// whose rows go into it.
struct MessageListWindow {
    explicit MessageListWindow(int cx = 640, int cy = 720) : window(true, cx, cy), list(new CListUIEx) {
        list->EnableScrollBar(true, false);
        window.pm.AttachDialog(list);
        handler.paintManager = &window.pm;
        window.Paint(list);
    }
    void PaintAndPump() {
        window.Paint(list);
        DrainMessages();
    }
    void PumpUntilMeasured() {
        chatbench::PumpUntilMeasured(list);
        DrainMessages();
    }
    ChatListWindow window;
    CListUIEx* list;
    CAddMessageHandler handler;
};

}  // namespace chatbench
