// A conversation panel of the sample's launch group in a real window, with
// its message controller as the conversation's session host: the rows are
// the panel's own, real keys go to the window, the clock and timers move by
// hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"

namespace chattest {

// The panel's layout makes its message list as the controller does.
class PanelListFactory : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR name) override {
        return name && wcscmp(name, L"ListEx") == 0 ? new CListUIEx : nullptr;
    }
};

class ConversationPanelFixture : public chatui::ChatModuleTest {
protected:
    using Text = Cmm::CStringT<wchar_t>;

    ConversationPanelFixture() : ChatModuleTest(L"host-sample.json") {}
    // The launch group's conversation showing exactly the messages `ids`.
    void OpenPanel(const std::vector<Text>& ids) {
        SignIn();
        root = new DuiLib::CVerticalLayoutUI;
        host.reset(new tktest::DuiHost(root, 600, 880));
        panel = new CChatMsgPanel(&host->pm, &factory);
        root->Add(panel);
        controller.reset(new CChatMsgController());
        controller->panel = panel;
        panel->Bind(controller.get(), nullptr, nullptr);
        controller->SetSessionId(chatui::kLaunch);
        page->otherHosts[chatui::kLaunch] = controller.get();
        panel->AttachSession(chatui::kLaunch);
        panel->ShowExactlyMessages(ids, 1);
        Settle();
    }
    void TearDown() override {
        if (controller) {
            page->otherHosts.clear();
            controller->panel = nullptr;
            if (panel) panel->Bind(nullptr, nullptr, nullptr);
        }
        // The controller goes first: what it made for the window (the last
        // replyable thread's bar) leaves the window's tree while it stands.
        controller.reset();
        host.reset();
        ChatModuleTest::TearDown();
    }
    HostMessenger& M() { return env.App().Messenger(); }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            tktest::Pump();
            timers.Advance(30);
            host->Layout();
        }
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) host->Send(WM_CHAR, ch, 1);
    }
    static std::wstring W(const DuiLib::CDuiString& s) { return s.GetData(); }
    CMessageThreadItem* Thread(const wchar_t* id) {
        return dynamic_cast<CMessageThreadItem*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, id)));
    }

    PanelListFactory factory;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the window's tree
    std::unique_ptr<CChatMsgController> controller;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace chattest
