// The create-custom-group dialog over the main window: the contacts it opens
// with, the name check, the request to the messenger and its answer
// (SessionMembersAnswer), and the errors shown in its error line.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "chat/services/ChatPayloads.h"
#include "contacts/CCheckTextConflictSink.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "MainWindowFixture.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "host/IHostChat.h"
#include "sinks/MessengerHostRecords.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"
#include "dialogs/CSimpleMessageDialog.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kReviewers[] = L"personal-group-1";  // Chen and Dana
const wchar_t kInputError[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInput[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";

class Checker : public CCheckTextConflictSink {
public:
    bool IsNameTaken(const Text& name) override {
        asked.push_back(name);
        return taken.count(name) != 0;
    }
    std::set<Text> taken;
    std::vector<Text> asked;
};

// Hears GroupRequestsChanged (the personal groups a request changed).
class GroupChanges : public INotifcationHandler {
public:
    GroupChanges() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::GroupRequestsChanged, this); }
    ~GroupChanges() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
        changes.push_back(*ReadRecord<NotifyCode::GroupRequestsChanged>(data, value));
        values.push_back(value);
    }
    std::vector<Text> changes;
    std::vector<INT_PTR> values;
};

class CustomGroupWindow : public pagetest::SampleMainWindowTest {
protected:
    CustomGroupWindow() {
        chatTab = false;
        signIn = true;  // the messenger's answers reach the module
    }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        env.Log().Clear();
    }
    void TearDown() override {
        SampleMainWindowTest::TearDown();
        drivenwnd::Pump();
    }
    CChatCreateCustomGroupWnd* Open(const std::vector<Text>& contacts, const Text& source = Text()) {
        CHVWndContainer::GetInstance().ShowCreateCustomGroupWindow(Main(), &checker, contacts, source);
        return drivenwnd::WindowObject<CChatCreateCustomGroupWnd>(L"QPCreateCustomGroupWndClass");
    }
    template <class T>
    T* Control(CChatCreateCustomGroupWnd* window, const wchar_t* name) {
        return drivenwnd::Named<T>(window->GetPaintManager(), name);
    }
    void TypeName(CChatCreateCustomGroupWnd* window, const wchar_t* name) {
        auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_group_name");
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        drivenwnd::Type(window->GetHWND(), name);
    }
    bool CreateEnabled(CChatCreateCustomGroupWnd* window) {
        auto* button = Control<DuiLib::CButtonUI>(window, L"btn_create_group");
        return button && button->IsEnabled();
    }
    void ClickCreate(CChatCreateCustomGroupWnd* window) {
        // Far from any earlier click, also of an earlier test: no double click.
        static uint32_t tick = 1000000;
        tick += 100000;
        clock.SetTick(tick);
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        drivenwnd::Click(window->GetHWND(), Control<DuiLib::CButtonUI>(window, L"btn_create_group"));
    }
    static std::vector<Text> TokenIds(CChatCreateCustomGroupWnd* window) {
        std::vector<Text> ids;
        for (CBuddySelectBoxElementUI* element : window->GetMembersBox()->Elements()) ids.push_back(element->GetId());
        return ids;
    }
    Text ErrorText(CChatCreateCustomGroupWnd* window) {
        auto* label = Control<DuiLib::CLabelUI>(window, L"lb_err_info");
        return label && label->IsVisible() ? Text(label->GetText().GetData()) : Text();
    }
    Text NameFrame(CChatCreateCustomGroupWnd* window) {
        auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_group_name");
        return edit && edit->GetNormalImage() ? Text(edit->GetNormalImage()) : Text();
    }
    Text BoxFrame(CChatCreateCustomGroupWnd* window) {
        return window->GetMembersBox()->GetBkImage() ? Text(window->GetMembersBox()->GetBkImage()) : Text();
    }
    HostMessenger& M() { return env.App().Messenger(); }
    // An answer of the messenger's own, as its UI sink hears it.
    void RaiseAnswer(const HostPersonalGroupAnswer& answer) { M().UISink()->OnSessionMembersRaw(&answer); }
    // Lets the messenger answer the request.
    void Answer() {
        timers.Advance(M().chat.pageAnswerDelayMs);
        drivenwnd::Pump();
    }

    // The double-click guard reads the clock.
    Cmm::ScopedClock scopedClock{&clock};
    Checker checker;
};

TEST_F(CustomGroupWindow, OpensOverItsOwnerWithTheContactsAndTheFocusInTheName) {
    CChatCreateCustomGroupWnd* window = Open({kBen, kChen, L"", Text(kBen)});
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), Main());
    wchar_t caption[64] = {};
    ::GetWindowTextW(hwnd, caption, 64);
    EXPECT_EQ(std::wstring(LoadResString(8011).GetString()), caption);
    // Each contact once, by name; an empty id is none.
    EXPECT_EQ(TokenIds(window), (std::vector<Text>{kBen, kChen}));
    EXPECT_EQ(Text(window->GetMembersBox()->Elements()[0]->GetText().GetData()), Text(L"Ben Ortiz"));
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), Control<DuiLib::CControlUI>(window, L"edit_group_name"));
    EXPECT_FALSE(CreateEnabled(window));
    EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(window, L"lb_wnd_title")->GetText().GetData()), LoadResString(33207));

    // Opened again: a new window with the new contacts.
    CChatCreateCustomGroupWnd* again = Open({kDana});
    ASSERT_EQ(again, window);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(TokenIds(again), (std::vector<Text>{kDana}));
}

// The members' picker searches people and groups into a popup of five rows
// with the wide margin. The contacts the window opens with start no search
// of the box; a contact the user adds does.
TEST_F(CustomGroupWindow, TheOpeningContactsStartNoSearchButTheUsersOwnPicksDo) {
    CChatCreateCustomGroupWnd* window = Open({kBen, kChen});
    ASSERT_NE(window, nullptr);
    CBuddyOrGroupSelectHandler* picker = window->GetSelectHandler();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->mode, 2);
    EXPECT_EQ(picker->popupRowLimit, 5);
    EXPECT_EQ(picker->popupMargin, 5);
    CBuddySelectBoxUI* box = window->GetMembersBox();
    const UINT search = CBuddyOrGroupSelectHandler::kSearchTimer;
    EXPECT_FALSE(window->GetPaintManager()->FireTimer(box, search));
    picker->OnItemPicked(kDana, box);
    EXPECT_EQ(TokenIds(window), (std::vector<Text>{kBen, kChen, kDana}));
    EXPECT_TRUE(window->GetPaintManager()->FireTimer(box, search));
}

TEST_F(CustomGroupWindow, CreateIsOfferedOnlyForANameWithMoreThanBlanks) {
    struct Case {
        const char* name;
        std::wstring typed;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", L"", false},
        {"blanks", L"   ", false},
        {"a name", L"Reviewers", true},
        {"1,000 characters", std::wstring(1000, L'g'), true},
    };
    for (const Case& c : cases) {
        CChatCreateCustomGroupWnd* window = Open({kBen});
        ASSERT_NE(window, nullptr);
        TypeName(window, c.typed.c_str());
        EXPECT_EQ(CreateEnabled(window), c.enabled) << c.name;
    }
}

TEST_F(CustomGroupWindow, ATakenNameIsMarkedAndNothingIsSent) {
    checker.taken = {L"Coffee club"};
    CChatCreateCustomGroupWnd* window = Open({kBen});
    ASSERT_NE(window, nullptr);
    TypeName(window, L"  Coffee club ");
    ClickCreate(window);
    EXPECT_EQ(checker.asked, std::vector<Text>{L"Coffee club"});
    EXPECT_EQ(ErrorText(window), LoadResString(33218));
    EXPECT_EQ(NameFrame(window), Text(kInputError));
    EXPECT_EQ(BoxFrame(window), Text(kInput));
    EXPECT_EQ(env.Log().Count("Messenger.CreatePersonalGroup"), 0);
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
}

TEST_F(CustomGroupWindow, AMadeGroupClosesTheWindowAndTakesTheContactsOutOfTheirOldGroup) {
    GroupChanges changes;
    CChatCreateCustomGroupWnd* window = Open({kChen, kDana}, kReviewers);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    const std::wstring longName(1000, L'g');
    TypeName(window, longName.c_str());
    ClickCreate(window);
    ASSERT_EQ(env.Log().Count("Messenger.CreatePersonalGroup"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.CreatePersonalGroup"),
              longName + L"," + kChen + L";" + kDana);
    // Waiting for the answer: no second request.
    EXPECT_FALSE(CreateEnabled(window));
    EXPECT_FALSE(window->GetPendingRequest().IsEmpty());

    Answer();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.MoveContactsFromGroup"),
              std::wstring(kReviewers) + L"," + kChen + L";" + kDana);
    EXPECT_EQ(changes.changes, std::vector<Text>{kReviewers});
    EXPECT_EQ(changes.values, std::vector<INT_PTR>{4});
}

// The members go to the messenger in the order of the box's tokens.
TEST_F(CustomGroupWindow, TheMembersAreSentInTheBoxsOrder) {
    CChatCreateCustomGroupWnd* window = Open({kDana, kBen, kChen});
    ASSERT_NE(window, nullptr);
    TypeName(window, L"Reviewers");
    ClickCreate(window);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.CreatePersonalGroup"),
              std::wstring(L"Reviewers,") + kDana + L";" + kBen + L";" + kChen);
}

TEST_F(CustomGroupWindow, ContactsTheMessengerDidNotAddAreNamedOnceTheWindowIsGone) {
    M().chat.personalGroupRefused = {kChen};
    CChatCreateCustomGroupWnd* window = Open({kBen, kChen});
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    TypeName(window, L"Reviewers");
    ClickCreate(window);
    Answer();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(env.Log().Count("Messenger.MoveContactsFromGroup"), 0);
    CSimpleMessageDialog* notice = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(::IsWindowVisible(notice->GetHWND()));
}

TEST_F(CustomGroupWindow, ErrorsOfTheAnswerAreShownAndTheWindowStaysForAnotherTry) {
    struct Case {
        int32_t code;
        Text text;
        bool onBox;
    };
    M().chat.personalGroupNumbers[0] = 50;
    M().chat.personalGroupNumbers[1] = 50;
    M().chat.personalGroupNumbers[2] = 200;
    M().chat.personalGroupNumbers[3] = 201;
    Text tooMany, tooBig, other;
    tooMany.Format(LoadResString(33245).GetString(), 50, 50);
    tooBig.Format(LoadResString(33247).GetString(), 200, 201);
    other.Format(LoadResString(33230).GetString(), 7);
    const Case cases[] = {{41, tooMany, false}, {40, tooBig, true}, {7, other, false}};
    for (const Case& c : cases) {
        M().chat.personalGroupError = c.code;
        CChatCreateCustomGroupWnd* window = Open({kBen});
        ASSERT_NE(window, nullptr);
        TypeName(window, L"Reviewers");
        ClickCreate(window);
        Answer();
        ASSERT_TRUE(::IsWindowVisible(window->GetHWND())) << c.code;
        EXPECT_EQ(ErrorText(window), c.text) << c.code;
        EXPECT_EQ(BoxFrame(window), Text(c.onBox ? kInputError : kInput)) << c.code;
        EXPECT_EQ(NameFrame(window), Text(kInput)) << c.code;
        EXPECT_TRUE(CreateEnabled(window)) << c.code;
    }
}

TEST_F(CustomGroupWindow, ARefusedRequestShowsTheGeneralError) {
    CChatCreateCustomGroupWnd* window = Open({});  // the messenger takes no group without contacts
    ASSERT_NE(window, nullptr);
    TypeName(window, L"Nobody");
    ClickCreate(window);
    EXPECT_EQ(ErrorText(window), LoadResString(33217));
    EXPECT_TRUE(window->GetPendingRequest().IsEmpty());
}

TEST_F(CustomGroupWindow, AnswersToOtherRequestsAndAfterTheWindowAreIgnored) {
    CChatCreateCustomGroupWnd* window = Open({kBen});
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    TypeName(window, L"Reviewers");
    ClickCreate(window);
    HostPersonalGroupAnswer other;
    other.done = 1;
    other.resultKind = 1;
    other.requestId = L"someone-else";
    RaiseAnswer(other);
    HostPersonalGroupAnswer unfinished = other;
    unfinished.done = 0;
    unfinished.requestId = window->GetPendingRequest();
    RaiseAnswer(unfinished);
    // A member-list answer of the same code is no answer to the creation.
    const ns_qumo_messager::qSessionMembersRecord members{1, L"personal-group-1", {kBen}, L"", L""};
    M().UISink()->OnSessionMembers(&members);
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_FALSE(CreateEnabled(window));

    // Closed before its answer: the answer finds no window to close.
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Answer();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(env.Log().Count("Messenger.MoveContactsFromGroup"), 0);
}

// The module uninitialised while a request is out: the window went with it,
// and the answer (SessionMembersAnswer) that comes afterwards changes nothing.
TEST_F(CustomGroupWindow, AnAnswerAfterUninitialisationChangesNothing) {
    CChatCreateCustomGroupWnd* window = Open({kBen}, kReviewers);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    TypeName(window, L"Reviewers");
    ClickCreate(window);
    const Text request = window->GetPendingRequest();
    ASSERT_FALSE(request.IsEmpty());
    GroupChanges changes;
    ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0), 1);
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    HostPersonalGroupAnswer answer;
    answer.done = 1;
    answer.resultKind = 0;
    answer.requestId = request;
    answer.groupId = L"personal-group-9";
    env.Log().Clear();
    RaiseAnswer(answer);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().Count("Messenger.MoveContactsFromGroup"), 0);
    EXPECT_TRUE(changes.changes.empty());
    EXPECT_EQ(drivenwnd::WindowObject<CChatCreateCustomGroupWnd>(L"QPCreateCustomGroupWndClass"), nullptr);
}

TEST_F(CustomGroupWindow, ALongErrorMakesTheWindowTallerAndClearingItRestoresTheFrames) {
    CChatCreateCustomGroupWnd* window = Open({kBen});
    ASSERT_NE(window, nullptr);
    drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
    window->ShowError(L"short", CChatCreateCustomGroupWnd::kMembersBox);
    RECT oneLine = {};
    ::GetWindowRect(window->GetHWND(), &oneLine);
    Text longText;
    for (int i = 0; i < 30; ++i) longText += L"This error runs over several lines. ";
    window->ShowError(longText, CChatCreateCustomGroupWnd::kNameField);
    RECT several = {};
    ::GetWindowRect(window->GetHWND(), &several);
    EXPECT_GT(several.bottom - several.top, oneLine.bottom - oneLine.top);
    EXPECT_EQ(NameFrame(window), Text(kInputError));
    EXPECT_EQ(BoxFrame(window), Text(kInput));

    window->ShowError(Text(), CChatCreateCustomGroupWnd::kNameField);
    EXPECT_EQ(ErrorText(window), Text());
    EXPECT_EQ(NameFrame(window), Text(kInput));
    EXPECT_EQ(BoxFrame(window), Text(kInput));
}

}  // namespace
