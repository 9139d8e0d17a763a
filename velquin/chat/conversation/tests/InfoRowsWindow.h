#pragma once
// The info panel's rows in a real window of their own: the module started
// on the services sample, a list in a top-level window, the rows added to
// it as the panel's list adds them, and sinks that record what the rows
// tell their controller.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/services/tests/ChatServicesFixture.h"

namespace infotest {

// Every row sink, each call kept as text ("level 2", "key 38 row 1").
class RecordingSinks : public IChatMsgInfoAccEventSink,
                       public IChatMsgInfoNotificationsItemSink,
                       public IChatMsgInfoMoreOptionItemSink {
public:
    bool OnItemKeyDown(wchar_t key, int rowIndex) override {
        calls.push_back("key " + std::to_string(key) + " row " + std::to_string(rowIndex));
        return true;
    }
    void OnItemFocusChanged(bool focused) override { calls.push_back(focused ? "focus in" : "focus out"); }
    void OnNotifyLevelChanged(int level) override { calls.push_back("level " + std::to_string(level)); }
    void OnShowUnreadBadgeChanged(bool checked) override { calls.push_back(checked ? "badge on" : "badge off"); }
    void OnMoreOptionClicked(int type) override { calls.push_back("option " + std::to_string(type)); }

    std::vector<std::string> calls;
};

// Makes the layouts' own control classes, as the info controller does.
class InfoControls : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreateInfoPanelControl(className); }
};

class InfoRowsTest : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        chattest::ChatServicesFixture::SetUp();
        if (HasFatalFailure()) return;
        list = new DuiLib::CListUI();
        window = std::make_unique<tktest::DuiHost>(list, 300, 600);
    }
    void TearDown() override {
        window.reset();
        chattest::ChatServicesFixture::TearDown();
    }
    // Adds the row at the end of the list and lays the window out.
    template <class Row>
    Row* Add(Row* row) {
        list->Add(row);
        LayOut();
        return row;
    }
    void LayOut() {
        window->Layout();
        window->PaintOffscreen(300, 600);
        tktest::Pump();
    }
    DuiLib::CPaintManagerUI* Pm() { return &window->pm; }
    HWND Hwnd() { return window->GetHWND(); }
    void Key(UINT vk) { window->Key(vk); }
    void Click(DuiLib::CControlUI* control) {
        ASSERT_NE(control, nullptr);
        window->Click(tktest::DuiHost::Centre(control->GetPos()));
    }
    DuiLib::CControlUI* Focused() { return window->pm.GetFocus(); }

    DuiLib::CListUI* list = nullptr;  // owned by the window's tree
    std::unique_ptr<tktest::DuiHost> window;
    RecordingSinks sinks;
    InfoControls controls;
};

}  // namespace infotest
