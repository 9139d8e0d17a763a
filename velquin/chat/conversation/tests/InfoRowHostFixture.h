#pragma once
// The module signed in on the shipped sample (the main window open, the
// sample group's conversation shown), and a window of its own holding one
// list, 320 x 560, where a test puts info panel rows: rows built with that
// window's paint manager and the info panel's control factory, driven by
// real mouse and key messages to that window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Cmm/CmmConvert.h"
#include "ConversationWindowFixture.h"
#include "ToolkitTestSupport.h"
#include "chat/page/ChatPanelControls.h"

namespace convtest {

inline std::string N(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }

class InfoRowHostTest : public ConversationWindowTest {
protected:
    using Text = Cmm::CStringT<wchar_t>;

    void SetUp() override {
        ConversationWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        // The real pointer away from the rows' window: a row under it would
        // turn hot on the first pointer event the display sends.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        list = new DuiLib::CListUI();
        list->EnableScrollBar(true, false);
        host.reset(new tktest::DuiHost(list, 320, 560));
        host->Layout();
    }
    void TearDown() override {
        host.reset();
        ConversationWindowTest::TearDown();
    }
    DuiLib::CPaintManagerUI* RowPm() { return &host->pm; }
    DuiLib::IDialogBuilderCallback* RowCallback() { return &controls; }
    void LayOutRows() {
        host->Layout();
        vqtest::Pump();
    }
    // The pointer onto the control's centre, then a click there.
    POINT Centre(DuiLib::CControlUI* control) const {
        const RECT r = control->GetPos();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void HoverRow(DuiLib::CControlUI* control) {
        LayOutRows();
        host->MouseMove(Centre(control));
    }
    void ClickRow(DuiLib::CControlUI* control) {
        LayOutRows();
        host->Click(Centre(control));
    }
    void KeyToRows(UINT vk) { host->Key(vk); }

    // The info panel's custom controls (avatars, message lists).
    struct InfoControls : DuiLib::IDialogBuilderCallback {
        DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreateInfoPanelControl(className); }
    } controls;
    DuiLib::CListUI* list = nullptr;  // owned by the host's paint manager
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace convtest
