// The actions row of app-template cards: how actions split into buttons and
// the More menu, the buttons' looks, and what a click or a menu choice hands
// to the host's common-app service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/template/CAppTemplateButtonActionsItem.h"
#include "chat/messages/template/CMarkdownSafeDrawMenu.h"
#include "chat/messages/tests/TemplateActionsFixture.h"
#include "MenuPicture.h"
#include "strings/ResourceStrings.h"

namespace chattest {
namespace {

using ns_qumo_messager::IMessageTemplateActions;

// An actions element of `count` actions "a1".."aN" (value "vN"), the
// action of `styled` (1-based, 0: none) with `style`; `limit` as JSON text
// (empty: none given).
std::string ActionsJson(int count, const std::string& limit, int styled = 0, int style = 0) {
    std::string json = "[{\"type\":5,\"elementId\":\"e-act\"";
    if (!limit.empty()) json += ",\"limit\":" + limit;
    json += ",\"actions\":[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) json += ",";
        json += "{\"text\":\"a" + std::to_string(i) + "\",\"value\":\"v" + std::to_string(i) + "\"";
        if (i == styled) json += ",\"style\":" + std::to_string(style);
        json += "}";
    }
    return json + "]}]";
}

// The menu a timer acts on once it shows, and where it showed.
CMarkdownSafeDrawMenu* g_openMenu = nullptr;
RECT g_menuRect{};

// Looks again on the next tick while the menu is not shown yet: a loaded
// machine may take longer than one tick to show it.
void CALLBACK ChooseLastEntry(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_openMenu && !g_openMenu->IsVisible()) return;
    ::KillTimer(nullptr, id);
    if (!g_openMenu) return;
    ::GetWindowRect(g_openMenu->m_hWnd, &g_menuRect);
    for (int i = 0; i < 3; ++i) ::PostMessageW(g_openMenu->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    ::PostMessageW(g_openMenu->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
}

class TemplateButtons : public TemplateActionsFixture {
protected:
    CAppTemplateButtonActionsItem* Row(const std::string& json) {
        auto* row = Make<CAppTemplateButtonActionsItem>(kTemplateElementActions);
        row->SetActionsElement(First<IMessageTemplateActions>(json));
        host->Layout();
        return row;
    }
    static std::vector<std::wstring> ButtonTexts(CAppTemplateButtonActionsItem* row) {
        std::vector<std::wstring> texts;
        DuiLib::CContainerUI* buttons = row->GetButtonContainer();
        for (int i = 0; buttons && i < buttons->GetCount(); ++i) texts.push_back(buttons->GetItemAt(i)->GetText().GetData());
        return texts;
    }
    static std::vector<std::wstring> MenuLabels(CAppTemplateButtonActionsItem* row) {
        std::vector<std::wstring> labels;
        for (const auto& entry : row->OverflowActions()) labels.push_back(entry.second.label.c_str());
        return labels;
    }
    DuiLib::CControlUI* Button(CAppTemplateButtonActionsItem* row, int index) {
        return row->GetButtonContainer()->GetItemAt(index);
    }
};

TEST_F(TemplateButtons, ActionsSplitIntoButtonsAndTheMoreMenuByTheLimit) {
    const std::wstring more = LoadResString(6010).c_str();
    struct Case {
        int actions;
        std::string limit;
        std::vector<std::wstring> buttons;
        std::vector<std::wstring> menu;
    };
    const Case cases[] = {
        {6, "6", {L"a1", L"a2", L"a3", L"a4", L"a5", L"a6"}, {}},
        {7, "6", {L"a1", L"a2", L"a3", L"a4", L"a5", more}, {L"a6", L"a7"}},
        {5, "3", {L"a1", L"a2", more}, {L"a3", L"a4", L"a5"}},
        {3, "3", {L"a1", L"a2", L"a3"}, {}},
        // No button at all: the actions wait in a menu nobody can open.
        {3, "0", {}, {L"a1", L"a2", L"a3"}},
        // Above six (compared unsigned, so a negative one too), or none
        // given: six.
        {8, "9", {L"a1", L"a2", L"a3", L"a4", L"a5", more}, {L"a6", L"a7", L"a8"}},
        {7, "-1", {L"a1", L"a2", L"a3", L"a4", L"a5", more}, {L"a6", L"a7"}},
        {2, "", {L"a1", L"a2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.actions) + " actions, limit " + c.limit);
        CAppTemplateButtonActionsItem* row = Row(ActionsJson(c.actions, c.limit));
        EXPECT_EQ(c.buttons, ButtonTexts(row));
        EXPECT_EQ(c.menu, MenuLabels(row));
        EXPECT_EQ(c.buttons.size() > 0 && c.buttons.back() == more, row->GetMoreButton() != nullptr);
        int key = 1;
        for (const auto& entry : row->OverflowActions()) EXPECT_EQ(key++, entry.first);
    }
}

TEST_F(TemplateButtons, NullActionsAndAFailedListAreSkipped) {
    CAppTemplateButtonActionsItem* row =
        Row("[{\"type\":5,\"elementId\":\"e\",\"actions\":[null,{\"text\":\"go\",\"value\":\"g\"},null]}]");
    EXPECT_EQ(std::vector<std::wstring>{L"go"}, ButtonTexts(row));
    // Two actions and a null one fit a limit of two: no More button.
    row = Row("[{\"type\":5,\"limit\":2,\"actions\":[{\"text\":\"a1\"},null,{\"text\":\"a2\"}]}]");
    EXPECT_EQ((std::vector<std::wstring>{L"a1", L"a2"}), ButtonTexts(row));
    EXPECT_EQ(nullptr, row->GetMoreButton());
    row = Row("[{\"type\":5,\"fail\":[\"GetActions\"],\"actions\":[{\"text\":\"go\"}]}]");
    EXPECT_TRUE(ButtonTexts(row).empty());
    row->SetActionsElement(nullptr);
    EXPECT_TRUE(ButtonTexts(row).empty());
}

TEST_F(TemplateButtons, StylesGiveTheirLooksAndADisabledActionStaysDisabledInTheMenu) {
    struct Case {
        int style;
        bool enabled;
        const wchar_t* image;  // part of the normal (or disabled) image
    };
    const Case cases[] = {
        {1, true, L"template_msg_btn_primary_normal.svg"},
        {2, true, L"template_msg_btn_danger_normal.svg"},
        {3, false, L"template_msg_btn_disable.svg"},
        {0, true, L"template_msg_btn_normal.svg"},
        {7, true, L"template_msg_btn_normal.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CAppTemplateButtonActionsItem* row = Row(ActionsJson(2, "", 1, c.style));
        auto* button = static_cast<DuiLib::CButtonUI*>(Button(row, 0)->GetInterface(L"Button"));
        EXPECT_EQ(c.enabled, button->IsEnabled());
        const std::wstring image = c.enabled ? button->GetNormalImage() : button->GetDisabledImage();
        EXPECT_NE(std::wstring::npos, image.find(c.image)) << image;
        EXPECT_EQ(c.enabled, row->ButtonActions().at(button).enabled);
    }
    // Overflowing, it is a disabled menu entry.
    CAppTemplateButtonActionsItem* row = Row(ActionsJson(4, "2", 3, 3));
    EXPECT_TRUE(row->OverflowActions().at(1).enabled);
    EXPECT_FALSE(row->OverflowActions().at(2).enabled);
}

// The row is filled before it joins the list's window, as the sub-body
// fills it.
TEST_F(TemplateButtons, ALongLabelIsCutAt120AndShownWholeInTheTooltip) {
    const std::string longLabel(60, 'W');
    auto* row = Make<CAppTemplateButtonActionsItem>(kTemplateElementActions, false);
    row->SetActionsElement(First<IMessageTemplateActions>("[{\"type\":5,\"actions\":[{\"text\":\"" + longLabel +
                                                          "\"},{\"text\":\"OK\"}]}]"));
    contents->Add(row);
    host->Layout();
    auto* wide = static_cast<DuiLib::CButtonUI*>(Button(row, 0)->GetInterface(L"Button"));
    auto* narrow = static_cast<DuiLib::CButtonUI*>(Button(row, 1)->GetInterface(L"Button"));
    EXPECT_FALSE(wide->IsAutoCalcWidth());
    EXPECT_EQ(CAppTemplateButtonActionsItem::kMaxButtonWidth, wide->GetFixedWidth());
    EXPECT_EQ(std::wstring(longLabel.begin(), longLabel.end()), wide->GetToolTip().GetData());
    EXPECT_TRUE(narrow->IsAutoCalcWidth());
    const RECT pos = narrow->GetPos();
    EXPECT_LT(pos.right - pos.left, host->pm.ScalePixel(CAppTemplateButtonActionsItem::kMaxButtonWidth));
}

TEST_F(TemplateButtons, AClickHandsTheActionToTheAppOncePerDoubleClickSpan) {
    CAppTemplateButtonActionsItem* row = Row(ActionsJson(3, ""));
    host->Click(tktest::DuiHost::Centre(Button(row, 1)->GetPos()));
    ASSERT_EQ(1u, T().ButtonRequests().size());
    const ns_qumo_messager::TemplateActionRequest& sent = T().ButtonRequests().back();
    EXPECT_EQ(Text(kBen), sent.sessionId);
    EXPECT_EQ(Text(kTemplateMessage), sent.messageId);
    EXPECT_EQ(Text(L"e-act"), sent.elementId);
    EXPECT_EQ(Text(L"a2"), sent.label);
    EXPECT_EQ(Text(L"v2"), sent.value);
    EXPECT_TRUE(sent.spare.IsEmpty());
    // The second click of a double click sends nothing; a later one does.
    host->Click(tktest::DuiHost::Centre(Button(row, 1)->GetPos()));
    EXPECT_EQ(1u, T().ButtonRequests().size());
    Later(600);
    host->Click(tktest::DuiHost::Centre(Button(row, 2)->GetPos()));
    ASSERT_EQ(2u, T().ButtonRequests().size());
    EXPECT_EQ(Text(L"a3"), T().ButtonRequests().back().label);
    // The row stays as it was.
    EXPECT_EQ((std::vector<std::wstring>{L"a1", L"a2", L"a3"}), ButtonTexts(row));
    EXPECT_TRUE(Button(row, 1)->IsEnabled());
}

TEST_F(TemplateButtons, WithoutTheServiceOrAnUnknownMenuIdNothingIsSent) {
    CAppTemplateButtonActionsItem* row = Row(ActionsJson(8, "3"));
    row->OnMenuCommand(0);
    row->OnMenuCommand(99);
    EXPECT_TRUE(T().ButtonRequests().empty());
    env.App().SetServiceAvailable(HostService::CommonAppService, false);
    row->OnMenuCommand(1);
    EXPECT_TRUE(T().ButtonRequests().empty());
    env.App().SetServiceAvailable(HostService::CommonAppService, true);
    row->OnMenuCommand(6);
    ASSERT_EQ(1u, T().ButtonRequests().size());
    EXPECT_EQ(Text(L"a8"), T().ButtonRequests().back().label);
}

TEST_F(TemplateButtons, RowsWithAMoreButtonShareOneMenuUntilTheLastGoes) {
    const int before = GetMarkdownMenuUsers();
    CAppTemplateButtonActionsItem* first = Row(ActionsJson(7, ""));
    CAppTemplateButtonActionsItem* second = Row(ActionsJson(7, ""));
    Row(ActionsJson(2, ""));  // no More button: no hold on the menu
    ASSERT_NE(GetMarkdownMenu(), nullptr);
    EXPECT_EQ(before + 2, GetMarkdownMenuUsers());
    contents->Remove(first);
    vqtest::Pump();
    EXPECT_EQ(before + 1, GetMarkdownMenuUsers());
    contents->Remove(second);
    vqtest::Pump();
    EXPECT_EQ(before, GetMarkdownMenuUsers());
}

TEST_F(TemplateButtons, MoreOpensTheSharedMenuWhoseChoiceIsSent) {
    CAppTemplateButtonActionsItem* row = Row(ActionsJson(5, "3"));
    CMarkdownSafeDrawMenu* menu = GetMarkdownMenu();
    ASSERT_NE(menu, nullptr);
    // Once the menu shows, the keys choose the last of its three entries.
    g_openMenu = menu;
    g_menuRect = RECT{};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ChooseLastEntry);
    int clicksHeard = 0;  // by the window: the menu is the click's whole effect
    host->onNotify = [&](DuiLib::TNotifyUI& msg) { clicksHeard += msg.sType == L"click"; };
    host->Click(tktest::DuiHost::Centre(row->GetMoreButton()->GetPos()));
    vqtest::PumpUntil([&] { return !T().ButtonRequests().empty() && !menu->IsVisible(); });
    vqtest::PumpFor(50);
    ::KillTimer(nullptr, timer);
    g_openMenu = nullptr;
    host->onNotify = nullptr;
    EXPECT_EQ(0, clicksHeard);
    EXPECT_FALSE(menu->IsVisible());
    for (int id = 1; id <= 3; ++id) ASSERT_NE(nullptr, menu->FindItem(id)) << id;
    EXPECT_EQ(nullptr, menu->FindItem(4));
    tktest::ExpectMenuShowsEveryItem(*menu, host->GetHWND(), 6);
    ASSERT_EQ(1u, T().ButtonRequests().size());
    EXPECT_EQ(Text(L"a5"), T().ButtonRequests().back().label);
    EXPECT_EQ(Text(L"v5"), T().ButtonRequests().back().value);
    // It opened under the More button, a little over its bottom edge.
    const RECT button = row->GetMoreButton()->GetPos();
    POINT below{(button.left + button.right) / 2, button.bottom};
    ::ClientToScreen(host->GetHWND(), &below);
    EXPECT_LT(g_menuRect.top, below.y);
    EXPECT_GE(g_menuRect.top, below.y - 8);
}

TEST_F(TemplateButtons, ReadableTextListsTheButtons) {
    CAppTemplateButtonActionsItem* row = Row(ActionsJson(2, ""));
    Text text;
    row->GetReadableText(text);
    EXPECT_EQ(Text(L"a1 a2 \r\n"), text);
    row->EnableKeyboardAccess(false);
    EXPECT_FALSE(Button(row, 0)->IsKeyboardEnabled());
    EXPECT_FALSE(row->HasKeyboardFocus());
    Button(row, 1)->SetFocus();
    EXPECT_TRUE(row->HasKeyboardFocus());
}

}  // namespace
}  // namespace chattest
