// The contact profile card on the main window: hover and click timing on
// hand-fired timers, the owner's mask, its content and its actions.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MainWindowFixture.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "invoke/CMethodInvokeManager.h"
#include "richedit/CKVHLayoutUI.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kLee[] = L"lee.guest@chat.kovrano.test";

std::string N(const DuiLib::CDuiString& text) {
    const wchar_t* s = text.GetData();
    return std::string(s, s + wcslen(s));
}

// The main window on its first page, the card's timers fired by hand.
class ProfileCard : public pagetest::SampleMainWindowTest {
protected:
    ProfileCard() { chatTab = false; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ::MoveWindow(Main(), 100, 80, 900, 640, TRUE);
    }
    DuiLib::CControlUI* Mask() {
        CMainFrameWindow* window = GetMainFrameWindow();
        return window ? window->GetPaintManager()->FindControl(L"profile_card_mask_view") : nullptr;
    }
    bool Masked() { return Mask() && Mask()->IsVisible(); }
    CChatProfileCardWnd* Hover() { return container.GetHoverProfileCard(); }
    CChatProfileCardWnd* Shared() { return container.GetProfileCard(Text(), true); }
    static bool Shown(CChatProfileCardWnd* card) {
        return card && card->GetHWND() && ::IsWindow(card->GetHWND()) && ::IsWindowVisible(card->GetHWND());
    }
    // Fires the card's show timer, checking it waits 500 ms.
    void FireShow(CChatProfileCardWnd* card) {
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(timers.IsRunning(card->ShowTimer()));
        EXPECT_EQ(timers.ElapseOf(card->ShowTimer()), 500u);
        timers.Fire(card->ShowTimer());
    }
    void ShowHover(const wchar_t* id) {
        container.ShowHoverProfileCard(id, Main(), RECT{200, 200, 236, 236}, 0, 0);
        FireShow(Hover());
    }
    void ShowClick(const wchar_t* id) {
        container.ShowProfileCard(Text(), Main(), id, RECT{200, 200, 236, 236}, true);
        FireShow(Shared());
    }
    template <class T>
    T* Control(CChatProfileCardWnd* card, const wchar_t* name) {
        return dynamic_cast<T*>(card->GetPaintManager()->FindControl(name));
    }
    void ClickButton(CChatProfileCardWnd* card, const wchar_t* name) {
        DuiLib::CControlUI* button = Control<DuiLib::CControlUI>(card, name);
        ASSERT_NE(button, nullptr);
        card->GetPaintManager()->SendNotify(button, DUI_MSGTYPE_CLICK);
    }

    Cmm::ScopedClock scopedClock{&clock};
    CHVWndContainer& container = CHVWndContainer::GetInstance();
};

TEST_F(ProfileCard, AHoverCardComesAfter500MsBesideItsAnchorWithoutFocusAndGoes500MsAfterThePointer) {
    container.ShowHoverProfileCard(kBen, Main(), RECT{200, 200, 236, 236}, 0, 0);
    EXPECT_FALSE(Shown(Hover()));
    FireShow(Hover());
    ASSERT_TRUE(Shown(Hover()));
    EXPECT_NE(::GetActiveWindow(), Hover()->GetHWND());
    EXPECT_NE(::GetWindowLongPtrW(Hover()->GetHWND(), GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
    EXPECT_EQ(::GetWindow(Hover()->GetHWND(), GW_OWNER), Main());
    RECT card = {};
    ::GetWindowRect(Hover()->GetHWND(), &card);
    EXPECT_GE(card.left, 236);  // beside the anchor, to its right
    EXPECT_FALSE(Masked());

    // The pointer goes over the card and leaves it: the hide waits 500 ms,
    // and coming back in stops it.
    ::SendMessageW(Hover()->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Hover()->IsPointerInside());
    ::SendMessageW(Hover()->GetHWND(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Hover()->IsPointerInside());
    ASSERT_TRUE(timers.IsRunning(Hover()->HideTimer()));
    EXPECT_EQ(timers.ElapseOf(Hover()->HideTimer()), 500u);
    ::SendMessageW(Hover()->GetHWND(), CChatProfileCardWnd::kPointerEnteredMessage, 0, 0);
    EXPECT_EQ(Hover()->HideTimer(), 0u);
    container.DelayHideHoverProfileCard();
    timers.Fire(Hover()->HideTimer());
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Hover()));
}

TEST_F(ProfileCard, AClickCardIsCentredOnItsOwnerWhichIsMaskedUntilEscapeClosesIt) {
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    EXPECT_TRUE(Masked());
    RECT card = {}, owner = {};
    ::GetWindowRect(Shared()->GetHWND(), &card);
    ::GetWindowRect(Main(), &owner);
    EXPECT_NEAR((card.left + card.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((card.top + card.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    EXPECT_TRUE(Control<DuiLib::CControlUI>(Shared(), L"btn_close")->IsVisible());

    // Neither the pointer leaving nor deactivation end a click card.
    container.GetProfileCard(Text(), true)->DelayHide();
    EXPECT_EQ(Shared()->HideTimer(), 0u);
    ::SendMessageW(Shared()->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    drivenwnd::Pump();
    EXPECT_TRUE(Shown(Shared()));

    drivenwnd::Key(Shared()->GetHWND(), VK_ESCAPE);
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Shared()));
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Shared()->clickMode, 0);
}

TEST_F(ProfileCard, AClickCardShownAgainKeepsClickModeAndTheOwnerMaskedUntilItCloses) {
    ShowClick(kBen);
    const HWND first = Shared()->GetHWND();
    ShowClick(kLee);
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(first));
    ASSERT_TRUE(Shown(Shared()));
    EXPECT_EQ(Shared()->clickMode, 1);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(Shared()->IsOwnerMasked());
    ClickButton(Shared(), L"btn_close");
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Shared()));
    EXPECT_FALSE(Masked());
    EXPECT_FALSE(Shared()->IsOwnerMasked());
}

TEST_F(ProfileCard, APersonGoneBeforeTheTimerGivesNoCardAndNoMask) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click);
        if (click) ShowClick(L"nobody@chat.kovrano.test");
        else ShowHover(L"nobody@chat.kovrano.test");
        drivenwnd::Pump();
        EXPECT_FALSE(Shown(click ? Shared() : Hover()));
        EXPECT_FALSE(Masked());
    }
    EXPECT_EQ(Shared()->clickMode, 0);
}

TEST_F(ProfileCard, AnOwnerClosedUnderItsClickCardTakesTheCardWithIt) {
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    container.ShowProfileCard(L"docked-session", owner, kBen, RECT{}, false);
    CChatProfileCardWnd* card = container.GetProfileCard(L"docked-session", false);
    FireShow(card);
    ASSERT_TRUE(Shown(card));
    EXPECT_EQ(::GetWindow(card->GetHWND(), GW_OWNER), owner);
    ::DestroyWindow(owner);
    drivenwnd::Pump();
    EXPECT_FALSE(card->GetHWND() && ::IsWindow(card->GetHWND()));
    EXPECT_EQ(card->clickMode, 0);
    EXPECT_FALSE(Masked());
}

TEST_F(ProfileCard, TheCardShowsThePersonAndTheButtonsTheirStateAllows) {
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == kLee) contact.inContacts = 0;
    struct Case {
        const wchar_t* id;
        const char* name;
        bool addContact;
        bool favourite;
    };
    const Case cases[] = {
        {kBen, "Ben Ortiz", false, true},
        {kLee, "Lee Guest", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowHover(c.id);
        ASSERT_TRUE(Shown(Hover()));
        EXPECT_EQ(N(Control<DuiLib::CControlUI>(Hover(), L"edit_name")->GetText()), c.name);
        EXPECT_EQ(Control<DuiLib::CControlUI>(Hover(), L"btn_add_contact")->IsVisible(), c.addContact);
        EXPECT_EQ(Control<DuiLib::CControlUI>(Hover(), L"chk_favorites")->IsVisible(), c.favourite);
        EXPECT_TRUE(Control<DuiLib::CControlUI>(Hover(), L"btn_chat")->IsVisible());
        EXPECT_TRUE(Control<DuiLib::CControlUI>(Hover(), L"btn_meet")->IsVisible());
        EXPECT_FALSE(Control<DuiLib::CControlUI>(Hover(), L"btn_close")->IsVisible());
        bool mailRow = false;
        for (CKVHLayoutUI* row : Hover()->VisibleRows())
            mailRow = mailRow || (row->actionKind == CChatProfileCardWnd::kRowEmail &&
                                  N(row->GetValueText()).find("@kovrano.test") != std::string::npos);
        EXPECT_TRUE(mailRow);
        SIZE size = Hover()->ComputeContentSize();
        EXPECT_GT(size.cy, 96);
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
}

TEST_F(ProfileCard, ChatOpensTheConversationAndClosesTheSharedCard) {
    ShowClick(kBen);
    ClickButton(Shared(), L"btn_chat");
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Shared()));
    EXPECT_FALSE(Masked());
    EXPECT_TRUE(GetChatUIManagerImpl()->IsSessionOpen(kBen));
}

TEST_F(ProfileCard, MeetAndCallRunAsDeferredCallsAfterTheClick) {
    for (const wchar_t* button : {L"btn_meet", L"btn_call"}) {
        SCOPED_TRACE(N(button));
        ShowClick(kBen);
        const size_t before = PendingMethodInvokeCount();
        Control<DuiLib::CControlUI>(Shared(), button)->SetVisible(true);
        ClickButton(Shared(), button);
        EXPECT_EQ(PendingMethodInvokeCount(), before + 1);
        drivenwnd::Pump();
        EXPECT_EQ(PendingMethodInvokeCount(), 0u);
        EXPECT_FALSE(Shown(Shared()));
        EXPECT_FALSE(Masked());
    }
}

TEST_F(ProfileCard, TheStarFollowsTheFavouriteAndAddContactSendsTheRequestAndCloses) {
    ShowHover(kBen);
    CChatSessionService* service = GetChatSessionService();
    ASSERT_NE(service, nullptr);
    const bool starred = service->IsSessionOptionEnabled(kBen);
    auto* star = Control<DuiLib::COptionUI>(Hover(), L"chk_favorites");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->IsSelected(), starred);
    star->Selected(!starred);
    EXPECT_EQ(service->IsSessionOptionEnabled(kBen), !starred);
    star->Selected(starred);
    EXPECT_EQ(service->IsSessionOptionEnabled(kBen), starred);
    container.CloseHoverProfileCard();
    drivenwnd::Pump();

    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == kLee) contact.inContacts = 0;
    ShowHover(kLee);
    env.Log().Clear();
    clock.Advance(600);  // past the double-click guard
    ClickButton(Hover(), L"btn_add_contact");
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Hover()));
    EXPECT_EQ(env.Log().Count("Messenger.InviteContact"), 1);
}

}  // namespace
