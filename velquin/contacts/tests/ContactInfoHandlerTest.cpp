// The contact information's handler: a telephone value dials after the
// shared card closes, a right click opens the one shared copy menu once the
// click is handled, and the copy follows the chat's copy permission.
#include <memory>

#include "StartedModule.h"
#include "ToolkitTestSupport.h"
#include "MenuPicture.h"
#include "utils/UIWindowUtils.h"
#include "contacts/ContactInfoEventHandler.h"
#include "host/HostMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "richedit/CKVHLayoutUI.h"
#include "strings/ResourceStrings.h"

namespace contactinfo_test {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const DuiLib::CDuiString& t) { return std::string(t.GetData(), t.GetData() + t.GetLength()); }
std::string N(const Text& t) { return std::string(t.c_str(), t.c_str() + t.GetLength()); }

// Notifications of the codes listened to, in order.
class Heard : public INotifcationHandler {
public:
    explicit Heard(std::initializer_list<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Heard() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { codes.push_back(code); }
    std::vector<NotifyCode> codes;
};

class ContactInfoHandler : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->SetBkColor(0xFFFFFFFF);
        row = new CKVHLayoutUI();
        row->SetFixedHeight(24);
        root->Add(row);
        host = std::make_unique<tktest::DuiHost>(root, 320, 120);
        handler = std::make_unique<ContactInfoEventHandler>();
        row->handler = handler.get();
        row->SetKeyText(L"Phone");
        row->SetKeyAttribute(L"width", L"60");
        row->SetValueText(L"+1 555 0100");
        host->Layout();
        CopyAllowed(true);
    }
    void TearDown() override {
        handler.reset();
        host.reset();
        StartedModule::TearDown();
    }
    void CopyAllowed(bool on) { env.App().Messenger().chat.features[4] = on ? 1 : 0; }
    CLinkRichEditUI* Value() { return row->GetValue(); }
    // A right click on the value: the row asks the handler.
    void RightClick() { handler->OnKVHMenuRequested(Value()); }
    // A right click whose menu is closed again once it shows; whether it did.
    bool RightClickAndClose() {
        RightClick();
        return RightClickAndCloseQueued();
    }
    // The same for a request already queued.
    bool RightClickAndCloseQueued() {
        bool shown = false;
        stepper.Later([&] {
            stepper.Later([&] {
                CSafeDrawMenu* menu = ContactInfoEventHandler::GetSharedMenu();
                shown = menu && menu->IsVisible();
                if (menu) menu->Close();
            });
        });
        vqtest::PumpFor(200);
        return shown;
    }

    CKVHLayoutUI* row = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<ContactInfoEventHandler> handler;
    tktest::OwnerWindow stepper;
};

TEST_F(ContactInfoHandler, OnlyTelephoneValuesAreDialled) {
    Heard heard({NotifyCode::SharedCardLeft, NotifyCode::SharedCardClosed});
    for (int kind : {0, 4, 6, 7})
        handler->OnKVHLinkActivated(Value(), kind);
    handler->OnKVHLinkActivated(nullptr, 2);
    EXPECT_TRUE(heard.codes.empty());
    for (int kind : {1, 2, 3, 5, 8}) {
        SCOPED_TRACE(kind);
        heard.codes.clear();
        handler->OnKVHLinkActivated(Value(), kind);
        EXPECT_EQ(heard.codes, (std::vector<NotifyCode>{NotifyCode::SharedCardLeft, NotifyCode::SharedCardClosed}));
    }
    heard.codes.clear();
    DialContactNumber(Text());
    EXPECT_TRUE(heard.codes.empty());
}

// The menu opens after the right click has been handled, with everything
// selected when nothing was; a second request while it shows does nothing.
TEST_F(ContactInfoHandler, ARightClickSelectsAllAndOpensTheCopyMenuLater) {
    Value()->SetSelNone();
    RightClick();
    EXPECT_EQ(N(Value()->GetSelText()), "+1 555 0100");
    EXPECT_EQ(ContactInfoEventHandler::GetSharedMenu(), nullptr);
    EXPECT_EQ(PendingMethodInvokeCount(), 1u);
    // The steps run inside the menu's own loop once it shows: a second
    // request then, and a look at the menu before it is closed.
    bool shown = false;
    std::vector<int> items;
    stepper.Later([&] {
        stepper.Later([&] {
            CSafeDrawMenu* menu = ContactInfoEventHandler::GetSharedMenu();
            shown = menu && menu->IsVisible();
            RightClick();
            stepper.Later([&, menu] {
                for (CDrawMenuItem* item : menu->Items()) items.push_back(item->id);
                EXPECT_TRUE(menu->IsVisible());
                menu->Close();
            });
        });
    });
    vqtest::PumpFor(300);
    EXPECT_TRUE(shown);
    EXPECT_EQ(items, std::vector<int>{CONTACT_COPY_MENU_ITEM});
    CSafeDrawMenu* menu = ContactInfoEventHandler::GetSharedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(N(menu->Items()[0]->text), N(LoadResString(2610)));
    tktest::ExpectMenuShowsEveryItem(*menu, host->GetHWND(), 6);
}

TEST_F(ContactInfoHandler, CopyFollowsThePermissionAndCopiesAShortenedValueWhole) {
    const Text whole = L"Head of product design, Northern region";
    row->SetValueText(whole.c_str());
    Value()->SetAttribute(L"autotooltip", L"true");
    row->SetValueFixedWidth(90);
    host->Layout();
    ASSERT_NE(Text(Value()->GetText().GetData()), whole);  // shown shortened
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        CopyAllowed(allowed);
        if (::OpenClipboard(nullptr)) CopyTextToClipboard(L"before");
        Value()->SetSelAll();
        ASSERT_TRUE(handler->BuildCopyMenu(Value()));
        handler->OnMenuCommand(CONTACT_COPY_MENU_ITEM);
        EXPECT_EQ(tktest::ClipboardText(), allowed ? std::wstring(whole.c_str()) : std::wstring(L"before"));
    }
    // A part selected copies that part.
    CopyAllowed(true);
    Value()->SetSel(0, 4);
    handler->OnMenuCommand(CONTACT_COPY_MENU_ITEM);
    EXPECT_EQ(tktest::ClipboardText(), L"Head");
}

// Destroying any handler destroys the shared menu; the next request builds
// a new one. A handler destroyed with a request queued drops it, and a value
// destroyed with one queued is never touched.
TEST_F(ContactInfoHandler, TheSharedMenuAndQueuedRequestsDieWithTheirOwners) {
    ContactInfoEventHandler* other = new ContactInfoEventHandler();
    ASSERT_TRUE(other->BuildCopyMenu(Value()));
    EXPECT_NE(ContactInfoEventHandler::GetSharedMenu(), nullptr);
    delete other;
    EXPECT_EQ(ContactInfoEventHandler::GetSharedMenu(), nullptr);
    RightClick();
    handler.reset();
    vqtest::Pump();
    EXPECT_EQ(ContactInfoEventHandler::GetSharedMenu(), nullptr);
    EXPECT_EQ(PendingMethodInvokeCount(), 0u);
    handler = std::make_unique<ContactInfoEventHandler>();
    row->handler = handler.get();
    EXPECT_TRUE(RightClickAndClose());
    ASSERT_NE(ContactInfoEventHandler::GetSharedMenu(), nullptr);
    RightClick();
    static_cast<DuiLib::CContainerUI*>(row->GetParent())->Remove(row);
    EXPECT_FALSE(RightClickAndCloseQueued());
    handler->OnMenuCommand(CONTACT_COPY_MENU_ITEM);  // its value is gone: nothing
}

}  // namespace contactinfo_test
