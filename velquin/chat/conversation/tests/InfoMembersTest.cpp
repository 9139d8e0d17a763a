// Member rows of the info panel's look in a list of their own window, the
// module running on the shipped sample, driven by real mouse and key
// messages: what they show, hover and selection, the action buttons and
// the sink they call, their states and styles, and a click whose handler
// rebuilds the rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contacts/BuddyActionStates.h"
#include "Cmm/CmmConvert.h"
#include "InfoRowHostFixture.h"
#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "controls/CNewAvatarUI.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using convtest::InfoRowHostTest;
using convtest::N;
using Text = Cmm::CStringT<wchar_t>;
using MemberRow = CChatMsgInfoGroupMemberItem;

// Records what a member row tells its sink; `onItem` runs inside the row's
// click.
class RecordingMemberSink : public IChatMsgInfoGroupMemberItemSink {
public:
    void OnMemberItemClicked(const Text& id) override {
        calls.push_back("item " + N(id));
        if (onItem) onItem();
    }
    void OnChatClicked(const Text& id) override { calls.push_back("chat " + N(id)); }
    void OnMeetClicked(const Text& id) override { calls.push_back("meet " + N(id)); }
    void OnPhoneClicked(const Text& id) override { calls.push_back("phone " + N(id)); }
    void OnAddContactClicked(const Text& id) override { calls.push_back("add " + N(id)); }
    void OnMoreClicked(const Text& id, POINT at) override {
        calls.push_back("more " + N(id));
        morePoint = at;
    }
    bool IsContextMenuShowing() override { return menuShowing; }

    std::vector<std::string> calls;
    std::function<void()> onItem;
    POINT morePoint = {-1, -1};
    bool menuShowing = false;
};

class InfoMembers : public InfoRowHostTest {
protected:
    void SetUp() override {
        InfoRowHostTest::SetUp();
        chen = AddMember(L"chen.wei@chat.kovrano.test", L"Chen Wei");
        dana = AddMember(L"dana.kim@chat.kovrano.test", L"Dana Kim");
        chen->memberSink = &sink;
        LayOutRows();
    }
    // A member row of the info panel's look at the end of the list.
    MemberRow* AddMember(const wchar_t* id, const wchar_t* name, int style = 2) {
        auto* row = new MemberRow(RowPm(), RowCallback());
        row->memberId = id;
        row->style = style;
        row->SetSection(kInfoMembers);
        row->SetItemKind(kInfoRowMember);
        row->ApplyStyle();
        row->SetDisplayName(name);
        row->SetSecondLine(L"Product designer");
        row->SetAvatar(Text(), 0xFF2DBEFF, name);
        row->SetPresence(1);
        row->ApplyMarkVisibility();
        list->Add(row);
        return row;
    }
    // A part of the row, its controls built first.
    template <class T = DuiLib::CControlUI>
    T* Part(MemberRow* row, const wchar_t* name) {
        row->EnsureControls();
        return dynamic_cast<T*>(RowPm()->FindSubControlByName(row, name));
    }
    bool Shown(MemberRow* row, const wchar_t* name) {
        DuiLib::CControlUI* part = Part(row, name);
        return part && part->IsVisible();
    }
    DWORD NameColor(MemberRow* row) { return Part<DuiLib::CLabelUI>(row, L"label_member_name")->GetTextColor(); }
    // The host's record of a contact, changed in place.
    ns_qumo_messager::qBuddyInfo* Contact(const wchar_t* jid) {
        for (ns_qumo_messager::qBuddyInfo& contact : env.App().MutableData().contacts)
            if (contact.jid.CompareNoCase(jid) == 0) return &contact;
        return nullptr;
    }
    // The presence text the host's state for `jid` reads as.
    Text PresenceText(const wchar_t* jid) {
        IPTUIIMPresenceManager* presence = GetChatSubManager1();
        IHostBuddy* buddy = GetHostMessengerFromUI() ? GetHostMessengerFromUI()->FindBuddy(jid, 0, 0) : nullptr;
        Text text;
        if (presence && buddy) presence->GetPresenceText(presence->GetPresenceState(buddy), text);
        return text;
    }

    // Whether the phone action offers Chen a call (a number to call him on).
    static bool ChenCallable() {
        bool visible = false, enabled = false;
        return GetBuddyPhoneActionState(visible, enabled, L"chen.wei@chat.kovrano.test") && visible;
    }

    RecordingMemberSink sink;
    MemberRow* chen = nullptr;
    MemberRow* dana = nullptr;
};

TEST_F(InfoMembers, ARowShowsNameSecondLineAvatarAndTheAdminTag) {
    EXPECT_EQ(N(chen->GetDisplayName()), "Chen Wei");
    EXPECT_EQ(chen->GetFixedHeight(), 48);
    EXPECT_TRUE(Shown(chen, L"label_status_text"));
    auto* avatar = Part<CNewAvatarUI>(chen, L"avatar_group_member");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->IsVisible());
    EXPECT_EQ(N(avatar->GetUserId()), "chen.wei@chat.kovrano.test");
    EXPECT_EQ(N(avatar->GetDisplayName()), "Chen Wei");
    EXPECT_FALSE(Shown(chen, L"label_admin_tag"));
    chen->SetAdminTag(true, false);
    EXPECT_TRUE(chen->IsAdmin());
    EXPECT_TRUE(chen->IsEnabled());
    EXPECT_TRUE(Shown(chen, L"label_admin_tag"));
    EXPECT_EQ(N(Text(Part<DuiLib::CLabelUI>(chen, L"label_admin_tag")->GetText().GetData())),
              "(" + N(LoadResString(15295)) + ")");
}

TEST_F(InfoMembers, HoverSelectsTheRowAndShowsItsActionsUntilThePointerLeaves) {
    EXPECT_FALSE(Shown(chen, L"btn_chat"));
    HoverRow(chen);
    EXPECT_TRUE(chen->IsSelected());
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintSelected);
    EXPECT_EQ(NameColor(chen), 0xFFFFFFFFu);
    for (const wchar_t* button : {L"btn_chat", L"btn_meet"}) EXPECT_TRUE(Shown(chen, button)) << N(button);
    // Phone follows the phone action's rule: a number to call.
    EXPECT_EQ(Shown(chen, L"btn_phone"), ChenCallable());
    EXPECT_TRUE(Shown(chen, L"btn_more"));  // a restricted contact's
    HoverRow(dana);
    EXPECT_FALSE(chen->IsSelected());
    EXPECT_TRUE(dana->IsSelected());
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintNormal);
    EXPECT_EQ(NameColor(chen), 0xFF232333u);
    EXPECT_FALSE(Shown(chen, L"btn_chat"));
    EXPECT_FALSE(Shown(chen, L"btn_meet"));
}

TEST_F(InfoMembers, WhileAContextMenuShowsHoverLeavesTheSelectionAlone) {
    sink.menuShowing = true;
    HoverRow(chen);
    EXPECT_FALSE(chen->IsSelected());
}

TEST_F(InfoMembers, TheActionButtonsCallTheSinkWithTheMemberId) {
    chen->mayManage = true;  // offers the more button
    HoverRow(chen);
    const std::string id = "chen.wei@chat.kovrano.test";
    std::vector<std::string> expected;
    for (const wchar_t* button : {L"btn_chat", L"btn_meet", L"btn_phone", L"btn_more"}) {
        if (std::wstring(button) == L"btn_phone" && !ChenCallable()) continue;
        ASSERT_TRUE(Shown(chen, button)) << N(button);
        ClickRow(Part(chen, button));
        expected.push_back(N(Text(button + 4)) + " " + id);
    }
    EXPECT_EQ(sink.calls, expected);
    // The menu's point is on the button (the pointer, or its bottom edge's
    // middle).
    POINT client = sink.morePoint;
    ::ScreenToClient(host->GetHWND(), &client);
    const RECT more = Part(chen, L"btn_more")->GetPos();
    EXPECT_TRUE(client.x >= more.left && client.x <= more.right && client.y >= more.top && client.y <= more.bottom)
        << client.x << "," << client.y;
    EXPECT_TRUE(chen->IsSelected());
}

TEST_F(InfoMembers, AClickOnTheRowCallsTheSinkOnlyWhileTheRowIsEnabled) {
    ClickRow(Part(chen, L"layout_item_info"));
    EXPECT_EQ(sink.calls, std::vector<std::string>{"item chen.wei@chat.kovrano.test"});
    sink.calls.clear();
    chen->SetInactive(true);
    ClickRow(Part(chen, L"layout_item_info"));
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(InfoMembers, SpaceAndReturnClickTheRowUnlessOneOfItsButtonsHasTheFocus) {
    const std::string item = "item chen.wei@chat.kovrano.test";
    chen->SetFocus();
    KeyToRows(VK_SPACE);
    KeyToRows(VK_RETURN);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{item, item}));
    sink.calls.clear();
    HoverRow(chen);
    auto* chat = Part<DuiLib::CButtonUI>(chen, L"btn_chat");
    ASSERT_TRUE(chat && chat->IsVisible());
    chat->SetFocus();
    ASSERT_TRUE(chen->IsFocusInside());
    KeyToRows(VK_SPACE);
    for (const std::string& call : sink.calls) EXPECT_NE(call, item);
}

// The sink rebuilds the list in the row's own click: the clicked row is
// deleted inside its event; the rows built again work.
TEST_F(InfoMembers, AClickThatRebuildsTheRowsInItsHandlerIsSafe) {
    sink.onItem = [&] {
        list->RemoveAll();
        AddMember(L"chen.wei@chat.kovrano.test", L"Chen Wei");
        AddMember(L"dana.kim@chat.kovrano.test", L"Dana Kim");
    };
    ClickRow(Part(chen, L"layout_item_info"));
    KeyToRows(VK_SPACE);  // to whatever holds the focus now
    LayOutRows();
    ASSERT_EQ(sink.calls.size(), 1u);
    ASSERT_EQ(list->GetCount(), 2);
    auto* rebuilt = dynamic_cast<MemberRow*>(list->GetItemAt(0));
    ASSERT_NE(rebuilt, nullptr);
    HoverRow(rebuilt);
    EXPECT_TRUE(rebuilt->IsSelected());
}

TEST_F(InfoMembers, TheButtonsAnswerTheirAccessibleNames) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    struct Case {
        const wchar_t* button;
        int stringId;
    } const cases[] = {{L"btn_more", 15271}, {L"btn_chat", 15272}, {L"btn_meet", 15312}, {L"btn_phone", 15317}};
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.button));
        DuiLib::CControlUI* button = Part(chen, c.button);
        ASSERT_NE(button, nullptr);
        const Text expected = LoadResString(c.stringId);
        ASSERT_GT(expected.GetLength(), 3);
        for (size_t size : {static_cast<size_t>(64), static_cast<size_t>(3)}) {
            std::vector<wchar_t> buffer(size, L'#');
            DuiLib::TNotifyUI msg;
            msg.sType = L"query_acc_name";
            msg.pSender = button;
            msg.wParam = size;
            msg.lParam = reinterpret_cast<LPARAM>(buffer.data());
            button->OnNotify(&msg);
            EXPECT_EQ(N(buffer.data()), N(expected.Left(static_cast<int>(size) - 1)));
        }
    }
    EXPECT_EQ(Part(chen, L"btn_more")->GetAccProxyObject()->GetAccRole(), 0x38u);  // a drop-down button
    DuiLib::CAccProxy::EnableAccessibility(false);
}

// Rows built apart from the panel, in each style.
TEST_F(InfoMembers, EachStyleSizesTheRowTheAvatarAndTheButtons) {
    struct Case {
        int style, height, avatar, chatButton;
    } const cases[] = {{1, 32, 24, 24}, {2, 48, 36, 24}, {3, 40, 28, 0}, {4, 48, 36, 24}, {6, 40, 28, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        MemberRow row(RowPm(), RowCallback());
        auto* chat = Part(&row, L"btn_chat");
        ASSERT_NE(chat, nullptr);
        const int chatBefore = chat->GetFixedWidth();
        row.style = c.style;
        row.ApplyStyle();
        EXPECT_EQ(row.GetFixedHeight(), c.height);
        EXPECT_EQ(Part(&row, L"avatar_group_member")->GetFixedWidth(), c.avatar);
        EXPECT_EQ(chat->GetFixedWidth(), c.chatButton ? c.chatButton : chatBefore);
    }
    MemberRow other(RowPm(), RowCallback());
    const int height = other.GetFixedHeight();
    other.style = 9;  // unknown: left as built
    other.ApplyStyle();
    EXPECT_EQ(other.GetFixedHeight(), height);
}

// A long member list builds the controls of the rows near its view only; a
// row scrolled to later shows everything its setters set while it had none.
TEST_F(InfoMembers, ALongListBuildsOnlyTheRowsNearItsView) {
    std::vector<MemberRow*> rows;
    for (int i = 0; i < 80; ++i) rows.push_back(AddMember(L"dana.kim@chat.kovrano.test", L"Dana Kim"));
    MemberRow* last = rows.back();
    last->SetDisplayName(L"Late Row");
    last->SetPresence(8);
    last->SetAdminTag(true, false);
    LayOutRows();
    EXPECT_TRUE(chen->HasControls());
    EXPECT_TRUE(rows.front()->HasControls());
    EXPECT_FALSE(last->HasControls());
    EXPECT_EQ(N(last->GetDisplayName()), "Late Row");

    list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
    LayOutRows();
    ASSERT_TRUE(last->HasControls());
    EXPECT_EQ(N(Text(Part<DuiLib::CLabelUI>(last, L"label_member_name")->GetText().GetData())), "Late Row");
    EXPECT_EQ(N(Text(Part<DuiLib::CLabelUI>(last, L"label_status_text")->GetText().GetData())), "Product designer");
    EXPECT_TRUE(Shown(last, L"label_status_text"));
    EXPECT_TRUE(Shown(last, L"label_member_presence_status"));
    EXPECT_TRUE(Shown(last, L"label_admin_tag"));
    EXPECT_EQ(N(Text(Part<DuiLib::CLabelUI>(last, L"label_admin_tag")->GetText().GetData())),
              "(" + N(LoadResString(15295)) + ")");
    EXPECT_EQ(N(Part<CNewAvatarUI>(last, L"avatar_group_member")->GetUserId()), "dana.kim@chat.kovrano.test");
    EXPECT_GT(Part(last, L"label_member_name")->GetPos().right, Part(last, L"label_member_name")->GetPos().left);
    HoverRow(last);
    EXPECT_TRUE(Shown(last, L"btn_chat"));
}

TEST_F(InfoMembers, TheSecondLineShowsForStyleTwoOnly) {
    struct Case {
        int style;
        const wchar_t* text;
        bool shown;
    } const cases[] = {{2, L"Product designer", true}, {2, L"", false}, {1, L"Product designer", false},
                       {3, L"Product designer", false}};
    for (const Case& c : cases) {
        MemberRow row(RowPm(), RowCallback());
        row.style = c.style;
        row.SetSecondLine(c.text);
        EXPECT_EQ(Part(&row, L"label_status_text")->IsVisible(), c.shown) << c.style << " " << N(c.text);
    }
}

TEST_F(InfoMembers, AHighlightedRowHidesItsAvatarAndOnlyEverLooksHot) {
    chen->SetHighlighted(true);
    EXPECT_FALSE(Shown(chen, L"avatar_group_member"));
    EXPECT_EQ(NameColor(chen), 0xFF0E71EBu);
    HoverRow(chen);
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintHot);
    EXPECT_FALSE(Shown(chen, L"btn_chat"));  // no actions on a highlighted row
    HoverRow(dana);
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintNormal);
    EXPECT_EQ(NameColor(chen), 0xFF0E71EBu);
}

TEST_F(InfoMembers, InactiveAndAdminRowsAreTaggedAndDisabledAsAsked) {
    auto* tag = Part<DuiLib::CLabelUI>(chen, L"label_admin_tag");
    ASSERT_NE(tag, nullptr);
    auto tagText = [&] { return N(Text(tag->GetText().GetData())); };
    chen->SetAdminTag(true, true);
    EXPECT_FALSE(chen->IsEnabled());
    EXPECT_TRUE(tag->IsVisible());
    EXPECT_EQ(tagText(), "(" + N(LoadResString(15295)) + ")");
    chen->SetAdminTag(false, true);
    EXPECT_TRUE(chen->IsEnabled());
    EXPECT_FALSE(tag->IsVisible());

    chen->SetInactive(true);
    EXPECT_FALSE(chen->IsEnabled());
    EXPECT_EQ(tagText(), N(LoadResString(4036)));
    EXPECT_EQ(NameColor(chen), 0xFF747487u);
    chen->style = 6;
    chen->SetInactive(true);
    EXPECT_EQ(tagText(), N(LoadResString(33220)));
    chen->SetInactive(false);  // style 6, neither admin nor marked: the tag goes
    EXPECT_TRUE(chen->IsEnabled());
    EXPECT_FALSE(tag->IsVisible());
}

TEST_F(InfoMembers, PresenceEightShowsItsLabelAndTakesAwayMeetAndPhone) {
    chen->SetPresence(8);
    EXPECT_TRUE(Shown(chen, L"label_member_presence_status"));
    HoverRow(chen);
    EXPECT_TRUE(Shown(chen, L"btn_chat"));
    EXPECT_FALSE(Shown(chen, L"btn_meet"));
    EXPECT_FALSE(Shown(chen, L"btn_phone"));
    chen->SetPresence(1);
    EXPECT_FALSE(Shown(chen, L"label_member_presence_status"));
}

TEST_F(InfoMembers, ACompactRowNeitherSelectsOnHoverNorAfterItsMoreButton) {
    MemberRow* compact = AddMember(L"nora.quist@chat.kovrano.test", L"Nora Quist", 1);
    compact->memberSink = &sink;
    compact->mayManage = true;
    HoverRow(compact);
    EXPECT_FALSE(compact->IsSelected());
    // Its actions show while it is hot.
    ASSERT_TRUE(Shown(compact, L"btn_more"));
    ClickRow(Part(compact, L"btn_more"));
    EXPECT_EQ(sink.calls, std::vector<std::string>{"more nora.quist@chat.kovrano.test"});
    EXPECT_FALSE(compact->IsSelected());
}

// The panel's arrow walk selects the add-members row (highlighted) through
// FocusItem, the list through its own keys: either way it looks selected,
// while the pointer over it makes it hot again.
TEST_F(InfoMembers, AHighlightedRowSelectedByTheKeyboardLooksSelected) {
    chen->SetHighlighted(true);
    dana->Select(true);
    dana->SetFocus();
    KeyToRows(VK_UP);
    ASSERT_TRUE(chen->IsSelected());
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintSelected);
    EXPECT_NE(std::wstring(Part(chen, L"layout_item_body")->GetBkImage()).find(L"BTN_BLUE_24.SVG"), std::wstring::npos);
    dana->FocusItem(true);
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintNormal);
    chen->FocusItem(true);
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintSelected);
    HoverRow(chen);
    EXPECT_EQ(chen->GetPaintState(), MemberRow::kPaintHot);
}

// The row's accessible name: name and presence, the external mark and the
// actions it offers at the moment; the conversation's head row (section 1)
// is a push button named by its name alone.
TEST_F(InfoMembers, TheRowsAccessibleNameTellsPresenceExternalAndTheActionsOffered) {
    const wchar_t kEmil[] = L"emil.novak@chat.kovrano.test";  // external, account type 1, restricted
    MemberRow* emil = AddMember(kEmil, L"Emil Novak");
    LayOutRows();
    const Text chat = L", " + LoadResString(61247), meet = L", " + LoadResString(61270),
               phone = L", " + LoadResString(61271), more = L", " + LoadResString(61272);
    const Text external = L" " + LoadResString(20296);
    struct Case {
        const char* what;
        MemberRow* row;
        bool hovered, manages;
        Text expected;
    } const cases[] = {
        {"resting", chen, false, false, L"Chen Wei" + PresenceText(L"chen.wei@chat.kovrano.test")},
        {"hovered, restricted: all four", chen, true, false,
         L"Chen Wei" + PresenceText(L"chen.wei@chat.kovrano.test") + chat + meet + (ChenCallable() ? phone : Text()) +
             more},
        {"external, resting", emil, false, false, L"Emil Novak" + PresenceText(kEmil) + external},
        {"external of type 1: chat only", emil, true, false, L"Emil Novak" + PresenceText(kEmil) + external + chat},
        {"external, managed: chat and more", emil, true, true,
         L"Emil Novak" + PresenceText(kEmil) + external + chat + more},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.row->mayManage = c.manages;
        HoverRow(dana);
        if (c.hovered) HoverRow(c.row);
        EXPECT_EQ(N(Text(c.row->GetAccDisplayName().GetData())), N(c.expected));
    }
    DuiLib::CAccProxy::EnableAccessibility(true);
    MemberRow* head = AddMember(L"openchat@conference.kovrano.test", L"Launch team");
    head->SetSection(1);  // the conversation's head
    EXPECT_EQ(N(Text(head->GetAccDisplayName().GetData())), "Launch team");
    ASSERT_NE(head->GetAccProxyObject(), nullptr);
    EXPECT_EQ(head->GetAccProxyObject()->GetAccRole(), 0x2Bu);  // a push button
    DuiLib::CAccProxy::EnableAccessibility(false);
}

// An external member's indicator: light on the resting row, the hover
// picture while hot or selected; a compact row (style 1) hides it while hot.
TEST_F(InfoMembers, TheExternalIndicatorFollowsTheRowsLookAndStyle) {
    const wchar_t kEmil[] = L"emil.novak@chat.kovrano.test";
    MemberRow* emil = AddMember(kEmil, L"Emil Novak");
    MemberRow* compact = AddMember(kEmil, L"Emil Novak", 1);
    LayOutRows();
    auto image = [&](MemberRow* row) { return N(Text(Part(row, L"icon_external")->GetBkImage())); };
    const std::string rest = "res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ";
    const std::string hot = "res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' ";
    EXPECT_FALSE(Shown(chen, L"icon_external"));
    EXPECT_TRUE(Shown(emil, L"icon_external"));
    EXPECT_EQ(image(emil), rest);
    HoverRow(emil);
    EXPECT_TRUE(Shown(emil, L"icon_external"));
    EXPECT_EQ(image(emil), hot);
    HoverRow(chen);
    EXPECT_EQ(image(emil), rest);
    EXPECT_FALSE(Shown(chen, L"icon_external"));

    EXPECT_TRUE(Shown(compact, L"icon_external"));
    HoverRow(compact);
    EXPECT_FALSE(Shown(compact, L"icon_external"));
    HoverRow(chen);
    EXPECT_TRUE(Shown(compact, L"icon_external"));
}

// The bell of a member whose available alert is on: shown while the row
// rests, gone while it is hot; never for the conversation's head row.
TEST_F(InfoMembers, TheAlertBellShowsWhileTheRowRests) {
    ASSERT_NE(Contact(L"dana.kim@chat.kovrano.test"), nullptr);
    Contact(L"dana.kim@chat.kovrano.test")->marked = 1;
    dana->UpdateAlertBell();
    chen->UpdateAlertBell();
    EXPECT_TRUE(Shown(dana, L"lb_available_alert_bell"));
    EXPECT_FALSE(Shown(chen, L"lb_available_alert_bell"));
    HoverRow(dana);
    EXPECT_FALSE(Shown(dana, L"lb_available_alert_bell"));
    HoverRow(chen);
    EXPECT_TRUE(Shown(dana, L"lb_available_alert_bell"));
    Contact(L"dana.kim@chat.kovrano.test")->marked = 0;
    dana->UpdateAlertBell();
    EXPECT_FALSE(Shown(dana, L"lb_available_alert_bell"));

    MemberRow* head = AddMember(L"dana.kim@chat.kovrano.test", L"Dana Kim");
    head->SetSection(1);  // the conversation's head
    Contact(L"dana.kim@chat.kovrano.test")->marked = 1;
    head->UpdateAlertBell();
    EXPECT_FALSE(Shown(head, L"lb_available_alert_bell"));
}

// The meet button's tooltip on a hot row follows the host's meeting: none
// running offers a meeting with or without video, one running offers to
// invite unless it is of kind 16.
TEST_F(InfoMembers, TheMeetTooltipFollowsTheHostsMeeting) {
    CMeetingOptionDataModel* options = GetDataModel3();
    ASSERT_NE(options, nullptr);
    const int video = options->GetStartWithVideo();
    struct Case {
        int status, kind, video, stringId;  // 0: no tooltip
    } const cases[] = {{0, 0, 1, 6165}, {0, 0, 0, 6166}, {2, 0, 1, 6510}, {2, 16, 1, 0}, {1, 0, 1, 0}, {3, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " kind " + std::to_string(c.kind) + " video " +
                     std::to_string(c.video));
        env.App().Script().meetingStatus = c.status;
        env.App().Script().meetingType = c.kind;
        options->SetStartWithVideo(c.video);
        HoverRow(dana);
        HoverRow(chen);
        const Text expected = c.stringId ? LoadResString(c.stringId) : Text();
        if (c.stringId) {
            ASSERT_FALSE(expected.IsEmpty());
        }
        EXPECT_EQ(N(Text(Part(chen, L"btn_meet")->GetToolTip().GetData())), N(expected));
    }
    options->SetStartWithVideo(video);
}

// The name gives way to the tags beside it, in pixels at any scale: a
// long name ends where the admin tag begins; a short one keeps its width.
TEST_F(InfoMembers, TheNameLeavesRoomForTheTagsAtEveryScale) {
    const Text longName = L"Chen Wei-Lin Montgomery-Alvarez of the product design and research group";
    auto* name = Part<DuiLib::CLabelUI>(chen, L"label_member_name");
    auto infoWidth = [&] {
        const RECT info = Part(chen, L"layout_item_info")->GetPos();
        return static_cast<int>(info.right - info.left);
    };
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        RowPm()->SetScaleFactor(scale);
        LayOutRows();
        chen->SetAdminTag(true, false);
        chen->SetPresence(8);  // the presence label shows too
        chen->SetDisplayName(longName);
        LayOutRows();
        const int room = infoWidth() - Part(chen, L"label_admin_tag")->GetFixedWidth(true) -
                         Part(chen, L"label_member_presence_status")->GetFixedWidth(true);
        ASSERT_GT(room, 0);
        EXPECT_EQ(name->GetMaxWidth(true), room);
        chen->SetPresence(1);
        chen->SetAdminTag(false, false);
        chen->SetDisplayName(L"Chen");
        LayOutRows();
        EXPECT_GT(name->GetMaxWidth(true), 0);
        EXPECT_LT(name->GetMaxWidth(true), infoWidth() / 2);
    }
    RowPm()->SetScaleFactor(100);
}

// Selected, the row's buttons and avatar draw a white focus frame on the
// blue; otherwise a dark one.
TEST_F(InfoMembers, SelectionTurnsTheFocusFramesWhite) {
    const wchar_t* const parts[] = {L"btn_chat", L"btn_meet", L"btn_add_contact", L"btn_phone", L"btn_more",
                                    L"avatar_group_member"};
    HoverRow(chen);
    for (const wchar_t* part : parts) EXPECT_EQ(Part(chen, part)->GetFocusBorderColor(), 0xFFFFFFFFu) << N(part);
    HoverRow(dana);
    for (const wchar_t* part : parts) EXPECT_EQ(Part(chen, part)->GetFocusBorderColor(), 0xFF333333u) << N(part);
}

// A style 6 row announces itself when selected; a compact row (style 1)
// takes the focus and lets its enabled avatar be tabbed to while selected.
TEST_F(InfoMembers, StyleSixAnnouncesItselfAndACompactRowsAvatarIsATabStopWhileSelected) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_NE(GetAnnouncerHolder().window, nullptr);  // the module's own
    MemberRow* announced = AddMember(L"dana.kim@chat.kovrano.test", L"Dana Kim", 6);
    LayOutRows();
    announced->Select(true);
    const std::wstring said = GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData();
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(said, std::wstring(announced->GetAccDisplayName().GetData()));
    DuiLib::CAccProxy::EnableAccessibility(false);

    MemberRow* compact = AddMember(L"nora.quist@chat.kovrano.test", L"Nora Quist", 1);
    LayOutRows();
    auto* avatar = Part(compact, L"avatar_group_member");
    compact->SetAvatarEnabled(true);
    EXPECT_FALSE(avatar->IsTabStop());
    compact->Select(true);
    EXPECT_TRUE(compact->IsFocused());
    EXPECT_TRUE(avatar->IsTabStop());
    compact->Select(false);
    EXPECT_FALSE(avatar->IsTabStop());
    compact->SetAvatarEnabled(false);
    compact->Select(true);
    EXPECT_FALSE(avatar->IsTabStop());
}

// The pointer over an enabled row is a hand; a disabled row keeps the
// arrow.
TEST_F(InfoMembers, ADisabledRowKeepsTheArrowCursor) {
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND), arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    auto cursorOver = [&](MemberRow* row) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        DuiLib::TEventUI event;
        event.Type = DuiLib::UIEVENT_SETCURSOR;
        event.pSender = row;
        event.ptMouse = Centre(row);
        row->Event(event);
        return ::GetCursor();
    };
    EXPECT_EQ(cursorOver(chen), hand);
    chen->SetInactive(true);
    EXPECT_EQ(cursorOver(chen), arrow);
}

}  // namespace
