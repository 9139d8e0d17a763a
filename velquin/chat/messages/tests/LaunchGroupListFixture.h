// Rows of the sample's launch group in a real list window (600 x 700) whose
// add-message handler reports to a conversation panel without controls,
// with the conversation's controller registered as the group's session host
// (it serves the threads' comment lists). The module runs on the shipped
// sample, signed in; timers move by hand.
#pragma once

#include <memory>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"

namespace chatui {

class LaunchGroupListTest : public ChatModuleTest {
protected:
    LaunchGroupListTest() : ChatModuleTest(L"host-sample.json") {}
    void SetUp() override {
        ChatModuleTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn();
        panel.reset(new CChatMsgPanel(nullptr, nullptr));
        controller.reset(new CChatMsgController());
        controller->panel = panel.get();
        controller->SetSessionId(kLaunch);
        page->otherHosts[kLaunch] = controller.get();
        list = new CListUIEx;
        list->EnableScrollBar(true, false);
        host.reset(new tktest::DuiHost(list, 600, 700));
        handler.reset(new CAddMessageHandler(&host->pm, nullptr, panel.get()));
        env.Log().Clear();
    }
    void TearDown() override {
        if (!moduleStopped) page->otherHosts.clear();
        host.reset();
        handler.reset();
        controller.reset();
        panel.reset();
        ChatModuleTest::TearDown();
    }
    // Lets the 1 ms refresh and the layout run.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            timers.Advance(30);
            host->Layout();
        }
    }

    std::unique_ptr<CChatMsgPanel> panel;
    std::unique_ptr<CChatMsgController> controller;
    CListUIEx* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<CAddMessageHandler> handler;
    bool moduleStopped = false;  // the page went with the module
};

}  // namespace chatui
