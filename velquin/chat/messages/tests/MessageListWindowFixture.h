// Message rows in a real list window (500 x 400, vertical scroll bar), with
// the module started on the host stand-in and the user signed in. The
// system calls are scripted (`system`: save dialog answers, open-with
// records), the clock and timers move by hand (`Later`, `timers`).
#pragma once

#include <memory>
#include <string>

#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "list/CListUIEx.h"

namespace chattest {

class MessageListWindowFixture : public ChatServicesFixture {
protected:
    // The handler whose rows go into `list`; it paints with the window's manager.
    virtual CAddMessageHandler& Handler() = 0;

    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        list = new CListUIEx;
        list->EnableScrollBar(true, false);
        host.reset(new tktest::DuiHost(list, 500, 400));
        Handler().paintManager = &host->pm;
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }

    // The middle of `control` in the window's client coordinates.
    static POINT Middle(DuiLib::CControlUI* control) {
        const RECT rc = control->GetPos();
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // A real right click on the middle of `control`; the system's default
    // handling of the button's release sends the context-menu message.
    void RightClick(DuiLib::CControlUI* control) {
        const POINT at = Middle(control);
        host->MouseMove(at);
        host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
        host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    }
    // The pointer comes onto the middle of `control` and rests there.
    void Hover(DuiLib::CControlUI* control) {
        const POINT at = Middle(control);
        host->MouseMove(at);
        host->Send(WM_MOUSEHOVER, 0, tktest::At(at.x, at.y));
    }
    // The clipboard's text (the clipboard is real under Wine).
    static std::wstring ReadClipboardText() { return tktest::ClipboardText(); }

    CListUIEx* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace chattest
