// The edit-channel window and the confirmation before leaving or deleting a
// channel, opened through the window container over the main window and
// driven with mouse and key messages; the messenger's requests are checked
// in the host stand-in's call log, its group notices raised as it raises
// them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "ChannelWindowsFixture.h"
#include "CAccProxy.h"
#include "chat/popups/CEditChannelWindow.h"
#include "chat/services/CChatSessionService.h"
#include "chat/popups/CLeaveChannelConfirmWindow.h"
#include "container/CHVWndContainer.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kMe[] = L"ada.lind@chat.kovrano.test";
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
// A plain group chat the user owns, a channel the user is only a member of.
const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";
const wchar_t kDesign[] = L"channel-design@conference.kovrano.test";
const wchar_t kNews[] = L"channel-news@conference.kovrano.test";
const wchar_t kBlueOk[] = L"res='BTN_BLUE_32.SVG' restype='QPIMGRES' corner='14,5,14,5' ";
const wchar_t kRedOk[] = L"res='btn_red_32.svg' restype='QPIMGRES' corner='14,5,14,5' ";

class ChannelSettingsWindows : public channeltest::ChannelWindowTest {
protected:
    static bool Checked(CQUIWindowBaseImpl* window, const wchar_t* name) {
        auto* option = Control<DuiLib::COptionUI>(window, name);
        return option && option->IsSelected();
    }
    static bool Enabled(CQUIWindowBaseImpl* window, const wchar_t* name) {
        DuiLib::CControlUI* control = Control<DuiLib::CControlUI>(window, name);
        return control && control->IsEnabled();
    }
    static int Height(CQUIWindowBaseImpl* window) {
        RECT r = {};
        ::GetWindowRect(window->GetHWND(), &r);
        return r.bottom - r.top;
    }

    // ---- edit ----
    CEditChannelWindow* OpenEdit(const wchar_t* id) {
        CHVWndContainer::GetInstance().ShowEditChannelWindow(Main(), id);
        return drivenwnd::WindowObject<CEditChannelWindow>(L"QPEditChannelWindowClass");
    }
    void ReplaceName(CEditChannelWindow* window, const std::wstring& name) {
        auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_channel_name");
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SetText(L"");
        drivenwnd::Type(window->GetHWND(), name.c_str());
    }
    static void Send(NotifyCode code, const GroupActionRecord* record, bool inData = false) {
        const UINT_PTR data = inData ? reinterpret_cast<UINT_PTR>(record) : 0;
        const INT_PTR value = inData ? 0 : reinterpret_cast<INT_PTR>(record);
        CNotificationCenter::GetInstance().Send(code, data, value);
    }
    static GroupActionRecord RecordFor(const wchar_t* groupId) {
        GroupActionRecord record;
        record.third = groupId;
        return record;
    }

    // ---- leave ----
    CLeaveChannelConfirmWindow* OpenLeave(const wchar_t* id, int option) {
        CHVWndContainer::GetInstance().ShowLeaveChannelConfirm(Main(), id, option);
        return drivenwnd::WindowObject<CLeaveChannelConfirmWindow>(L"QPLeaveChannelConfirmWindowClass");
    }
    static Text Formatted(int id, const Text& name) {
        Text text;
        text.Format(LoadResString(id).GetString(), name.GetString());
        return text;
    }
    static Text OkImage(CLeaveChannelConfirmWindow* window) {
        auto* ok = Control<DuiLib::CButtonUI>(window, L"button_ok");
        return ok && ok->GetNormalImage() ? Text(ok->GetNormalImage()) : Text();
    }
};

// ---- edit -----------------------------------------------------------------------------------

TEST_F(ChannelSettingsWindows, AChannelShowsItsSettingsAndSaveWaitsForAChange) {
    CEditChannelWindow* window = OpenEdit(kNews);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(TextOf(window, L"label_edit_channel_title"), LoadResString(20311));
    EXPECT_EQ(TextOf(window, L"edit_channel_name"), Text(L"Product news"));
    EXPECT_TRUE(Checked(window, L"opt_public"));
    // Public: for everyone, and the box cannot change.
    EXPECT_TRUE(Checked(window, L"chkbox_organization"));
    EXPECT_FALSE(Enabled(window, L"chkbox_organization"));
    EXPECT_TRUE(Shown(window, L"label_channel_privacy"));
    EXPECT_FALSE(Enabled(window, L"button_save"));

    struct Case {
        const char* what;
        std::wstring typed;
        bool enabled;
    };
    const Case cases[] = {
        {"only the letter case", L"PRODUCT NEWS", false},
        {"blanks", L"   ", false},
        {"nothing", L"", false},
        {"another name", L"Product updates", true},
        {"1,000 characters", std::wstring(1000, L'p'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplaceName(window, c.typed);
        EXPECT_EQ(Enabled(window, L"button_save"), c.enabled);
    }
}

TEST_F(ChannelSettingsWindows, TheNameEditIsReadOutWithItsLabel) {
    CEditChannelWindow* window = OpenEdit(kNews);
    ASSERT_NE(window, nullptr);
    auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_channel_name");
    ASSERT_NE(edit, nullptr);
    // Without a screen reader the edit has no proxy and nothing is answered.
    const bool accessibility = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(false);
    wchar_t none[8] = {L'-', 0};
    window->GetPaintManager()->SendNotify(edit, L"query_acc_name", 8, reinterpret_cast<LPARAM>(none));
    EXPECT_EQ(Text(none), Text(L"-"));
    DuiLib::CAccProxy::EnableAccessibility(true);
    wchar_t buffer[128] = {};
    window->GetPaintManager()->SendNotify(edit, L"query_acc_name", 128, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(Text(buffer), LoadResString(20312) + L" Product news");
    // A small buffer takes what fits.
    wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    window->GetPaintManager()->SendNotify(edit, L"query_acc_name", 6, reinterpret_cast<LPARAM>(small));
    EXPECT_EQ(Text(small), LoadResString(20312).Left(5));
    DuiLib::CAccProxy::EnableAccessibility(accessibility);
}

TEST_F(ChannelSettingsWindows, PrivacyMovesTheOrganizationBoxAndCountsAsAChange) {
    CEditChannelWindow* window = OpenEdit(kDesign);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Checked(window, L"opt_private"));
    EXPECT_FALSE(Checked(window, L"chkbox_organization"));
    EXPECT_TRUE(Enabled(window, L"chkbox_organization"));
    Click(window, L"opt_public");
    EXPECT_TRUE(Checked(window, L"chkbox_organization"));
    EXPECT_FALSE(Enabled(window, L"chkbox_organization"));
    EXPECT_TRUE(Enabled(window, L"button_save"));
    Click(window, L"opt_private");
    EXPECT_FALSE(Checked(window, L"chkbox_organization"));
    EXPECT_TRUE(Enabled(window, L"chkbox_organization"));
    EXPECT_FALSE(Enabled(window, L"button_save"));
    Click(window, L"chkbox_history_access_authority");
    EXPECT_TRUE(Enabled(window, L"button_save"));
}

TEST_F(ChannelSettingsWindows, APlainGroupChatHidesThePrivacyRowsAndTheWindowShrinksByThem) {
    CEditChannelWindow* channel = OpenEdit(kNews);
    ASSERT_NE(channel, nullptr);
    const int full = Height(channel);
    CEditChannelWindow* group = OpenEdit(kLaunch);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(TextOf(group, L"label_edit_channel_title"), LoadResString(20305));
    for (const wchar_t* name : {L"label_channel_type", L"opt_private", L"opt_public", L"label_channel_privacy",
                                L"chkbox_organization"})
        EXPECT_FALSE(Shown(group, name));
    EXPECT_TRUE(Shown(group, L"chkbox_history_access_authority"));
    EXPECT_LT(Height(group), full);
    // The same window showing a channel gets its full height back.
    group->channelId = kNews;
    group->Fill();
    EXPECT_EQ(Height(group), full);
}

// The name is trimmed before the duplicate check and the request.
TEST_F(ChannelSettingsWindows, SaveSendsTheTrimmedNameOrRefusesATakenOne) {
    CEditChannelWindow* window = OpenEdit(kNews);
    ASSERT_NE(window, nullptr);
    ReplaceName(window, L"  Launch Team  ");
    Click(window, L"button_save");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.IsGroupNameTaken"), L"Launch Team");
    EXPECT_EQ(env.Log().Count("Messenger.ModifyGroup"), 0);
    EXPECT_EQ(TextOf(window, L"label_channel_name_error_info"), LoadResString(10801));
    EXPECT_TRUE(Control<DuiLib::CLabelUI>(window, L"label_channel_name_error_info")->IsSupportTabStop());
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));

    const HWND hwnd = window->GetHWND();
    ReplaceName(window, L"  Product updates ");
    EXPECT_EQ(TextOf(window, L"label_channel_name_error_info"), Text());
    drivenwnd::Key(hwnd, VK_RETURN);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ModifyGroup"), std::wstring(kNews) + L",Product updates,1,1,0,0");
    EXPECT_FALSE(::IsWindow(hwnd));
    Answer();
    EXPECT_EQ(env.Log().Count("Event.GroupRenamed"), 1);
}

TEST_F(ChannelSettingsWindows, ARefusedModificationKeepsTheWindowOpen) {
    M().channels.modifyAnswer = 0;
    CEditChannelWindow* window = OpenEdit(kDesign);
    ASSERT_NE(window, nullptr);
    Click(window, L"chkbox_history_access_authority");
    Click(window, L"button_save");
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ModifyGroup"), std::wstring(kDesign) + L",Design guild,0,0,1,0");
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
}

TEST_F(ChannelSettingsWindows, GroupNoticesOfItsChannelRefreshOrCloseTheWindow) {
    struct Case {
        const char* what;
        NotifyCode code;
        const wchar_t* group;
        bool listMe;
        bool inData;
        bool closes;
    };
    const Case cases[] = {
        {"renamed, the user still manages it", NotifyCode::GroupRenamed, kLaunch, false, false, false},
        {"members changed", NotifyCode::GroupMembersChanged, kLaunch, false, true, false},
        {"ended, another group", NotifyCode::GroupEnded, kDesign, false, false, false},
        {"ended", NotifyCode::GroupEnded, kLaunch, false, false, true},
        {"moved", NotifyCode::MovedFromGroup, kLaunch, false, false, true},
        {"banner", NotifyCode::GroupBanner, kLaunch, false, false, true},
        {"others removed", NotifyCode::GroupMembersRemoved, kLaunch, false, false, false},
        {"the user removed", NotifyCode::GroupMembersRemoved, kLaunch, true, false, true},
        {"description", NotifyCode::GroupDescriptionChanged, kLaunch, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEditChannelWindow* window = OpenEdit(kLaunch);
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        GroupActionRecord record = RecordFor(c.group);
        record.members.push_back(MemberEntry{kBen, L"Ben", 0});
        if (c.listMe) record.members.push_back(MemberEntry{L"ADA.LIND@chat.kovrano.test", L"Ada", 0});
        if (c.code == NotifyCode::GroupDescriptionChanged) {
            CNotificationCenter::GetInstance().Send(c.code, 0, 0);
        } else {
            Send(c.code, &record, c.inData);
        }
        drivenwnd::Pump();
        EXPECT_EQ(!::IsWindow(hwnd), c.closes);
    }
}

TEST_F(ChannelSettingsWindows, ARenamedChannelTheUserNoLongerManagesClosesIt) {
    // The user is neither owner nor administrator of the design guild.
    CEditChannelWindow* window = OpenEdit(kDesign);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    const GroupActionRecord record = RecordFor(L"CHANNEL-DESIGN@conference.kovrano.test");
    Send(NotifyCode::GroupOwnerChanged, &record);
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(ChannelSettingsWindows, GroupNoticesWithoutARecordChangeNothing) {
    CEditChannelWindow* window = OpenEdit(kLaunch);
    ASSERT_NE(window, nullptr);
    for (NotifyCode code : {NotifyCode::GroupRenamed, NotifyCode::GroupMembersChanged, NotifyCode::GroupEnded,
                            NotifyCode::GroupMembersRemoved, NotifyCode::MovedFromGroup, NotifyCode::GroupBanner,
                            NotifyCode::GroupOwnerChanged})
        CNotificationCenter::GetInstance().Send(code, 0, 0);
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
}

// ---- leave ----------------------------------------------------------------------------------

TEST_F(ChannelSettingsWindows, TheThreeFormsOfTheConfirmation) {
    struct Case {
        const char* what;
        const wchar_t* channel;
        int option;
        int title;
        int description;
        bool additional;
        int ok;
        const wchar_t* okImage;
    };
    const Case cases[] = {
        {"an administrator leaving a channel", kNews, 1, 20358, 20357, true, 10879, kBlueOk},
        {"deleting a channel", kNews, 2, 20359, 20360, false, 20363, kRedOk},
        {"deleting a group chat", kLaunch, 2, 20359, 20360, false, 20307, kRedOk},
        {"a member leaving a channel", kNews, 3, 20358, 20362, false, 10539, kBlueOk},
        {"a member leaving a group chat", kDesign, 3, 20358, 20361, false, 10539, kBlueOk},
        {"a member leaving a plain group", kLaunch, 3, 20358, 20362, false, 20306, kBlueOk},
        // No group known for the id: not a plain group chat, so the channel's words.
        {"a member leaving a group already dropped", L"dropped@conference.kovrano.test", 3, 20358, 20362, false, 10539,
         kBlueOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLeaveChannelConfirmWindow* window = OpenLeave(c.channel, c.option);
        ASSERT_NE(window, nullptr);
        Text name;
        GetChatSessionService()->GetSessionDisplayName(name, c.channel, 0);
        EXPECT_EQ(TextOf(window, L"label_title"), Formatted(c.title, name));
        EXPECT_EQ(TextOf(window, L"label_description"), LoadResString(c.description));
        EXPECT_EQ(Shown(window, L"button_additional"), c.additional);
        EXPECT_EQ(TextOf(window, L"button_ok"), LoadResString(c.ok));
        EXPECT_EQ(OkImage(window), Text(c.okImage));
        EXPECT_EQ(TextOf(window, L"button_cancel"), LoadResString(6017));
        EXPECT_TRUE(Control<DuiLib::CControlUI>(window, L"label_title")->IsSupportTabStop());
    }
}

TEST_F(ChannelSettingsWindows, TheFurtherChoiceTurnsTheWindowIntoTheDeleteConfirmation) {
    CLeaveChannelConfirmWindow* window = OpenLeave(kNews, 1);
    ASSERT_NE(window, nullptr);
    Click(window, L"button_additional");
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(window->GetOption(), CLeaveChannelConfirmWindow::kDelete);
    EXPECT_EQ(OkImage(window), Text(kRedOk));
    EXPECT_FALSE(Shown(window, L"button_additional"));
    Click(window, L"button_ok");
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().ArgsOf("Messenger.DeleteGroup"), std::wstring(kNews));
    EXPECT_FALSE(::IsWindow(window->GetHWND()));
    Answer();
    EXPECT_EQ(env.Log().Count("Event.GroupEnded"), 1);
}

TEST_F(ChannelSettingsWindows, OkLeavesOrDeletesAndARefusalKeepsTheWindow) {
    struct Case {
        const char* what;
        int option;
        bool refuse;
        const char* call;
    };
    const Case cases[] = {
        {"leave", 3, false, "Messenger.LeaveGroup"},
        {"leave refused", 3, true, "Messenger.LeaveGroup"},
        {"delete", 2, false, "Messenger.DeleteGroup"},
        {"delete refused", 2, true, "Messenger.DeleteGroup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().channels.leaveAnswer = c.refuse ? 0 : 1;
        M().channels.deleteAnswer = c.refuse ? 0 : 1;
        env.Log().Clear();
        CLeaveChannelConfirmWindow* window = OpenLeave(kDesign, c.option);
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        Click(window, L"button_ok");
        drivenwnd::Pump();
        EXPECT_EQ(env.Log().ArgsOf(c.call), std::wstring(kDesign));
        EXPECT_EQ(::IsWindow(hwnd) != FALSE, c.refuse);
        if (c.refuse) Click(window, L"button_cancel");
        drivenwnd::Pump();
    }
}

TEST_F(ChannelSettingsWindows, ALeaveIsAnnouncedAsTheUsersRemoval) {
    GroupActionRecord seen;
    class Removals : public INotifcationHandler {
    public:
        explicit Removals(GroupActionRecord& out) : out_(out) {
            CNotificationCenter::GetInstance().Subscribe(NotifyCode::GroupMembersRemoved, this);
        }
        ~Removals() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
            if (const GroupActionRecord* r = ReadRecord<NotifyCode::GroupMembersRemoved>(data, value)) out_ = *r;
        }

    private:
        GroupActionRecord& out_;
    } removals(seen);
    CLeaveChannelConfirmWindow* window = OpenLeave(kDesign, 3);
    ASSERT_NE(window, nullptr);
    Click(window, L"button_ok");
    Answer();
    EXPECT_EQ(seen.third, Text(kDesign));
    ASSERT_EQ(seen.members.size(), 1u);
    EXPECT_EQ(seen.members[0].id, Text(kMe));
}

TEST_F(ChannelSettingsWindows, ALongNameWrapsAndTheWindowGrowsWithIt) {
    CLeaveChannelConfirmWindow* window = OpenLeave(kDesign, 3);
    ASSERT_NE(window, nullptr);
    const int shortHeight = Height(window);
    std::wstring longName;
    for (int i = 0; i < 30; ++i) longName += L"Design guild ";
    ASSERT_EQ(M().Data().groups[1].id, Text(kDesign));
    M().Data().groups[1].name = Text(longName.c_str());
    CLeaveChannelConfirmWindow* again = OpenLeave(kDesign, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(Height(again), shortHeight);
}

TEST_F(ChannelSettingsWindows, OkOfAnAdministratorLeavingClosesTheWindowForTheHandOver) {
    CLeaveChannelConfirmWindow* window = OpenLeave(kLaunch, 1);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    EXPECT_EQ(window->Confirm(), 1);
    Click(window, L"button_ok");
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(env.Log().Count("Messenger.LeaveGroup"), 0);
}

}  // namespace
