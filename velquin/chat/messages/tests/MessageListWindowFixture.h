// Message rows in a real list window (500 x 400, vertical scroll bar), with
// the module started on the host stand-in and the user signed in.
#pragma once

#include <memory>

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

    CListUIEx* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace chattest
