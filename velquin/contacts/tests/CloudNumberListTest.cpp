// The detail pane's numbers list in a real window, driven with key
// messages: the focused number goes to the SIP-call plug-in.
#include "ContactsModelFixture.h"

#include <memory>

#include "RecordingManagers.h"
#include "contacts/CCloudContactNumberList.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/CPTUIManager.h"

namespace {

using namespace contactstest;

class DialingSip : public RecordingSip {
public:
    using RecordingSip::RecordingSip;
    int CallNumber(const wchar_t* number) override {
        dialled.push_back(number);
        return 1;
    }
    std::vector<std::wstring> dialled;
};

class CardNotices : public INotifcationHandler {
public:
    CardNotices() {
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::SharedCardLeft, this);
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::SharedCardClosed, this);
    }
    ~CardNotices() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { codes.push_back(code); }
    std::vector<NotifyCode> codes;
};

class CloudNumbers : public ContactsModelFixture {
protected:
    void SetUp() override {
        ContactsModelFixture::SetUp();
        list = new CCloudContactNumberList();
        for (const wchar_t* number : {L"+1 555 0100", L"+1 555 0101", L"+1 555 0102"}) {
            auto* row = new CCloudNumberItem(number);
            row->SetFixedHeight(20);
            list->Add(row);
        }
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(list);
        window = std::make_unique<tktest::DuiHost>(root, 200, 100);
    }
    void TearDown() override {
        window.reset();
        registry->ReplacePluginManager(previous);
        ContactsModelFixture::TearDown();
    }

    DialingSip sip{&log};
    ptui_plugin_manager* previous = nullptr;
    CCloudContactNumberList* list = nullptr;  // owned by the window's tree
    std::unique_ptr<tktest::DuiHost> window;
    CardNotices notices;
};

TEST_F(CloudNumbers, SpaceDialsLikeEnterAndOtherKeysDoNothing) {
    previous = registry->ReplacePluginManager(&sip);
    list->SetFocus();
    EXPECT_EQ(list->GetCurSel(), 0);
    window->Key(VK_DOWN);
    window->Key(VK_SPACE);
    window->Key(VK_RETURN);
    window->Key('A');
    window->Key(VK_ESCAPE);
    EXPECT_EQ(sip.dialled, (std::vector<std::wstring>{L"+1 555 0101", L"+1 555 0101"}));
    // Each dial tells the shared card first; the card is not closed.
    EXPECT_EQ(notices.codes, (std::vector<NotifyCode>{NotifyCode::SharedCardLeft, NotifyCode::SharedCardLeft}));
    // Losing the focus shows no selection.
    window->pm.SetFocus(nullptr);
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(CloudNumbers, WithoutThePluginNothingIsDialled) {
    previous = registry->ReplacePluginManager(nullptr);
    list->SetFocus();
    window->Key(VK_RETURN);
    EXPECT_TRUE(sip.dialled.empty());
    EXPECT_EQ(notices.codes, (std::vector<NotifyCode>{NotifyCode::SharedCardLeft}));
}

}  // namespace
