#pragma once
// The started module with its main window open on the home page and the
// search detail view's controller and panel found: what the search view's
// window tests share.
#include "contacts/tests/ContactsPageFixture.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailPanel.h"

namespace searchtest {

class SearchDetailViewTest : public contactstest::ContactsPageTest {
protected:
    SearchDetailViewTest() { openContacts = false; }

    void SetUp() override {
        ContactsPageTest::SetUp();
        if (HasFatalFailure()) return;
        LayOut();
        ASSERT_NE(Controller(), nullptr);
        ASSERT_NE(Panel(), nullptr);
    }
    CSearchDetailController* Controller() {
        return dynamic_cast<CSearchDetailController*>(
            GetMainFrameController()->FindChild(CSearchDetailController::kControllerId));
    }
    CSearchDetailPanel* Panel() {
        CSearchDetailController* controller = Controller();
        return controller ? controller->GetPanel() : nullptr;
    }
};

}  // namespace searchtest
