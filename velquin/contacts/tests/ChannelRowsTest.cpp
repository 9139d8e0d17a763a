// The channel list panel and its rows on a plain window with the resource
// module and a recording handler: what the rows report for clicks and keys,
// the name's tooltip and the text a screen reader reads.
#include <algorithm>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DetailTestText.h"
#include "contacts/CContactsChannelCategoryItem.h"
#include "contacts/CContactsChannelDataSource.h"
#include "contacts/CContactsChannelEventHandler.h"
#include "contacts/CContactsChannelItem.h"
#include "contacts/CContactsChannelPanel.h"
#include "controls/CNewAvatarUI.h"
#include "list/CCustomizeHoverListUI.h"
#include "strings/ResourceStrings.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using detailtest::Res;
using detailtest::U8;


// Records the reports as "what:index[:id[:flag:cursor]]".
class RecordingHandler : public CContactsChannelEventHandler, public CContactsChannelDataSource {
public:
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
    void ShowChannelDetail(int index, const Text& id) override { Note("detail", index, id); }
    void OnItemHover(int, bool) override {}
    void OnItemSelect(int index, bool selected) override {
        if (selected) Note("select", index, Text());
    }
    void OnChannelChat(int index) override { Note("chat", index, Text()); }
    void OnChannelMeet(int index, int withVideo) override { Note("meet", index, Text(), withVideo); }
    void OnChannelEdit(int index) override { Note("edit", index, Text()); }
    void OnChannelMenu(int index, const Text& id, int flag, int cursor) override {
        notes.push_back("menu:" + std::to_string(index) + ":" + U8(id) + ":" + std::to_string(flag) + ":" +
                        std::to_string(cursor));
    }
    void CloseChannelMenu() override { notes.push_back("close"); }
    void OnKeyboardSelect(int index) override { Note("keyboard", index, Text()); }
    int GetMeetingStartOption() override { return 0; }

    std::vector<std::string> notes;

private:
    void Note(const char* what, int index, const Text& id, int value = -1) {
        std::string note = std::string(what) + ":" + std::to_string(index);
        if (!id.IsEmpty()) note += ":" + U8(id);
        if (value >= 0) note += ":" + std::to_string(value);
        notes.push_back(note);
    }
};

class Builder : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (!className) return nullptr;
        if (wcscmp(className, L"CustomizeHoverList") == 0) return new CCustomizeHoverListUI();
        if (wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
        return nullptr;
    }
};

class ChannelRows : public ::testing::Test {
protected:
    void SetUp() override {
        resources = std::make_unique<tktest::ResourceModuleScope>();
        ASSERT_NE(resources->Module(), nullptr);
        root = new DuiLib::CVerticalLayoutUI();
        host = std::make_unique<tktest::DuiHost>(root, 360, 400);
        panel = new CContactsChannelPanel(&host->pm, &builder);
        panel->Bind(nullptr, &handler, &handler);
        root->Add(panel);
        ASSERT_NE(panel->GetList(), nullptr);
        auto* starred = panel->AddCategoryItem(1);
        starred->SetText(L"Starred");
        design = AddRow(L"design@x.test", L"Design guild", 3, false);
        auto* all = panel->AddCategoryItem(0);
        all->SetText(L"All channels");
        news = AddRow(L"news@x.test", L"Product news", 25, true);
        host->Layout();
        host->Layout();
        handler.notes.clear();
    }
    void TearDown() override {
        host.reset();
        resources.reset();
    }
    CContactsChannelItem* AddRow(const wchar_t* id, const wchar_t* name, int count, bool isPublic) {
        CContactsChannelItem* row = panel->AddChannelItem(-1);
        row->SetChannelId(id);
        row->SetName(name, isPublic);
        row->SetMemberCount(count);
        return row;
    }
    POINT Centre(DuiLib::CControlUI* control) { return tktest::DuiHost::Centre(control->GetPos()); }

    std::unique_ptr<tktest::ResourceModuleScope> resources;
    std::unique_ptr<tktest::DuiHost> host;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    Builder builder;
    RecordingHandler handler;
    CContactsChannelPanel* panel = nullptr;
    CContactsChannelItem* design = nullptr;
    CContactsChannelItem* news = nullptr;
};

// Clicks select and show the channel's row, a double click opens its chat, a
// right click its menu at the cursor; section headers take no selection.
TEST_F(ChannelRows, RowsReportTheirClicksAndHeadersAreNeverSelected) {
    const POINT at = Centre(design);
    host->Click(at);
    EXPECT_EQ(handler.notes, (std::vector<std::string>{"select:1"}));
    handler.notes.clear();
    host->Send(WM_LBUTTONDBLCLK, MK_LBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_LBUTTONUP, 0, tktest::At(at.x, at.y));
    EXPECT_EQ(handler.notes, (std::vector<std::string>{"chat:1"}));
    handler.notes.clear();
    const POINT onNews = Centre(news);
    host->MouseMove(onNews);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(onNews.x, onNews.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(onNews.x, onNews.y));
    ASSERT_FALSE(handler.notes.empty());
    EXPECT_EQ(handler.notes.back(), "menu:3:news@x.test:0:1");
    EXPECT_EQ(std::count(handler.notes.begin(), handler.notes.end(), "menu:3:news@x.test:0:1"), 1)
        << "one right click, one menu";
    handler.notes.clear();
    host->Click(Centre(panel->FindCategoryItem(0)));
    EXPECT_TRUE(handler.notes.empty());
    EXPECT_EQ(panel->GetCurSel(), 3);
}

// The row's buttons report chat, meet (with the start option) and the menu
// at the button.
TEST_F(ChannelRows, TheRowButtonsReportChatMeetAndMenu) {
    design->SetChatButton(true, true);
    design->SetMeetButton(true, true, false);
    design->SetMoreButton(true);
    host->Layout();
    host->Click(Centre(design->GetChatButton()));
    host->Click(Centre(design->GetMeetButton()));
    host->Click(Centre(design->GetMoreButton()));
    std::vector<std::string> reports;
    for (const std::string& note : handler.notes)
        if (note.rfind("select", 0) != 0) reports.push_back(note);
    EXPECT_EQ(reports, (std::vector<std::string>{"chat:1", "meet:1:0", "menu:1:design@x.test:0:0"}));
}

// Shift+F10 opens the selected channel's menu from the keyboard; on a
// section header it opens none.
TEST_F(ChannelRows, ShiftF10OpensTheSelectedChannelsMenuButNotAHeaders) {
    struct Case {
        int selected;
        std::vector<std::string> notes;
    } cases[] = {{1, {"menu:1:design@x.test:1:0"}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        panel->GetList()->SetFocus();
        panel->GetList()->SelectItem(c.selected, true, false);
        handler.notes.clear();
        tktest::HeldKeys shift({VK_SHIFT});
        host->Send(WM_SYSKEYDOWN, VK_F10, 1);
        EXPECT_EQ(handler.notes, c.notes);
    }
}

// A name wider than its room carries its full text as tooltip; the text a
// screen reader reads names the channel, its public sign and its members.
TEST_F(ChannelRows, TheNamesTooltipAndTheAccessibleText) {
    const std::wstring longName(150, L'w');
    design->SetName(longName.c_str(), false);
    host->Layout();
    host->Layout();
    EXPECT_EQ(U8(design->GetNameLabel()->GetToolTip().GetData()), U8(longName.c_str()));
    design->SetName(L"Design guild", false);
    host->Layout();
    host->Layout();
    EXPECT_EQ(U8(design->GetNameLabel()->GetToolTip().GetData()), "");
    news->SetAccessibilityPrefix(L"Channel");
    const std::string start = "Channel Product news " + Res(10504);
    Text many;
    many.Format(LoadResString(33183).GetString(), 25);
    struct Case {
        int count;
        std::string text;
    } cases[] = {{0, start}, {1, start + " " + Res(33182)}, {25, start + " " + U8(many)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        news->SetMemberCount(c.count);
        EXPECT_EQ(U8(news->GetAccessibilityText()), c.text);
        // What the screen reader is told through the row's proxy.
        DuiLib::CAccProxy* proxy = news->GetAccProxyObject();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(U8(Text(proxy->GetAccFullName().GetData())), c.text);
    }
}

// The selected look turns the name, the public sign and the count white in
// the bold font; the plain look gives all three the dark text font.
TEST_F(ChannelRows, TheSelectedLookTurnsEveryTextOfTheRow) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        news->SetSelectedLook(on);
        for (DuiLib::CLabelUI* label : {news->GetNameLabel(), news->GetPublicSign(), news->GetCountLabel()}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetTextColor(), on ? 0xFFFFFFFFu : 0xFF232333u) << U8(label->GetName().GetData());
            EXPECT_EQ(label->GetFont(), on ? 3 : 2) << U8(label->GetName().GetData());
        }
    }
}

// The list's scrolling closes the channel menu.
TEST_F(ChannelRows, ScrollingTheListClosesTheMenu) {
    for (int i = 0; i < 30; ++i) AddRow((L"c" + std::to_wstring(i) + L"@x.test").c_str(), L"Channel", 2, false);
    host->Layout();
    handler.notes.clear();
    SIZE pos = panel->GetList()->GetScrollPos();
    pos.cy += 80;
    panel->GetList()->SetScrollPos(pos);
    ASSERT_FALSE(handler.notes.empty());
    EXPECT_EQ(handler.notes.front(), "close");
}

}  // namespace
