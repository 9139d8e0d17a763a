// The contact profile card on the main window: hover and click timing on
// hand-fired timers, the owner's mask, its content and its actions.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "contacts/BuddyActionStates.h"
#include "MainWindowFixture.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "container/CHVWndContainer.h"
#include "controls/CMaskControl.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "invoke/CMethodInvokeManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceIcon.h"
#include "TempFolder.h"
#include "toolkit/tests/TestImages.h"
#include "toolkit/tests/ToolkitTestSupport.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "richedit/CKVHLayoutUI.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kLee[] = L"lee.guest@chat.kovrano.test";
const wchar_t kKai[] = L"kai.berg@chat.kovrano.test";  // blocked
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kHarbour[] = L"harbour-room@rooms.kovrano.test";  // a room system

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

    // The arguments of each logged host call of `name`, in order.
    std::vector<std::string> Calls(const char* name) {
        std::vector<std::string> out;
        for (const auto& call : env.Log().Calls())
            if (call.name == name) out.push_back(std::string(call.args.begin(), call.args.end()));
        return out;
    }
    // The messenger no longer knows `id` (for the rest of the test).
    void Forget(const wchar_t* id) {
        Contact(id).jid = Text(L"gone.") + id;
        env.App().MutableData().contacts.emplace_back();  // the host indexes its contacts again
    }
    ns_qumo_messager::qBuddyInfo& Contact(const wchar_t* id) {
        for (auto& contact : env.App().MutableData().contacts)
            if (contact.jid == id) return contact;
        ADD_FAILURE() << "no contact";
        return env.App().MutableData().contacts.front();
    }
    // The (kind, label, value) of each shown detail row.
    std::vector<std::string> Rows(CChatProfileCardWnd* card) {
        std::vector<std::string> rows;
        for (CKVHLayoutUI* row : card->VisibleRows())
            rows.push_back(std::to_string(row->actionKind) + "|" + N(row->GetKeyText()) + "|" + N(row->GetValueText()));
        return rows;
    }
    static std::string Row(int kind, int label, const char* value) {
        return std::to_string(kind) + "|" + N(LoadResString(label).GetString()) + "|" + value;
    }

    Cmm::ScopedClock scopedClock{&clock};
    CHVWndContainer& container = CHVWndContainer::GetInstance();
};

// Records the lists handed to the presence subscription (SubscribePresence).
class SubscriptionLog : public INotifcationHandler {
public:
    SubscriptionLog() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::SubscribePresence, this); }
    ~SubscriptionLog() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
        std::string ids;
        if (const auto* list = reinterpret_cast<const std::vector<Text>*>(data))
            for (const Text& id : *list) ids += N(id.GetString()) + ";";
        lists.push_back(ids + std::to_string(value));
    }
    std::vector<std::string> lists;
};

// Each show refreshes the person, subscribes their presence unless it is
// known already, and asks for their details; a room system gets none of it.
TEST_F(ProfileCard, ShowingRefreshesThePersonSubscribesThePresenceAndAsksTheDetails) {
    const std::string ben = N(kBen), lee = N(kLee);
    struct Case {
        const wchar_t* id;
        std::vector<std::string> fetched, subscribed, details;
    } cases[] = {
        {kBen, {ben + ",1"}, {ben + ";1"}, {ben}},
        {kHarbour, {}, {}, {}},
        {kLee, {lee + ",1"}, {}, {lee}},  // its presence changed while Ben was shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.id));
        SubscriptionLog subscriptions;
        env.Log().Clear();
        ShowHover(c.id);
        ASSERT_TRUE(Shown(Hover()));
        EXPECT_EQ(Calls("Messenger.FetchBuddyData"), c.fetched);
        EXPECT_EQ(subscriptions.lists, c.subscribed);
        EXPECT_EQ(Calls("Messenger.RequestBuddyDetails"), c.details);
        Text other(kLee);
        SendRecord<NotifyCode::BuddyChanged>(other);
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
}

// The person's own texts: organisation fields, one row per distinct phone
// number (formatted), the e-mail, the personal note; a room system shows its
// second address, and its avatar the room icon.
TEST_F(ProfileCard, DetailRowsComeFromThePersonsProfile) {
    ns_qumo_messager::qBuddyInfo& ben = Contact(kBen);
    ben.organisation[0] = L"Kovrano";
    ben.organisation[2] = L"Harbour office";
    ben.personalNote = L"Back on Monday";
    ben.phone = L"+4655512345";
    ShowHover(kBen);
    ASSERT_TRUE(Shown(Hover()));
    const std::vector<std::string> rows = Rows(Hover());
    ASSERT_GE(rows.size(), 6u);
    // The department is the sample's, and so is the profile's second number.
    EXPECT_EQ(rows[0], Row(CChatProfileCardWnd::kRowDepartment, 33288, "Design"));
    EXPECT_EQ(rows[1], Row(CChatProfileCardWnd::kRowJobTitle, 33289, "Kovrano"));
    EXPECT_EQ(rows[2], Row(CChatProfileCardWnd::kRowLocation, 33290, "Harbour office"));
    EXPECT_EQ(rows[3].substr(0, 2), "1|");
    EXPECT_EQ(rows[4].substr(0, 2), "1|");
    EXPECT_NE(rows[3], rows[4]);
    EXPECT_EQ(rows[5], Row(CChatProfileCardWnd::kRowEmail, 20107, "ben.ortiz@kovrano.test"));
    auto* note = Control<DuiLib::CControlUI>(Hover(), L"edit_personal_desc");
    EXPECT_TRUE(note->IsVisible());
    EXPECT_EQ(N(note->GetText()), "Back on Monday");
    container.CloseHoverProfileCard();
    drivenwnd::Pump();

    ShowHover(kHarbour);
    ASSERT_TRUE(Shown(Hover()));
    EXPECT_EQ(Rows(Hover()), (std::vector<std::string>{Row(CChatProfileCardWnd::kRowRoomAddress, 64112, "10.20.0.11")}));
    EXPECT_FALSE(Control<DuiLib::CControlUI>(Hover(), L"edit_personal_desc")->IsVisible());
}

// Rows are reused in place when the person's texts change while the card is
// up; a phone number taking the place of the e-mail row is laid out as a
// single line again, not as the multi-line e-mail was.
TEST_F(ProfileCard, ARowReusedForAnotherKindTakesThatKindsLayout) {
    ns_qumo_messager::qBuddyInfo& ben = Contact(kBen);
    ben.phone = L"";
    ben.secondPhone = L"";
    for (auto& text : ben.organisation) text = L"";
    ShowHover(kBen);
    ASSERT_TRUE(Shown(Hover()));
    std::vector<CKVHLayoutUI*> rows = Hover()->VisibleRows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0]->actionKind, CChatProfileCardWnd::kRowEmail);
    EXPECT_EQ(rows[0]->GetValue()->GetMaxWidth(), 200);
    Contact(kBen).phone = L"+4655512345";
    Text id(kBen);
    SendRecord<NotifyCode::BuddyDetailsChanged>(SessionNoticeRecord{id});
    ASSERT_TRUE(timers.Fire(Hover()->RefreshTimer()));
    rows = Hover()->VisibleRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->actionKind, CChatProfileCardWnd::kRowBuddyPhone);
    EXPECT_EQ(rows[0]->GetValue()->GetMaxWidth(), 180);
    EXPECT_EQ(rows[1]->actionKind, CChatProfileCardWnd::kRowEmail);
    EXPECT_EQ(rows[1]->GetValue()->GetMaxWidth(), 200);
}

// The messenger names a changed person in a details record or in a set of
// ids; either, as the sink raises it, refreshes the card of that person only.
TEST_F(ProfileCard, ThePersonsChangedDetailsOrIdInTheChangedSetRefreshTheCard) {
    const struct Case {
        const char* name;
        std::function<void(const Text&)> send;
    } cases[] = {
        {"details", [](const Text& id) { SendRecord<NotifyCode::BuddyDetailsChanged>(SessionNoticeRecord{id}); }},
        {"changed set", [](const Text& id) {
             const std::set<Text> ids{Text(L"someone@kovrano.test"), id};
             SendRecord<NotifyCode::BuddiesChangedSet>(ids);
         }},
    };
    ShowHover(kBen);
    ASSERT_TRUE(Shown(Hover()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(Text(kLee));
        EXPECT_FALSE(timers.IsRunning(Hover()->RefreshTimer()));
        c.send(Text(kBen));
        EXPECT_TRUE(timers.Fire(Hover()->RefreshTimer()));
    }
}

// Add contact is offered only to a known person outside the contacts who is
// not blocked and whose account is of neither type 1 nor 2, and only when
// the user's account may add contacts.
TEST_F(ProfileCard, AddContactNeedsAnUnblockedStrangerAndTheCapability) {
    Contact(kLee).inContacts = 0;
    Contact(kKai).inContacts = 0;
    struct Case {
        const wchar_t* id;
        int capability;
        int accountType;  // Lee's (the sample's is 2)
        bool offered;
    } cases[] = {{kLee, 1, 0, true},  {kLee, 0, 0, false}, {kLee, 1, 1, false}, {kLee, 1, 2, false},
                 {kLee, 1, 3, true},  {kKai, 1, 0, false}, {kBen, 1, 0, false}, {kHarbour, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.id) + " " + std::to_string(c.capability) + " " + std::to_string(c.accountType));
        env.App().Messenger().chat.addContactCapability = c.capability;
        Contact(kLee).accountType = c.accountType;
        ShowHover(c.id);
        ASSERT_TRUE(Shown(Hover()));
        auto* add = Control<DuiLib::CControlUI>(Hover(), L"btn_add_contact");
        EXPECT_EQ(add->IsVisible(), c.offered);
        EXPECT_EQ(add->IsEnabled(), c.offered);
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
}

// Meet's icons follow the start-with-video option: black, blue when
// pushed, and the disabled set.
TEST_F(ProfileCard, MeetIconsFollowTheStartWithVideoOption) {
    CMeetingOptionDataModel* options = GetDataModel3();
    ASSERT_NE(options, nullptr);
    const int before = options->GetStartWithVideo();
    for (int video : {1, 0}) {
        SCOPED_TRACE(video);
        options->SetStartWithVideo(video);
        ShowHover(kBen);
        auto* meet = Control<DuiLib::CButtonUI>(Hover(), L"btn_meet");
        ASSERT_NE(meet, nullptr);
        const std::string base = video ? "ICON_MEET_" : "ICON_MEET_WITHOUT_VIDEO_";
        EXPECT_NE(N(meet->GetForeImage()).find(base + "BLACK.SVG"), std::string::npos);
        EXPECT_NE(N(meet->GetHotForeImage()).find(base + "BLACK.SVG"), std::string::npos);
        EXPECT_NE(N(meet->GetPushedForeImage()).find(base + "BLUE.SVG"), std::string::npos);
        EXPECT_NE(N(meet->GetDisabledForeImage()).find(base + "DISABLED.SVG"), std::string::npos);
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
    options->SetStartWithVideo(before);
}

// Meet refreshes the person first; a room system is called, anyone else
// gets a meeting.
TEST_F(ProfileCard, MeetCallsARoomSystemAndMeetsAnyoneElse) {
    struct Case {
        const wchar_t* id;
        int roomCalls;
    } cases[] = {{kBen, 0}, {kHarbour, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.id));
        ShowClick(c.id);
        env.Log().Clear();
        Control<DuiLib::CControlUI>(Shared(), L"btn_meet")->SetVisible(true);
        Control<DuiLib::CControlUI>(Shared(), L"btn_meet")->SetEnabled(true);
        ClickButton(Shared(), L"btn_meet");
        EXPECT_EQ(Calls("Messenger.FetchBuddyData"), (std::vector<std::string>{N(c.id) + ",0"}));
        drivenwnd::Pump();
        EXPECT_FALSE(Shown(Shared()));
        EXPECT_EQ(env.Log().Count("StartContactMeeting"), c.roomCalls);
    }
}

// Signed in: the messenger answers the details requests on its event timer.
class SignedInProfileCard : public ProfileCard {
protected:
    SignedInProfileCard() { signIn = true; }
};

// Records the request ids of the details answers (BuddyDetailsAnswer) as they
// pass.
class DetailsAnswers : public INotifcationHandler {
public:
    DetailsAnswers() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::BuddyDetailsAnswer, this); }
    ~DetailsAnswers() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR value) override {
        if (value) requestIds.push_back(reinterpret_cast<const FileShareRecord*>(value)->texts[0]);
    }
    std::vector<Text> requestIds;
};

// The card takes the details answer of its own request: the rows show what
// the answer says and a pending refresh is dropped. An answer for an earlier
// request, another person or a failed one changes nothing.
TEST_F(SignedInProfileCard, OnlyTheAnswerToTheCardsOwnDetailsRequestIsTaken) {
    DetailsAnswers answers;
    const auto hasMail = [this](const char* mail) {
        for (const std::string& row : Rows(Hover()))
            if (row == Row(CChatProfileCardWnd::kRowEmail, 20107, mail)) return true;
        return false;
    };
    ShowHover(kBen);
    ASSERT_EQ(Calls("Messenger.RequestBuddyDetails"), (std::vector<std::string>{N(kBen)}));
    ASSERT_TRUE(hasMail("ben.ortiz@kovrano.test"));
    Contact(kBen).email = L"ben.new@kovrano.test";  // what the host answers with
    Text id(kBen);
    SendRecord<NotifyCode::BuddyDetailsChanged>(SessionNoticeRecord{id});
    ASSERT_TRUE(timers.IsRunning(Hover()->RefreshTimer()));
    timers.Advance(env.App().Messenger().chat.pageAnswerDelayMs);
    ASSERT_EQ(answers.requestIds.size(), 1u);
    EXPECT_TRUE(hasMail("ben.new@kovrano.test"));
    EXPECT_FALSE(timers.IsRunning(Hover()->RefreshTimer()));

    // A new request (AccountInfoChanged) makes the first one's name stale.
    Contact(kBen).email = L"ben.later@kovrano.test";
    FileShareRecord stale;
    stale.texts[0] = answers.requestIds[0];
    stale.texts[1] = kBen;
    stale.texts[5] = L"ben.stale@kovrano.test";
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountInfoChanged, 0, 0);
    const std::vector<std::string> before = Rows(Hover());
    SendRecord<NotifyCode::BuddyDetailsAnswer>(stale);
    EXPECT_EQ(Rows(Hover()), before);
    timers.Advance(env.App().Messenger().chat.pageAnswerDelayMs);
    ASSERT_EQ(answers.requestIds.size(), 3u);
    EXPECT_TRUE(hasMail("ben.later@kovrano.test"));
    const Text current = answers.requestIds.back();

    struct Case {
        const char* what;
        int result;
        Text requestId;
        const wchar_t* buddy;
    } cases[] = {{"another request", 0, L"someone-elses-request", kBen},
                 {"another person", 0, current, kLee},
                 {"failed", 1, current, kBen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendRecord<NotifyCode::BuddyDetailsChanged>(SessionNoticeRecord{id});
        FileShareRecord answer;
        answer.kind = c.result;
        answer.texts[0] = c.requestId;
        answer.texts[1] = c.buddy;
        answer.texts[3] = L"+4655599999";
        answer.texts[5] = L"other@kovrano.test";
        const std::vector<std::string> shown = Rows(Hover());
        SendRecord<NotifyCode::BuddyDetailsAnswer>(answer);
        EXPECT_EQ(Rows(Hover()), shown);
        EXPECT_TRUE(timers.IsRunning(Hover()->RefreshTimer()));
    }
}

// The second phone number is the profile's own until a details answer names
// one: either gets a row of its own only when it differs from the first, and
// label 20105 when it is the only number. An answer without a number, or
// with the first one again, leaves the profile's second in place.
TEST_F(SignedInProfileCard, TheSecondPhoneNumberComesFromTheAnswerOrElseTheProfile) {
    // "<label>:<last four digits>" of each phone row, in order.
    const auto phones = [this]() {
        std::vector<std::string> out;
        for (CKVHLayoutUI* row : Hover()->VisibleRows()) {
            if (row->actionKind != CChatProfileCardWnd::kRowBuddyPhone) continue;
            std::string digits;
            for (char ch : N(row->GetValueText()))
                if (ch >= '0' && ch <= '9') digits += ch;
            int label = 0;
            for (int id : {20147, 20148, 20105})
                if (N(row->GetKeyText()) == N(LoadResString(id).GetString())) label = id;
            out.push_back(std::to_string(label) + ":" + digits.substr(digits.size() > 4 ? digits.size() - 4 : 0));
        }
        return out;
    };
    struct Case {
        const wchar_t* first;
        const wchar_t* profileSecond;  // the buddy's own second number
        const wchar_t* answered;       // the details answer's number
        std::vector<std::string> shown, answeredRows;
    } cases[] = {
        {L"+4655512345", L"", L"+4655512345", {"20147:2345"}, {"20147:2345"}},
        {L"+4655512345", L"", L"+4655599999", {"20147:2345"}, {"20147:2345", "20148:9999"}},
        {L"", L"", L"+4655599999", {}, {"20105:9999"}},
        {L"+4655512345", L"+4655577777", L"", {"20147:2345", "20148:7777"}, {"20147:2345", "20148:7777"}},
        {L"", L"+4655577777", L"", {"20105:7777"}, {"20105:7777"}},
        {L"+4655512345", L"+4655512345", L"", {"20147:2345"}, {"20147:2345"}},
        {L"+4655512345", L"+4655577777", L"+4655599999", {"20147:2345", "20148:7777"}, {"20147:2345", "20148:9999"}},
        // An answer repeating the first number names no second one.
        {L"+4655512345", L"+4655577777", L"+4655512345", {"20147:2345", "20148:7777"}, {"20147:2345", "20148:7777"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.first) + "|" + N(c.profileSecond) + "|" + N(c.answered));
        DetailsAnswers answers;
        Contact(kBen).phone = c.first;
        Contact(kBen).secondPhone = c.profileSecond;
        ShowHover(kBen);
        EXPECT_EQ(phones(), c.shown);
        timers.Advance(env.App().Messenger().chat.pageAnswerDelayMs);
        ASSERT_EQ(answers.requestIds.size(), 1u);
        FileShareRecord answer;
        answer.texts[0] = answers.requestIds[0];
        answer.texts[1] = kBen;
        answer.texts[3] = c.answered;
        SendRecord<NotifyCode::BuddyDetailsAnswer>(answer);
        EXPECT_EQ(phones(), c.answeredRows);
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
}

// The avatar's tile takes the colour of the person's id; the presence shows
// its badge left of the text, which starts beyond it; a room system shows
// no presence.
TEST_F(ProfileCard, TheAvatarTakesTheColourOfTheIdAndThePresenceItsBadge) {
    for (const wchar_t* id : {kBen, kLee, kHarbour}) {
        SCOPED_TRACE(N(id));
        ShowHover(id);
        ASSERT_TRUE(Shown(Hover()));
        EXPECT_EQ(Control<CNewAvatarUI>(Hover(), L"ctr_avatar")->GetAvatarBkColor(), GetColorForName(id));
        auto* presence = Control<DuiLib::CLabelUI>(Hover(), L"lb_presence");
        ASSERT_NE(presence, nullptr);
        if (id == kHarbour) {
            EXPECT_FALSE(presence->IsVisible());
        } else {
            EXPECT_TRUE(presence->IsVisible());
            IHostBuddy* buddy = GetChatSessionService()->GetBuddyByJid(id);
            Text icon;
            ASSERT_TRUE(GetPresenceIconName(GetChatUIManager()->GetPresenceManager()->GetPresenceState(buddy), false,
                                            false, icon));
            EXPECT_EQ(N(presence->GetBkImage()),
                      "res='" + N(icon.GetString()) + "' restype='QPIMGRES' halign='left' valign='center'");
            const DuiLib::TImageInfo* badge = Hover()->GetPaintManager()->GetImageEx(icon.GetString(), L"QPIMGRES");
            ASSERT_NE(badge, nullptr);
            EXPECT_GE(presence->GetTextPadding().left, 16);
            EXPECT_GE(presence->GetTextPadding(true).left, badge->nX + 1);
        }
        container.CloseHoverProfileCard();
        drivenwnd::Pump();
    }
}

// Ctrl+C copies the selection of the focused text; with no text focused, or
// where copying chat content is forbidden, the clipboard keeps what it had.
TEST_F(ProfileCard, CtrlCCopiesTheSelectionUnlessNothingIsSelectedOrCopyingIsForbidden) {
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    auto* name = Control<DuiLib::CRichEditUI>(Shared(), L"edit_name");
    ASSERT_NE(name, nullptr);
    struct Case {
        const char* what;
        bool focused;
        int copying;  // the messenger's feature E
        std::wstring clipboard;
    } cases[] = {{"selected", true, 1, L"Ben Ortiz"}, {"no text focused", false, 1, L"before"},
                 {"forbidden", true, 0, L"before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.App().Messenger().chat.features[4] = c.copying;
        ASSERT_TRUE(::OpenClipboard(nullptr) && CopyTextToClipboard(L"before"));
        Shared()->GetPaintManager()->SetFocus(c.focused ? name : nullptr);
        if (c.focused) name->SetSel(0, -1);
        {
            tktest::HeldKeys ctrl({VK_CONTROL});
            ::SendMessageW(Shared()->GetHWND(), WM_KEYDOWN, 'C', 1);
        }
        EXPECT_EQ(tktest::ClipboardText(), c.clipboard);
    }
}

// A fetched picture (SessionTextEvent with flag 0 for the card's person)
// replaces the avatar's only once the messenger has a path, and never asks for
// another fetch.
TEST_F(ProfileCard, AFetchedPictureIsShownWithoutFetchingAgain) {
    const std::wstring picture =
        tktest::WriteImage(AbsoluteTempDir(L"card") + L"ben.png", 8, 8, [](int, int) { return 0xFF336699u; });
    ASSERT_FALSE(picture.empty());
    ShowHover(kBen);
    ASSERT_TRUE(Shown(Hover()));
    auto* avatar = Control<CNewAvatarUI>(Hover(), L"ctr_avatar");
    const std::string before = N(avatar->GetImagePath().GetString());
    ASSERT_NE(before, N(picture.c_str()));
    Text ben(kBen), lee(kLee);
    struct Case {
        const char* what;
        Text path;
        Text* id;
        INT_PTR flag;
        std::string shown;
    } cases[] = {{"no path yet", Text(), &ben, 0, before},
                 {"another person", picture.c_str(), &lee, 0, before},
                 {"another flag", picture.c_str(), &ben, 1, before},
                 {"fetched", picture.c_str(), &ben, 0, N(picture.c_str())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Contact(kBen).profilePicture = c.path;
        env.Log().Clear();
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionTextEvent, reinterpret_cast<UINT_PTR>(c.id), c.flag);
        EXPECT_EQ(N(avatar->GetImagePath().GetString()), c.shown);
        EXPECT_EQ(env.Log().Count("Messenger.FetchBuddyPicture"), 0);
    }
}

// A click card may take activation, a hover card not; once built, the card's
// window is marked as an invisible layered one, polls the pointer every
// 500 ms and carries the card's name.
TEST_F(ProfileCard, TheCardsWindowIsMarkedPolledAndNamedAndOnlyAClickCardActivates) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "hover");
        if (click) ShowClick(kBen);
        else ShowHover(kBen);
        CChatProfileCardWnd* card = click ? Shared() : Hover();
        ASSERT_TRUE(Shown(card));
        const HWND window = card->GetHWND();
        EXPECT_EQ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0, !click);
        EXPECT_EQ(::GetPropW(window, L"PROP_INVISIBLE_LAYERED_WINDOW"), window);
        ASSERT_TRUE(timers.IsRunning(card->PointerPollTimer()));
        EXPECT_EQ(timers.ElapseOf(card->PointerPollTimer()), 500u);
        wchar_t text[128] = {};
        ::GetWindowTextW(window, text, 128);
        EXPECT_EQ(Text(text), LoadResString(39019));
        if (click) container.CloseSharedProfileCard();
        else container.CloseHoverProfileCard();
        drivenwnd::Pump();
        EXPECT_FALSE(timers.IsRunning(card->PointerPollTimer()));
    }
}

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

// The control that had the main window's focus when the shared card masked
// it gets the focus back when the card goes; one removed meanwhile does not,
// and nothing else is focused in its place.
TEST_F(ProfileCard, TheSharedCardGivesTheMainWindowsFocusBackWhenItGoes) {
    CMainFrameWindow* window = GetMainFrameWindow();
    ASSERT_NE(window, nullptr);
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    auto* area = dynamic_cast<DuiLib::CContainerUI*>(pm->FindControl(L"vl_mainframe"));
    ASSERT_NE(area, nullptr);
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed while masked" : "kept");
        auto* box = new DuiLib::CButtonUI();
        ASSERT_TRUE(area->Add(box));
        drivenwnd::LayOut(Main(), pm);
        pm->SetFocus(box);
        ASSERT_EQ(pm->GetFocus(), box);
        ShowClick(kBen);
        ASSERT_TRUE(Masked());
        pm->SetFocus(nullptr);
        if (removed) area->Remove(box);
        drivenwnd::Key(Shared()->GetHWND(), VK_ESCAPE);
        drivenwnd::Pump();
        ASSERT_FALSE(Masked());
        if (removed) {
            EXPECT_EQ(pm->GetFocus(), nullptr);
        } else {
            EXPECT_EQ(pm->GetFocus(), box);
            pm->SetFocus(nullptr);
            area->Remove(box);
        }
    }
}

// The card is the host of its owner's mask: Escape pressed on the greyed
// main window closes the card and lifts the mask.
TEST_F(ProfileCard, EscapeOnTheMaskedOwnerClosesTheClickCard) {
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    ASSERT_TRUE(Masked());
    auto* mask = dynamic_cast<CMaskControl*>(Mask());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetHost(), static_cast<IFakePopupViewHost*>(Shared()));
    drivenwnd::Key(Main(), VK_ESCAPE);
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Shared()));
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Shared()->clickMode, 0);
    EXPECT_EQ(mask->GetHost(), nullptr);
}

// Focus leaving the name or a detail value drops its selection; the name is
// set again on gaining it too.
TEST_F(ProfileCard, FocusMovingOffTheNameOrAValueDropsItsSelection) {
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    DuiLib::CPaintManagerUI* pm = Shared()->GetPaintManager();
    auto* name = Control<DuiLib::CRichEditUI>(Shared(), L"edit_name");
    const std::vector<CKVHLayoutUI*> rows = Shared()->VisibleRows();
    ASSERT_FALSE(rows.empty());
    DuiLib::CRichEditUI* value = rows.back()->GetValue();
    ASSERT_NE(name, nullptr);
    ASSERT_NE(value, nullptr);
    for (DuiLib::CRichEditUI* edit : {name, value}) {
        SCOPED_TRACE(edit == name ? "name" : "value");
        const std::string text = N(edit->GetText());
        pm->SetFocus(edit);
        edit->SetSel(0, -1);
        EXPECT_FALSE(edit->GetSelText().IsEmpty());
        pm->SetFocus(edit == name ? static_cast<DuiLib::CControlUI*>(value) : name);
        EXPECT_TRUE(edit->GetSelText().IsEmpty());
        EXPECT_EQ(N(edit->GetText()), text);
    }
}

// Tab on the card walks through the name, the presence and the personal
// note; the name and the note frame themselves while they hold the focus.
TEST_F(ProfileCard, TabReachesThePresenceAndTheNameAndNoteShowTheirFocus) {
    Contact(kBen).personalNote = L"Back on Monday";
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    DuiLib::CPaintManagerUI* pm = Shared()->GetPaintManager();
    auto* presence = Control<DuiLib::CControlUI>(Shared(), L"lb_presence");
    ASSERT_NE(presence, nullptr);
    ASSERT_TRUE(presence->IsVisible());
    pm->SetFocus(Control<DuiLib::CControlUI>(Shared(), L"edit_name"));
    std::vector<std::string> reached;
    for (int i = 0; i < 40; ++i) {
        ::SendMessageW(Shared()->GetHWND(), WM_KEYDOWN, VK_TAB, 0);
        DuiLib::CControlUI* focus = pm->GetFocus();
        ASSERT_NE(focus, nullptr);
        reached.push_back(N(focus->GetName()));
        if (reached.back() == "edit_name") break;
    }
    const auto at = [&](const char* name) {
        return std::find(reached.begin(), reached.end(), name) - reached.begin();
    };
    ASSERT_LT(at("edit_name"), static_cast<std::ptrdiff_t>(reached.size())) << "Tab never came back to the name";
    EXPECT_LT(at("lb_presence"), at("edit_personal_desc"));
    EXPECT_LT(at("edit_personal_desc"), at("edit_name"));
    for (const wchar_t* name : {L"edit_name", L"edit_personal_desc"})
        EXPECT_TRUE(Control<DuiLib::CControlUI>(Shared(), name)->IsOutlineFocus()) << N(name);
    EXPECT_FALSE(presence->IsOutlineFocus());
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

// A person gone before the show timer fires gives no card and no mask, and a
// card still up for the person asked for before goes too; a refresh of a
// shown card whose person went leaves it as it was.
TEST_F(ProfileCard, APersonGoneBeforeTheTimerGivesNoCardAndNoMask) {
    struct Case {
        const char* what;
        bool click;
        const wchar_t* id;
        bool cardUpBefore;  // a card for Ben is up, and the person goes before the timer fires
    } cases[] = {{"never known, hover", false, L"nobody@chat.kovrano.test", false},
                 {"never known, click", true, L"nobody@chat.kovrano.test", false},
                 {"gone under a hover card", false, kLee, true},
                 {"gone under a click card", true, kChen, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cardUpBefore) {
            if (c.click) ShowClick(kBen);
            else ShowHover(kBen);
            ASSERT_TRUE(Shown(c.click ? Shared() : Hover()));
            EXPECT_EQ(Masked(), c.click);
        }
        if (c.click) container.ShowProfileCard(Text(), Main(), c.id, RECT{200, 200, 236, 236}, true);
        else container.ShowHoverProfileCard(c.id, Main(), RECT{200, 200, 236, 236}, 0, 0);
        CChatProfileCardWnd* card = c.click ? Shared() : Hover();
        if (c.cardUpBefore) Forget(c.id);
        FireShow(card);
        drivenwnd::Pump();
        EXPECT_FALSE(Shown(card));
        EXPECT_FALSE(Masked());
        EXPECT_EQ(card->clickMode, 0);
    }

    ShowHover(kBen);
    ASSERT_TRUE(Shown(Hover()));
    auto* name = Control<DuiLib::CControlUI>(Hover(), L"edit_name");
    const std::string shown = N(name->GetText());
    const std::vector<std::string> rows = Rows(Hover());
    Forget(kBen);
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountInfoChanged, 0, 0);
    timers.Fire(Hover()->RefreshTimer());
    EXPECT_EQ(N(name->GetText()), shown);
    EXPECT_EQ(Rows(Hover()), rows);
    EXPECT_TRUE(Shown(Hover()));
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

// Once the module is shut down the cards are gone: their timers no longer
// run, and every notification a card listens to reaches nothing.
TEST_F(ProfileCard, NotificationsAndTimersAfterShutdownReachNoCard) {
    ShowClick(kBen);
    ASSERT_TRUE(Shown(Shared()));
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountInfoChanged, 0, 0);
    container.ShowHoverProfileCard(kLee, Main(), RECT{200, 200, 236, 236}, 0, 0);
    const UINT_PTR running[] = {Shared()->RefreshTimer(), Hover()->ShowTimer()};
    for (UINT_PTR id : running) ASSERT_TRUE(timers.IsRunning(id));
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0);
    TermModule(client);
    client = nullptr;
    drivenwnd::Pump();
    for (UINT_PTR id : running) EXPECT_FALSE(timers.Fire(id));
    Text id(kBen);
    const SessionNoticeRecord details{id};
    const std::set<Text> ids{id};
    FileShareRecord answer;
    answer.texts[1] = id;
    for (NotifyCode code : {NotifyCode::AccountInfoChanged, NotifyCode::MyAvatarChanged,
             NotifyCode::MeetingWindowsClosed, NotifyCode::MeetingStateChanged, NotifyCode::MainWindowHidden,
             NotifyCode::MainWindowShown, NotifyCode::MyPresenceChanged, NotifyCode::SipPluginViewAttached,
             NotifyCode::StarredSessionsChanged, NotifyCode::MeetingOptionChanged})
        CNotificationCenter::GetInstance().Send(code, 0, 0);
    SendRecord<NotifyCode::BuddyDetailsChanged>(details);
    SendRecord<NotifyCode::BuddyDetailsAnswer>(answer);
    SendRecord<NotifyCode::BuddyChanged>(id);
    SendRecord<NotifyCode::BuddiesChangedSet>(ids);
    SendRecord<NotifyCode::SessionTextEvent>(id);
    drivenwnd::Pump();
    EXPECT_EQ(::FindWindowW(L"QPProfileCardWndClass", nullptr), nullptr);
}

TEST_F(ProfileCard, TheCardShowsThePersonAndTheButtonsTheirStateAllows) {
    // Lee, outside the contacts, with an account of a type that may be added.
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == kLee) contact.inContacts = contact.accountType = 0;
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
        // Chat and meet follow the action rules: a guest without a chat
        // account is offered neither.
        bool chatVisible = false, chatEnabled = false, meetVisible = false, meetEnabled = false;
        ASSERT_TRUE(GetBuddyChatActionState(chatVisible, chatEnabled, c.id));
        ASSERT_TRUE(GetBuddyMeetActionState(meetVisible, meetEnabled, c.id));
        EXPECT_EQ(Control<DuiLib::CControlUI>(Hover(), L"btn_chat")->IsVisible(), chatVisible);
        EXPECT_EQ(Control<DuiLib::CControlUI>(Hover(), L"btn_meet")->IsVisible(), meetVisible);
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

    // Lee, outside the contacts, with an account of a type that may be added.
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == kLee) contact.inContacts = contact.accountType = 0;
    ShowHover(kLee);
    env.Log().Clear();
    clock.Advance(600);  // past the double-click guard
    ClickButton(Hover(), L"btn_add_contact");
    drivenwnd::Pump();
    EXPECT_FALSE(Shown(Hover()));
    EXPECT_EQ(env.Log().Count("Messenger.InviteContact"), 1);
}

}  // namespace
