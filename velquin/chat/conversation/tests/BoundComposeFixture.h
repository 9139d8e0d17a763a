#pragma once
// A conversation window whose compose box is bound to an input handler.
// The panel binds one itself once its controls are hooked; until then the
// test binds its own and lets it go at the end.
#include <memory>

#include "ConversationWindowFixture.h"
#include "chat/services/CSessionEditInputHandler.h"

namespace convtest {

class BoundComposeTest : public ConversationWindowTest {
protected:
    void SetUp() override {
        ConversationWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        BindOwnHandler();
    }
    // Binds the open panel's compose box unless the panel did.
    void BindOwnHandler() {
        ASSERT_NE(panel, nullptr);
        if (!panel->composeBox)
            panel->composeBox = static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"chat_msg_panel_input"));
        ASSERT_NE(panel->composeBox, nullptr);
        if (!panel->wholeInput) panel->wholeInput = panel->FindSubControl(L"chat_msg_panel_whole_input");
        if (!panel->inputHandler) {
            ownHandler = std::make_unique<CSessionEditInputHandler>(&panel->GetInputBoxHelper(), panel->composeBox,
                                                                    nullptr);
            panel->inputHandler = ownHandler.get();
            ownHandler->AttachEdit(panel->composeBox);
        }
    }
    void TearDown() override {
        if (ownHandler && panel) panel->inputHandler = nullptr;
        if (ownHandler) ownHandler->DetachEdit();
        ownHandler.reset();
        ConversationWindowTest::TearDown();
    }
    Text BoxText() { return Text(panel->composeBox->GetText().GetData()); }

    std::unique_ptr<CSessionEditInputHandler> ownHandler;
};

}  // namespace convtest
