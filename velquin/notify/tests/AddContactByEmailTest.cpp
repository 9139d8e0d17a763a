// The add-contact-by-e-mail window, opened through the window container in
// the signed-in module against the host stand-in and driven with typed text,
// real clicks and keys: every page, the host's answers (also for an older
// text), refusals, the 15-minute wait across openings on the manual clock,
// and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ContactsPageFixture.h"
#include "LayoutFaults.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "contacts/ContactsCommands.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notify/CAddContactByEmailWnd.h"
#include "sinks/MessengerHostRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;
using AddPage = CAddContactByEmailWnd::Page;

const wchar_t kFrida[] = L"frida.berg@chat.kovrano.test";
const wchar_t kFridaMail[] = L"frida.berg@kovrano.test";
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kBenMail[] = L"ben.ortiz@kovrano.test";

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(Text(text.GetData())); }
std::string S(int id) { return N(LoadResString(id)); }

// What the window tells the rest of the module: the addresses of sent
// requests (116), refused requests (228) and presence interest (258).
class Heard : public INotifcationHandler {
public:
    Heard() {
        for (NotifyCode code : {NotifyCode::ContactRequestSent, NotifyCode::ContactRequestResult,
                                NotifyCode::SubscribePresence})
            CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Heard() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        if (code == NotifyCode::ContactRequestSent) {
            const auto* address = ReadRecord<NotifyCode::ContactRequestSent>(data, value);
            lines.push_back("116 " + (address ? N(*address) : std::string("-")));
        } else if (code == NotifyCode::ContactRequestResult) {
            const auto* id = ReadRecord<NotifyCode::ContactRequestResult>(data, value);
            lines.push_back("228 " + std::to_string(data) + " " + (id ? N(*id) : std::string("-")));
        } else if (code == NotifyCode::SubscribePresence) {
            const auto* ids = ReadRecord<NotifyCode::SubscribePresence>(data, value);
            lines.push_back("258 " + (ids && !ids->empty() ? N(ids->front()) : std::string("-")) + " " +
                            std::to_string(value));
        }
    }
    std::vector<std::string> lines;
};

class AddContactByEmail : public contactstest::ContactsPageTest {
protected:
    AddContactByEmail() { openContacts = false; }
    void SetUp() override {
        CAddContactByEmailWnd::SetWaitStart(0);
        SetClockSeconds(0);
        contactstest::ContactsPageTest::SetUp();
        if (HasFatalFailure()) return;
        env.Log().Clear();
    }
    void TearDown() override {
        CAddContactByEmailWnd::SetWaitStart(0);
        contactstest::ContactsPageTest::TearDown();
    }

    HostMessenger& M() { return env.App().Messenger(); }
    // The local clock `seconds` after a fixed morning.
    void SetClockSeconds(int seconds) {
        SYSTEMTIME t = {2026, 3, 2, 9, 8, 0, 0, 0};
        Cmm::CTime base(t);
        const int64_t at = base.GetTime() + seconds;
        const Cmm::CTime moved(at);
        clock.SetLocalTime(moved.GetSystemTime());
    }

    // Opens the window the way the contacts page's add command does.
    CAddContactByEmailWnd* Open() {
        ShowContactsPage();
        int one = 1;
        if (Page()) Page()->OnViewEvent(kViewEventCommand, CONTACTS_PAGE_COMMAND_ADD, reinterpret_cast<INT_PTR>(&one), nullptr);
        Pump();
        window = WindowObject<CAddContactByEmailWnd>(L"QPPTAddContactByEmailWndCls");
        if (window) Relayout();
        return window;
    }
    void Relayout() {
        Pump();
        if (window->IsWindow()) drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    bool Shown(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control && control->IsVisible();
    }
    bool Enabled(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control && control->IsVisible() && control->IsEnabled();
    }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control ? N(control->GetText()) : std::string("<none>");
    }
    std::string Error() { return Shown(L"lb_errormsg") ? TextOf(L"lb_errormsg") : std::string(); }

    // Types into the address box: it takes the focus with a click first.
    void TypeAddress(const wchar_t* text) {
        ClickNamed(L"edit_searchbox");
        Type(window->GetHWND(), text);
        Relayout();
    }
    void ClearAddress() {
        auto* edit = C<DuiLib::CRichEditUI>(L"edit_searchbox");
        ASSERT_NE(edit, nullptr);
        edit->SetText(L"");
        Relayout();
    }
    void ClickNamed(const wchar_t* name) {
        Relayout();
        Click(window->GetHWND(), C(name));
        Pump();
    }
    void PressKey(UINT key) {
        Key(window->GetHWND(), key);
        Pump();
    }
    bool Closed() {
        Pump();
        return !window->IsWindow();
    }
    void Shot(const char* name) {
        Relayout();
        std::vector<std::string> faults;
        if (auto* root = C<DuiLib::CContainerUI>(L"root")) meetingtest::CollectLayoutFaults(root, faults);
        EXPECT_TRUE(faults.empty()) << name << ": " << (faults.empty() ? "" : faults.front());
        meetingtest::SaveWindowShot(window->GetHWND(), window->GetPaintManager(), name);
    }

    // The host's answers, through its messenger sink as a real host raises them.
    void AnswerDirectory(const wchar_t* key) {
        ASSERT_TRUE(M().Data().directory.size() > 0);
        M().SearchDirectory(key);
        ASSERT_TRUE(env.App().RaiseMessengerEvent("DirectorySearch", [key](ns_qumo_messager::IQumoMessengerUI& sink) {
            sink.OnSessionNoticeD(key, 0);
        }));
        Relayout();
    }
    void AnswerRequest(int code) {
        ASSERT_TRUE(env.App().RaiseMessengerEvent("RequestResult", [code](ns_qumo_messager::IQumoMessengerUI& sink) {
            sink.OnCallStateRecord(nullptr, code);
        }));
        Relayout();
    }
    void AnswerInvitation(const wchar_t* address, const wchar_t* code) {
        ASSERT_TRUE(env.App().RaiseMessengerEvent("Invitation", [&](ns_qumo_messager::IQumoMessengerUI& sink) {
            sink.OnSessionNoticeG(address, code);
        }));
        Relayout();
    }
    void AnswerRecord(const wchar_t* address, const wchar_t* userId, int exists) {
        ns_qumo_messager::qCallRecord record;
        record.first = address;
        record.second = userId;
        record.flag = exists;
        // The sink passes on only the records of users made for the
        // invitation; one for an existing user is handed on directly.
        if (exists) {
            SendRecordAt<NotifyCode::ContactRequestRecord>(&record);
        } else {
            ASSERT_TRUE(env.App().RaiseMessengerEvent("Record", [&](ns_qumo_messager::IQumoMessengerUI& sink) {
                sink.OnCallRecord(&record);
            }));
        }
        Relayout();
    }

    Cmm::ScopedClock scopedClock{&clock};
    CAddContactByEmailWnd* window = nullptr;
    Heard heard;
};

TEST_F(AddContactByEmail, OpensFromTheContactsPageOnItsEntrancePage) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(window->GetParent(), Main());
    wchar_t caption[128] = {};
    ::GetWindowTextW(window->GetHWND(), caption, 128);
    EXPECT_EQ(N(Text(caption)), S(2755));
    const DWORD style = window->GetStyle();
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_EQ(TextOf(L"lb_title"), S(2755));
    EXPECT_EQ(TextOf(L"btn_addcontact"), S(33122));
    EXPECT_EQ(TextOf(L"btn_cancel"), S(6017));
    EXPECT_TRUE(Shown(L"btn_addcontact"));
    EXPECT_FALSE(Enabled(L"btn_addcontact"));
    EXPECT_FALSE(Shown(L"btn_copyinvitation"));
    EXPECT_FALSE(Shown(L"lb_errormsg"));
    auto* edit = C<DuiLib::CRichEditUI>(L"edit_searchbox");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(N(Text(edit->GetPromptText())), S(33125));
    EXPECT_EQ(N(Text(edit->GetFloatLabel())), S(2587));
    EXPECT_TRUE(edit->IsFocused());
    Shot("add-contact-entrance");

    // The same object serves the next opening, with a new window.
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Closed());
    CAddContactByEmailWnd* first = window;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(window, first);
    EXPECT_TRUE(window->IsWindowVisible());
}

TEST_F(AddContactByEmail, TypingDecidesWhetherAnAddressMayBeAdded) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const wchar_t* text;
        bool enabled;
        std::string error;
    };
    const Case cases[] = {
        {L"abcd", false, ""},
        {L"ben@@kovrano.test", false, ""},
        {L"ben@kovrano.", false, ""},
        {L"ben@kovrano.test", true, ""},
        {L"ADA.LIND@kovrano.test", false, S(33167)},  // my own address, any case
    };
    for (const Case& c : cases) {
        ClearAddress();
        TypeAddress(c.text);
        EXPECT_EQ(window->TypedText(), Text(c.text));
        EXPECT_EQ(Enabled(L"btn_addcontact"), c.enabled) << N(Text(c.text));
        EXPECT_EQ(Error(), c.error) << N(Text(c.text));
    }
    Shot("add-contact-own-address");
    // Editing my own address into an invalid one takes the message away.
    PressKey(VK_BACK);
    for (int i = 0; i < 5; ++i) PressKey(VK_BACK);
    Relayout();
    EXPECT_EQ(Error(), "");
    EXPECT_FALSE(Enabled(L"btn_addcontact"));
    // An emptied box is the entrance page as it opened.
    ClearAddress();
    EXPECT_FALSE(Enabled(L"btn_addcontact"));
    EXPECT_EQ(Error(), "");
}

TEST_F(AddContactByEmail, ADirectoryMatchIsSentARequestAndTheInvitedUserReleasedOnClose) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(kFridaMail);
    ClickNamed(L"btn_addcontact");
    EXPECT_EQ(window->CurrentPage(), AddPage::Waiting);
    EXPECT_TRUE(Shown(L"gif_waitingaction"));
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 1);
    ASSERT_NE(GetChatDataManager(), nullptr);
    EXPECT_TRUE(GetChatDataManager()->IsSearchResultFlagSet());
    Shot("add-contact-waiting");

    // An answer for an older text changes nothing.
    AnswerDirectory(L"quinn.rask@kovrano.test");
    EXPECT_EQ(window->CurrentPage(), AddPage::Waiting);
    EXPECT_EQ(env.Log().Count("Messenger.InviteContact"), 0);

    AnswerDirectory(kFridaMail);
    EXPECT_EQ(env.Log().Count("Messenger.InviteContact"), 1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"116 frida.berg@kovrano.test"}));

    // The back end made the user for the invitation: the sent page shows
    // the typed address, and closing releases the user.
    AnswerRecord(L"", kFrida, 0);
    EXPECT_EQ(window->CurrentPage(), AddPage::InvitationSent);
    EXPECT_EQ(TextOf(L"lb_emailhint"), N(Text(kFridaMail)));
    EXPECT_EQ(TextOf(L"lb_emailsentconfirmhint"), S(33126));
    EXPECT_EQ(window->InvitedId(), Text(kFrida));
    Shot("add-contact-invitation-sent");
    env.Log().Clear();
    ClickNamed(L"btn_confirm");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(env.Log().Count("Messenger.FetchBuddyData"), 1);
    EXPECT_TRUE(window->InvitedId().IsEmpty());
}

TEST_F(AddContactByEmail, AKnownContactShowsOnTheContactPageAndStartsAChat) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(kBenMail);
    PressKey(VK_RETURN);  // Enter adds as the button does
    EXPECT_EQ(window->CurrentPage(), AddPage::Waiting);
    // The directory does not know the address: the buddies do.
    AnswerDirectory(kBenMail);
    EXPECT_EQ(window->CurrentPage(), AddPage::Contact);
    EXPECT_EQ(window->ShownContactId(), Text(kBen));
    EXPECT_EQ(TextOf(L"lb_contactname"), "Ben Ortiz");
    EXPECT_EQ(TextOf(L"lb_contactstatus"), S(2792));
    EXPECT_TRUE(Shown(L"btn_startchat"));
    EXPECT_EQ(TextOf(L"btn_startchat"), S(6542));
    EXPECT_FALSE(Shown(L"btn_addcontact"));
    EXPECT_FALSE(Shown(L"add_contact_entrance_layout"));
    auto* avatar = C<CNewAvatarUI>(L"lb_buddyavatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(N(avatar->GetDisplayName()), "Ben Ortiz");
    EXPECT_FALSE(avatar->GetPresenceImage().IsEmpty());
    EXPECT_NE(std::find(heard.lines.begin(), heard.lines.end(), "258 ben.ortiz@chat.kovrano.test 1"),
              heard.lines.end());
    Shot("add-contact-contact-page");

    // The contact page takes part in the visible-contacts collection.
    std::vector<Text> visible;
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(visible);
    EXPECT_EQ(visible, std::vector<Text>{Text(kBen)});

    // The badge: -1 takes it away, an unknown state keeps it.
    window->SetBadge(4);
    const Text active = avatar->GetPresenceImage();
    window->SetBadge(7);
    EXPECT_EQ(avatar->GetPresenceImage(), active);
    window->SetBadge(-1);
    EXPECT_TRUE(avatar->GetPresenceImage().IsEmpty());

    ClickNamed(L"btn_startchat");
    EXPECT_TRUE(Closed());
    ASSERT_NE(GetChatUIManager(), nullptr);
    EXPECT_EQ(GetChatUIManager()->GetCurrentSessionId(), Text(kBen));
}

TEST_F(AddContactByEmail, AnUnknownAddressIsInvitedAndEnterCloses) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(L"zed@elsewhere.test");
    ClickNamed(L"btn_addcontact");
    AnswerDirectory(L"zed@elsewhere.test");
    EXPECT_EQ(env.Log().Count("Messenger.InviteByEmail"), 1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"116 zed@elsewhere.test"}));
    // The invitation's result: a failure shows request error 2 ...
    AnswerInvitation(L"zed@elsewhere.test", L"5");
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_EQ(Error(), S(2778));
    // ... success the sent page.
    AnswerInvitation(L"zed@elsewhere.test", L"0");
    EXPECT_EQ(window->CurrentPage(), AddPage::InvitationSent);
    EXPECT_EQ(TextOf(L"lb_emailhint"), "zed@elsewhere.test");
    PressKey(VK_RETURN);
    EXPECT_TRUE(Closed());
}

TEST_F(AddContactByEmail, RefusalsShowTheirErrorsOnTheEntrancePage) {
    ASSERT_NE(Open(), nullptr);
    // A refused add request: error 1 and 228 (2, the id).
    M().chat.inviteAnswer = 0;
    TypeAddress(kFridaMail);
    ClickNamed(L"btn_addcontact");
    AnswerDirectory(kFridaMail);
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_EQ(Error(), S(2767));
    EXPECT_TRUE(Enabled(L"btn_addcontact"));
    EXPECT_NE(std::find(heard.lines.begin(), heard.lines.end(), "228 2 frida.berg@chat.kovrano.test"),
              heard.lines.end());
    Shot("add-contact-refused");

    // A refused invitation: error 1.
    M().inviteByEmailAnswer = 0;
    ClearAddress();
    TypeAddress(L"zed@elsewhere.test");
    ClickNamed(L"btn_addcontact");
    AnswerDirectory(L"zed@elsewhere.test");
    EXPECT_EQ(Error(), S(2767));

    // A directory entry that may not be added: error 3.
    HostSampleData::DirectoryContact blocked;
    blocked.id = L"vera.blocked@chat.kovrano.test";
    blocked.firstName = L"Vera";
    blocked.email = L"vera@kovrano.test";
    blocked.directoryBlocked = 1;
    M().Data().directory.push_back(blocked);
    ClearAddress();
    TypeAddress(L"vera@kovrano.test");
    ClickNamed(L"btn_addcontact");
    AnswerDirectory(L"vera@kovrano.test");
    EXPECT_EQ(Error(), S(33611));

    // Offline: error 2 before any search.
    M().SetConnectionState(0);
    env.Log().Clear();
    ClickNamed(L"btn_addcontact");
    EXPECT_EQ(Error(), S(2778));
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 0);
    M().SetConnectionState(2);
}

TEST_F(AddContactByEmail, RestrictedAnswersAndResend) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(L"zed@elsewhere.test");
    struct Case {
        int code;
        AddPage page;
        std::string error;
    };
    const Case cases[] = {
        {424, AddPage::Entrance, S(33164)},
        {426, AddPage::Entrance, S(33611)},
        {425, AddPage::Restricted, ""},
    };
    for (const Case& c : cases) {
        AnswerRequest(c.code);
        EXPECT_EQ(window->CurrentPage(), c.page) << c.code;
        EXPECT_EQ(Error(), c.error) << c.code;
    }
    EXPECT_EQ(TextOf(L"lb_restricted_email"), "zed@elsewhere.test");
    EXPECT_EQ(TextOf(L"lb_restricted_by_domain"), S(33165));
    Shot("add-contact-restricted");
    ClickNamed(L"btn_back");
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_TRUE(window->TypedText().IsEmpty());
    EXPECT_FALSE(Shown(L"btn_copyinvitation"));

    // 427: the invitation is sent again for the typed address.
    TypeAddress(L"zed@elsewhere.test");
    AnswerRequest(427);
    EXPECT_EQ(env.Log().Count("Messenger.ResendContactInvitation"), 1);
    EXPECT_EQ(window->CurrentPage(), AddPage::InvitationSent);
    // Any other code does nothing more.
    AnswerRequest(1);
    EXPECT_EQ(window->CurrentPage(), AddPage::InvitationSent);
}

TEST_F(AddContactByEmail, TheResendWaitHoldsAcrossOpeningsOnTheManualClock) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(L"zed@elsewhere.test");
    AnswerRequest(428);
    Text fifteen;
    fifteen.Format(LoadResString(33132).GetString(), 15);
    EXPECT_EQ(Error(), N(fifteen));
    EXPECT_FALSE(Enabled(L"btn_addcontact"));
    EXPECT_FALSE(C(L"edit_searchbox")->IsEnabled());
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitEndTimer), 900000u);
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitTickTimer), 60000u);
    Shot("add-contact-wait");

    // Reopened 100 seconds later: 14 minutes, and the rest of the wait.
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(Closed());
    SetClockSeconds(100);
    ASSERT_NE(Open(), nullptr);
    Text fourteen;
    fourteen.Format(LoadResString(33132).GetString(), 14);
    EXPECT_EQ(Error(), N(fourteen));
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitEndTimer), 800000u);
    EXPECT_FALSE(C(L"edit_searchbox")->IsEnabled());

    // The minute tick counts down; the last minute has its own text.
    SetClockSeconds(850);
    timers.Advance(60000, 60000);
    Relayout();
    EXPECT_EQ(Error(), S(33133));
    // The wait's end gives the input back.
    SetClockSeconds(900);
    timers.Advance(800000, 100000);
    Relayout();
    EXPECT_EQ(Error(), "");
    EXPECT_TRUE(C(L"edit_searchbox")->IsEnabled());
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitEndTimer), 0u);
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitTickTimer), 0u);

    // A wait that started 1000 seconds ago is over: 428 starts a new one.
    CAddContactByEmailWnd::SetWaitStart(CAddContactByEmailWnd::WaitStart() - 1000);
    AnswerRequest(428);
    EXPECT_EQ(Error(), N(fifteen));
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kWaitEndTimer), 900000u);
    // Any other answer forgets the wait.
    AnswerRequest(1);
    EXPECT_EQ(CAddContactByEmailWnd::WaitStart(), 0);
}

TEST_F(AddContactByEmail, BadInputHasADefinedResult) {
    ASSERT_NE(Open(), nullptr);
    // Add with an empty box does nothing.
    ClickNamed(L"btn_addcontact");
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 0);

    // A 10,000-character text without an at-sign is no address.
    const std::wstring longText(10000, L'a');
    auto* edit = C<DuiLib::CRichEditUI>(L"edit_searchbox");
    ASSERT_NE(edit, nullptr);
    edit->SetText(longText.c_str());
    Relayout();
    PressKey(VK_RETURN);
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_FALSE(Enabled(L"btn_addcontact"));
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 0);

    // The host names an address after sign-in: back on the entrance page
    // with it in the box, however long.
    const Text named(longText.c_str());
    SendRecord<NotifyCode::ChatRequestAfterSignIn>(named);
    Relayout();
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);
    EXPECT_EQ(window->TypedText().GetLength(), 10000);

    // Answers with no record, or for an empty text, change nothing.
    AnswerDirectory(L"");
    SendRecordAt<NotifyCode::ContactRequestRecord>(nullptr);
    SendRecordsAt<NotifyCode::EmailInvitationResult>(nullptr, nullptr);
    EXPECT_EQ(window->CurrentPage(), AddPage::Entrance);

    // Signing out closes the window.
    window->OnNotification(NotifyCode::SignedOut, 0, 0);
    EXPECT_TRUE(Closed());
    // Answers after the window is gone reach nothing.
    AnswerDirectory(kFridaMail);
    AnswerRequest(424);
    EXPECT_EQ(env.Log().Count("Messenger.InviteContact"), 0);
}

TEST_F(AddContactByEmail, CopyingTheInvitationPutsTheHostTextOnTheClipboard) {
    ASSERT_NE(Open(), nullptr);
    TypeAddress(L"zed@elsewhere.test");
    AnswerRequest(424);  // the entrance page with the copy link
    ASSERT_TRUE(Shown(L"btn_copyinvitation"));
    Shot("add-contact-copy-link");
    ClickNamed(L"btn_copyinvitation");
    EXPECT_EQ(env.Log().Count("Messenger.GetInvitationText"), 1);
    std::wstring pasted;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) pasted = text;
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    EXPECT_EQ(pasted, std::wstring(M().invitationText.c_str()));
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kTooltipTimer), 5000u);
    timers.Advance(5000, 1000);
    EXPECT_EQ(window->TimerElapse(CAddContactByEmailWnd::kTooltipTimer), 0u);
}

}  // namespace
