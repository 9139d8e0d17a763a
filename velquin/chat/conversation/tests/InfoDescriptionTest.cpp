// The group description row in a real window: read mode with its edit
// link, editing in place, saves the messenger accepts or refuses, cancel,
// the group notifications that reload it, and descriptions that are empty,
// not the user's to change, or longer than the read mode shows.
#include <gtest/gtest.h>

#include <string>

#include "CRichEditUI.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/CmmConvert.h"
#include "DescriptionRowInput.h"
#include "InfoRowsWindow.h"
#include "chat/conversation/info/CChannelDescriptionUI.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";   // the user owns it
const wchar_t kGuild[] = L"channel-design@conference.kovrano.test";  // a channel of someone else
const wchar_t kStored[] = L"Everything for the December launch";

std::string N(const Text& text) { return Cmm::W2UTF8(text.GetString()).c_str(); }
std::string N(const std::wstring& text) { return N(Text(text.c_str())); }
std::string N(const wchar_t* text) { return N(Text(text)); }

// Screen-reader support on for the life of the object.
struct AccessibilityOn {
    AccessibilityOn() { DuiLib::CAccProxy::EnableAccessibility(true); }
    ~AccessibilityOn() { DuiLib::CAccProxy::EnableAccessibility(false); }
};

class InfoDescription : public infotest::InfoRowsTest {
protected:
    CChannelDescriptionUI* AddRow(const wchar_t* group) {
        auto* row = new CChannelDescriptionUI(Pm(), &controls);
        row->SetSessionId(group);
        Add(row);
        row->LoadDescription();
        row->Refresh();
        LayOut();
        return row;
    }
    ns_qumo_messager::qGroupInfo& Group(const wchar_t* id) {
        for (auto& group : Data().groups)
            if (group.id == id) return group;
        ADD_FAILURE() << "no group";
        return Data().groups.front();
    }
    std::string Shown(CChannelDescriptionUI* row) { return N(Text(row->GetEdit()->GetText().GetData())); }
    // Clicks the edit link at the end of the text, as the user does.
    void ClickEditLink(CChannelDescriptionUI* row) {
        window->Click(infotest::EditLinkPoint(row));
        tktest::Pump();
        LayOut();
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) window->Send(WM_CHAR, *p, 1);
    }
    void SelectAllAndType(CChannelDescriptionUI* row, const wchar_t* text) {
        row->GetEdit()->SetFocus();
        row->GetEdit()->SetSelAll();
        Type(text);
        LayOut();
    }
    // The messenger's notice that the group's information changed
    // (GroupDescriptionChanged).
    void GroupChanged(const wchar_t* group, int result) { infotest::SendGroupInfoChanged(group, result); }
    // The character format of the text from `start` to `end`; the mask
    // tells which parts are the same all through.
    CHARFORMAT2W FormatOf(CChannelDescriptionUI* row, long start, long end) {
        DuiLib::CRichEditUI* edit = row->GetEdit();
        CHARFORMAT2W format = {};
        edit->SetSel(start, end);
        edit->GetSelectionCharFormat(format);
        edit->SetSelNone();
        return format;
    }
    // The text from `start` to `end` is in the edit's own colour, no link.
    bool IsPlain(CChannelDescriptionUI* row, long start, long end) {
        const CHARFORMAT2W format = FormatOf(row, start, end);
        return (format.dwMask & CFM_LINK) && !(format.dwEffects & CFE_LINK) && (format.dwMask & CFM_COLOR) &&
               format.crTextColor == RGB(0x23, 0x23, 0x33);
    }
    bool IsLink(CChannelDescriptionUI* row, long start, long end) {
        const CHARFORMAT2W format = FormatOf(row, start, end);
        return (format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK) && format.crTextColor == 0x00CE630C;
    }
    // Its members' list (GroupOwnerChanged), after which editing may no longer
    // be allowed.
    void MembersListed(const wchar_t* group) {
        GroupActionRecord record;
        record.third = group;
        SendRecord<NotifyCode::GroupOwnerChanged>(record);
    }
};

TEST_F(InfoDescription, ReadEditRefusedSaveCancelAcceptedSaveAndReload) {
    SignIn();  // the messenger tells the module of changes once signed in
    CChannelDescriptionUI* row = AddRow(kLaunch);
    ASSERT_NE(row->GetEdit(), nullptr);
    const std::string link = N(LoadResString(2608));
    EXPECT_EQ(Shown(row), N(std::wstring(kStored) + L" ") + link);
    EXPECT_TRUE(row->GetEdit()->IsReadOnly());
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(row->GetSaveButton()->IsVisible());

    // The link opens the editor with the stored text alone.
    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    EXPECT_EQ(Shown(row), N(kStored));
    EXPECT_FALSE(row->GetEdit()->IsReadOnly());
    EXPECT_TRUE(row->GetSaveButton()->IsVisible());
    EXPECT_FALSE(row->GetSaveButton()->IsEnabled());

    // Refused: the typed text stays with the error line.
    SelectAllAndType(row, L"Launch on the 12th");
    EXPECT_TRUE(row->GetSaveButton()->IsEnabled());
    M().chat.groupInfoAnswer = 0;
    Click(row->GetSaveButton());
    EXPECT_EQ(N(env.Log().ArgsOf("Messenger.ApplyGroupInfo")), N(std::wstring(kLaunch) + L",Launch on the 12th"));
    EXPECT_TRUE(row->IsEditing());
    EXPECT_TRUE(row->GetErrorBox()->IsVisible());
    EXPECT_EQ(Shown(row), "Launch on the 12th");
    const int withError = row->GetFixedHeight();

    // Cancel brings the stored text back, without the error.
    Click(row->GetCancelButton());
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(row->GetErrorBox()->IsVisible());
    EXPECT_EQ(Shown(row), N(std::wstring(kStored) + L" ") + link);
    EXPECT_LT(row->GetFixedHeight(), withError);

    // Return on the read-only text edits too; accepted, the row reads the
    // stored text until the messenger tells the group changed, which it
    // does a moment later with the saved text.
    row->GetEdit()->SetFocus();
    Key(VK_RETURN);
    ASSERT_TRUE(row->IsEditing());
    SelectAllAndType(row, L"  Launch on the 14th ");
    M().chat.groupInfoAnswer = 1;
    Click(row->GetSaveButton());
    EXPECT_EQ(N(env.Log().ArgsOf("Messenger.ApplyGroupInfo", 1)), N(std::wstring(kLaunch) + L",Launch on the 14th"));
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(row->GetErrorBox()->IsVisible());
    EXPECT_EQ(Shown(row), N(std::wstring(kStored) + L" ") + link);
    timers.Advance(1000);
    EXPECT_EQ(Shown(row), N(L"Launch on the 14th ") + link);
    EXPECT_FALSE(row->GetErrorBox()->IsVisible());
}

TEST_F(InfoDescription, WhileEditingCaseOnlyChangesCannotBeSavedAndReturnBreaksTheLine) {
    CChannelDescriptionUI* row = AddRow(kLaunch);
    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    SelectAllAndType(row, L"EVERYTHING FOR THE DECEMBER LAUNCH");
    EXPECT_FALSE(row->GetSaveButton()->IsEnabled());
    const int before = row->GetEdit()->GetFixedHeight();
    Key(VK_RETURN);
    Key(VK_RETURN);
    Type(L"x");
    LayOut();
    EXPECT_TRUE(row->IsEditing());
    EXPECT_FALSE(env.Log().WasCalled("Messenger.ApplyGroupInfo"));
    EXPECT_NE(Shown(row).find('\r'), std::string::npos);
    EXPECT_TRUE(row->GetSaveButton()->IsEnabled());
    // The editor grows with its lines, and the row with it.
    EXPECT_GT(row->GetEdit()->GetFixedHeight(), before);
}

TEST_F(InfoDescription, WhoMayEditAndWhatAnEmptyDescriptionShows) {
    AccessibilityOn accessibility;
    struct Case {
        const char* what;
        const wchar_t* group;
        const wchar_t* description;
        bool mine;
        std::string shown;
        std::string accessible;
        bool takesMouse;
    } cases[] = {
        {"someone else's channel", kGuild, L"Critique and inspiration", false, "Critique and inspiration",
         N(LoadResString(15397)) + "Critique and inspiration", true},
        {"someone else's, empty", kGuild, L"", false, "", N(LoadResString(15400)), false},
        {"my group, empty: the prompt is the link", kLaunch, L"", true, N(LoadResString(15399)),
         N(LoadResString(15399)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group(c.group).description = c.description;
        CChannelDescriptionUI* row = AddRow(c.group);
        EXPECT_EQ(row->CanEdit(), c.mine);
        EXPECT_EQ(Shown(row), c.shown);
        DuiLib::CAccProxy* acc = row->GetEdit()->GetAccProxyObject();
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(N(Text(acc->GetAccDisplayName())), c.accessible);
        EXPECT_EQ(acc->GetAccRole(), c.mine && !*c.description ? 0x2Bu : 0x2Au);
        EXPECT_EQ(row->GetEdit()->IsMouseEnabled(), c.takesMouse);
        row->GetEdit()->SetFocus();
        Key(VK_RETURN);
        EXPECT_EQ(row->IsEditing(), c.mine);
        list->Remove(row);
    }
}

// A description longer than read mode shows is cut there, its link kept;
// the editor gets it whole, so a save cannot lose the rest.
TEST_F(InfoDescription, ADescriptionOverFifteenHundredCharactersKeepsItsLinkAndEditsWhole) {
    std::wstring longText;
    while (longText.size() < 1600) longText += L"plan " + std::to_wstring(longText.size()) + L" ";
    longText.resize(1600);
    longText.back() = L'z';
    Group(kLaunch).description = longText.c_str();
    CChannelDescriptionUI* row = AddRow(kLaunch);
    EXPECT_EQ(row->GetDescription().GetLength(), 1600);
    const std::wstring link = LoadResString(2608).c_str();
    EXPECT_EQ(N(Text(row->GetEdit()->GetText().GetData())), N(longText.substr(0, 1500) + L" " + link));
    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    EXPECT_EQ(row->GetEdit()->GetTextLength(), 1600);
    Click(row->GetSaveButton());  // nothing changed: not enabled
    EXPECT_FALSE(env.Log().WasCalled("Messenger.ApplyGroupInfo"));
}

// Notices of other groups, refused ones, and any after the row went change
// nothing; a members' list that takes the right away ends editing.
TEST_F(InfoDescription, GroupNoticesReachOnlyTheirOwnLiveRow) {
    CChannelDescriptionUI* row = AddRow(kLaunch);
    Group(kLaunch).description = L"Changed elsewhere";
    GroupChanged(kGuild, 1);
    GroupChanged(kLaunch, 0);
    EXPECT_EQ(N(row->GetDescription()), N(kStored));
    GroupChanged(L"GROUP-LAUNCH@CONFERENCE.KOVRANO.TEST", 1);
    EXPECT_EQ(N(row->GetDescription()), "Changed elsewhere");

    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    MembersListed(kGuild);
    EXPECT_TRUE(row->IsEditing());
    Group(kLaunch).ownerJid = L"chen.wei@chat.kovrano.test";
    Group(kLaunch).admins = {L"chen.wei@chat.kovrano.test"};
    MembersListed(kLaunch);
    EXPECT_FALSE(row->IsEditing());

    list->Remove(row);
    GroupChanged(kLaunch, 1);
    MembersListed(kLaunch);
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupDescriptionChanged, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupOwnerChanged, 5, 0);
    SUCCEED();
}

// The edit link's colour and link effect stay with the link: a description
// loaded after an empty one, and text typed into an empty one, are plain.
TEST_F(InfoDescription, TheLinkFormatPassesNeitherToTheDescriptionNorToTypedText) {
    Group(kLaunch).description = L"";
    CChannelDescriptionUI* row = AddRow(kLaunch);
    const std::string prompt = N(LoadResString(15399));
    ASSERT_EQ(Shown(row), prompt);
    EXPECT_TRUE(IsLink(row, 0, 2));

    Group(kLaunch).description = L"Plans";
    GroupChanged(kLaunch, 1);
    LayOut();
    const std::string link = N(LoadResString(2608));
    ASSERT_EQ(Shown(row), "Plans " + link);
    EXPECT_TRUE(IsPlain(row, 0, 6));
    const long end = row->GetEdit()->GetTextLength();
    EXPECT_TRUE(IsLink(row, end - 2, end));

    Group(kLaunch).description = L"";
    GroupChanged(kLaunch, 1);
    LayOut();
    ASSERT_EQ(Shown(row), prompt);
    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    row->GetEdit()->SetFocus();
    Type(L"abc");
    ASSERT_EQ(Shown(row), "abc");
    EXPECT_TRUE(IsPlain(row, 0, 3));
}

// The row is as high as what it shows: while editing it ends with its
// buttons, with the error line too.
TEST_F(InfoDescription, WhileEditingTheRowEndsWithItsButtons) {
    CChannelDescriptionUI* row = AddRow(kLaunch);
    DuiLib::CControlUI* bar = row->FindPart(L"textmsg_bar");
    ASSERT_NE(bar, nullptr);
    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    EXPECT_EQ(bar->GetPos().bottom, row->GetPos().bottom);
    SelectAllAndType(row, L"Launch moved");
    M().chat.groupInfoAnswer = 0;
    Click(row->GetSaveButton());
    LayOut();
    ASSERT_TRUE(row->GetErrorBox()->IsVisible());
    EXPECT_GE(row->GetErrorBox()->GetPos().top, row->GetEdit()->GetPos().bottom);
    EXPECT_EQ(bar->GetPos().bottom, row->GetPos().bottom);
}

// At a new scale the text is measured anew, so all of it shows; what the
// user is typing stays.
TEST_F(InfoDescription, ANewScaleMeasuresTheTextAnew) {
    std::wstring text;
    for (int i = 0; i < 12; ++i) text += L"Launch checklist item " + std::to_wstring(i) + L". ";
    Group(kLaunch).description = text.c_str();
    CChannelDescriptionUI* row = AddRow(kLaunch);
    DuiLib::CRichEditUI* edit = row->GetEdit();
    const auto fits = [&] {
        const RECT rc = edit->GetPos();
        const RECT inset = edit->GetInset(true);
        return edit->GetFitContentSize(rc.right - rc.left - inset.left - inset.right).cy + inset.top + inset.bottom <=
               rc.bottom - rc.top;
    };
    ASSERT_TRUE(fits());
    window->pm.SetScaleFactor(150);
    LayOut();
    EXPECT_TRUE(fits());

    ClickEditLink(row);
    ASSERT_TRUE(row->IsEditing());
    SelectAllAndType(row, L"New plan");
    window->pm.SetScaleFactor(125);
    LayOut();
    EXPECT_TRUE(row->IsEditing());
    EXPECT_EQ(Shown(row), "New plan");
}

}  // namespace
