// The conversation panel of the sample's launch group with its controller,
// in a real window: thread rows as a conversation shows them.
#pragma once

#include <memory>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"

namespace chattest {

// The panel's layout makes its message list as the controller does.
class ListFactory : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR name) override {
        return name && wcscmp(name, L"ListEx") == 0 ? new CListUIEx : nullptr;
    }
};

class ConversationPanelFixture : public chatui::ChatModuleTest {
protected:
    ConversationPanelFixture() : ChatModuleTest(L"host-sample.json") {}
    void SetUp() override {
        ChatModuleTest::SetUp();
        if (HasFatalFailure()) return;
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
        const std::vector<Text> ids = {L"n-3", L"n-5"};
        panel->ShowExactlyMessages(ids, 1);
        Settle();
        notices.Listen({148, 322});
        env.Log().Clear();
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
    using Text = Cmm::CStringT<wchar_t>;
    HostMessenger& M() { return env.App().Messenger(); }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            tktest::Pump();
            timers.Advance(30);
            host->Layout();
        }
    }
    CMessageThreadItem* Thread(const wchar_t* id) {
        return dynamic_cast<CMessageThreadItem*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, id)));
    }

    ListFactory factory;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the window's tree
    std::unique_ptr<CChatMsgController> controller;
    std::unique_ptr<tktest::DuiHost> host;
    chatui::NotificationLog notices;
};

}  // namespace chattest
