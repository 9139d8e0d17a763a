// The small pieces the meeting windows place into their forms: interpreter
// rows, the help tip with an arrow and the personal-meeting-ID change
// reminder, each in a real window driven with mouse and key messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "invoke/CMethodInvokeManager.h"
#include "meetings/schedule/CPMIChangeReminder.h"
#include "meetings/schedule/CScheduleHelpTipWithArrow.h"
#include "meetings/schedule/CScheduleInterpreterItem.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

std::wstring Str(int id) {
    return LoadResString(id).GetString();
}

// The deferred-call window the rows post to, for the life of a test.
class DeferredCalls {
public:
    DeferredCalls() : manager_(::GetModuleHandleW(nullptr)), previous_(GetMethodInvokeWnd()) {
        GetMethodInvokeWnd() = manager_.Window();
    }
    ~DeferredCalls() {
        HWND window = GetMethodInvokeWnd();
        DestroyMethodInvokeWnd(window);
        GetMethodInvokeWnd() = previous_;
    }

private:
    CMethodInvokeManager manager_;
    HWND previous_;
};

class InterpreterRows : public ::testing::Test, public IInterpretSink {
protected:
    void SetUp() override {
        list = new DuiLib::CVerticalLayoutUI;
        host.reset(new tktest::DuiHost(list, 700, 300));
        row = AddRow();
    }
    CScheduleInterpreterItem* AddRow() {
        auto* added = new CScheduleInterpreterItem(&host->pm, host.get(), this);
        list->Add(added);
        host->Layout();
        return added;
    }
    void OnInterpreterRemove(CScheduleInterpreterItem* removed) override {
        removes.push_back(removed);
        list->Remove(removed);
    }
    void OnInterpreterChanged(CScheduleInterpreterItem* changed, int what) override {
        changes.push_back(what);
        EXPECT_EQ(changed, row);
    }
    void Click(DuiLib::CControlUI* control) { host->Click(tktest::DuiHost::Centre(control->GetPos())); }
    // Picks item `index` of the focused combo with the keyboard: Home, then
    // Down (which passes over disabled items) until it is reached.
    void Choose(DuiLib::CComboUI* combo, int index) {
        combo->SetFocus();
        host->Key(VK_HOME);
        for (int i = 0; i < 10 && combo->GetCurSel() != index; ++i) host->Key(VK_DOWN);
        ASSERT_EQ(combo->GetCurSel(), index);
    }
    std::vector<int> Values() {
        Cmm::CStringT<wchar_t> address;
        int first = -2, second = -2;
        row->GetValues(address, first, second);
        return {first, second};
    }

    tktest::ResourceModuleScope resources;
    DeferredCalls deferred;
    DuiLib::CVerticalLayoutUI* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    CScheduleInterpreterItem* row = nullptr;
    std::vector<CScheduleInterpreterItem*> removes;
    std::vector<int> changes;
};

TEST_F(InterpreterRows, ANewRowOffersNineLanguagesWithFlagsAndStartsWithTheFirst) {
    ASSERT_NE(row->GetFirstCombo(), nullptr);
    ASSERT_NE(row->GetSecondCombo(), nullptr);
    ASSERT_EQ(row->GetFirstCombo()->GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
        DuiLib::CControlUI* item = row->GetFirstCombo()->GetItemAt(i);
        EXPECT_EQ(std::wstring(item->GetText()), Str(9201 + i));
        EXPECT_EQ(item->GetTag(), static_cast<UINT_PTR>(i));
        EXPECT_NE(std::wstring(item->GetBkImage()).find(CScheduleInterpreterItem::LanguageFlagImage(i).GetString()),
                  std::wstring::npos);
    }
    EXPECT_EQ(std::wstring(CScheduleInterpreterItem::LanguageFlagImage(0).GetString()), L"lan_united_states_16.png");
    EXPECT_EQ(std::wstring(CScheduleInterpreterItem::LanguageFlagImage(9).GetString()), L"lan_united_states_16.png");
    EXPECT_EQ(CScheduleInterpreterItem::LanguageNameString(-1), 9201);
    EXPECT_EQ(Values(), (std::vector<int>{0, -1}));
    EXPECT_FALSE(row->GetSecondCombo()->GetItemAt(0)->IsEnabled());  // never the first's language
    EXPECT_EQ(std::wstring(row->GetAddressEdit()->GetPromptText()), L"interpreter@example.com");
    EXPECT_EQ(row->GetFixedHeight(), 40);  // the line and its padding; no error line
    EXPECT_TRUE(changes.empty());
}

TEST_F(InterpreterRows, TheSecondLanguageMovesOnWhenTheFirstTakesItWrappingAfterTheLast) {
    Choose(row->GetSecondCombo(), 3);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 1);
    changes.clear();
    Choose(row->GetFirstCombo(), 3);
    EXPECT_TRUE(changes.empty());  // the first language and the silent move tell nobody
    EXPECT_EQ(Values(), (std::vector<int>{3, 4}));
    EXPECT_FALSE(row->GetSecondCombo()->GetItemAt(3)->IsEnabled());
    EXPECT_TRUE(row->GetSecondCombo()->GetItemAt(0)->IsEnabled());
    EXPECT_NE(std::wstring(row->GetFirstCombo()->GetForeImage()).find(L"lan_germany_16.png"), std::wstring::npos);

    Choose(row->GetSecondCombo(), 8);
    changes.clear();
    Choose(row->GetFirstCombo(), 8);
    EXPECT_EQ(Values(), (std::vector<int>{8, 0}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(InterpreterRows, SwapExchangesBothLanguagesOnlyWhenBothAreChosen) {
    Click(row->GetSwapButton());  // the second has none yet
    EXPECT_EQ(Values(), (std::vector<int>{0, -1}));
    row->SetValues(L"anna@example.com", 2, 5);
    changes.clear();  // the typed-address report of the new text
    Click(row->GetSwapButton());
    EXPECT_EQ(Values(), (std::vector<int>{5, 2}));
    EXPECT_FALSE(row->GetSecondCombo()->GetItemAt(5)->IsEnabled());
    EXPECT_TRUE(row->GetSecondCombo()->GetItemAt(2)->IsEnabled());
    Cmm::CStringT<wchar_t> address;
    int first = 0, second = 0;
    row->GetValues(address, first, second);
    EXPECT_EQ(std::wstring(address.GetString()), L"anna@example.com");
    EXPECT_TRUE(changes.empty());
}

TEST_F(InterpreterRows, TypingIsReportedAndDeleteRemovesTheRowAfterTheClick) {
    Click(row->GetAddressEdit());
    host->Send(WM_CHAR, L'a', 0);
    EXPECT_EQ(changes, std::vector<int>{0});
    Click(row->GetDeleteButton());
    EXPECT_TRUE(removes.empty());  // not inside the click
    tktest::Pump();
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0], row);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(InterpreterRows, ErrorsShowTheirTextMarkTheirControlAndGrowTheRow) {
    const struct {
        int kind;
        int text;
        bool addressMarked, comboMarked;
    } cases[] = {{1, 33270, true, false}, {2, 33271, true, false}, {3, 33272, true, false}, {4, 33273, false, true}};
    for (const auto& c : cases) {
        row->SetError(c.kind);
        EXPECT_EQ(std::wstring(row->GetErrorText().GetString()), Str(c.text)) << c.kind;
        EXPECT_EQ(row->GetFixedHeight(), 60) << c.kind;
        EXPECT_EQ(std::wstring(row->GetAddressEdit()->GetNormalImage()).find(L"?error") != std::wstring::npos,
                  c.addressMarked)
            << c.kind;
        host->Layout();
    }
    row->SetError(0);
    EXPECT_EQ(row->GetErrorText().GetLength(), 0);
    EXPECT_EQ(row->GetFixedHeight(), 40);
    EXPECT_EQ(std::wstring(row->GetAddressEdit()->GetNormalImage()).find(L"?error"), std::wstring::npos);
}

TEST_F(InterpreterRows, AnErrorIsAnnouncedOnceEachTimeTheFocusEntersTheRow) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    auto announced = [] { return std::wstring(GetAnnouncerHolder().window->GetAlertLabel()->GetText()); };
    row->SetError(2);
    Click(row->GetAddressEdit());
    tktest::Pump();
    EXPECT_EQ(announced(), Str(33271));
    EXPECT_TRUE(row->IsAnnounced());
    GetAnnouncerHolder().window->GetAlertLabel()->SetText(L"");
    row->GetSwapButton()->SetFocus();  // still inside the row
    tktest::Pump();
    EXPECT_EQ(announced(), L"");
    host->pm.SetFocus(nullptr);  // out of the row, then back in
    tktest::Pump();
    EXPECT_FALSE(row->IsAnnounced());
    Click(row->GetAddressEdit());
    tktest::Pump();
    EXPECT_EQ(announced(), Str(33271));
    CloseAnnouncerWindow(GetAnnouncerHolder());
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(InterpreterRows, ARowDeletedBeforeItsDeferredCallsRunIsNotCalled) {
    Click(row->GetDeleteButton());
    list->Remove(row, true);  // the owner deletes it first
    delete row;
    row = nullptr;
    tktest::Pump();
    EXPECT_TRUE(removes.empty());
}

TEST(ScheduleHelpTip, SizesItselfToTheTextAndClosesWhenItLosesTheFocus) {
    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner(WS_POPUP | WS_VISIBLE);
    CScheduleHelpTipWithArrow tip;
    ASSERT_NE(tip.Create(owner.hwnd, L"help", WS_POPUP, WS_EX_TOOLWINDOW, 50, 50, 10, 10), nullptr);
    tip.SetText(L"Short help.");
    RECT small = {};
    tip.GetWindowRect(&small);
    tip.SetText(L"A much longer help text that has to wrap over several lines because the tip is never "
                L"wider than its limit, so it grows downwards instead.");
    RECT tall = {};
    tip.GetWindowRect(&tall);
    EXPECT_LE(tall.right - tall.left, DuiLib::CHighDpi::ToPixel(CScheduleHelpTipWithArrow::kWidthLimit, &tip));
    EXPECT_GT(tall.bottom - tall.top, small.bottom - small.top);
    EXPECT_EQ(tall.left, small.left);  // resized, not moved
    // The arrow sits under the text, centred, pointing down at what the tip
    // stands on (its owner puts the window's bottom edge on that control).
    tip.GetPaintManager()->UpdateLayout();
    DuiLib::CControlUI* arrow = tip.GetPaintManager()->FindControl(L"ctl_tip_arrow");
    DuiLib::CControlUI* text = tip.GetPaintManager()->FindControl(L"lb_info");
    ASSERT_TRUE(arrow && text);
    RECT client = {};
    ::GetClientRect(tip.GetHWND(), &client);
    const RECT at = arrow->GetPos();
    EXPECT_EQ(at.bottom, client.bottom);
    EXPECT_GE(at.top, text->GetPos().bottom);
    EXPECT_LE(std::abs((at.left + at.right) / 2 - client.right / 2), 1);
    EXPECT_NE(std::wstring(arrow->GetBkImage()).find(L"tip_arrow_down"), std::wstring::npos);
    tip.SetText(nullptr);              // nothing
    RECT same = {};
    tip.GetWindowRect(&same);
    EXPECT_TRUE(tktest::SameRect(same, tall));

    tip.ShowWindowCmd(SW_SHOW);
    ::SetFocus(tip.GetHWND());
    ::SetFocus(owner.hwnd);
    tktest::Pump();
    EXPECT_FALSE(tip.IsWindow());
}

TEST(PMIChangeReminder, IsSixtyFiveHighOrEightyThreeForTheRussianUI) {
    tktest::ResourceModuleScope resources;
    for (int language : {1033, 1049}) {
        CPMIChangeReminder::LanguageOverride() = language;
        auto* form = new DuiLib::CVerticalLayoutUI;
        auto* owner = new DuiLib::CVerticalLayoutUI;
        owner->SetVisible(false);
        form->Add(owner);
        tktest::DuiHost host(form, 400, 300);
        auto* reminder = new CPMIChangeReminder(&host.pm, &host, owner);
        owner->Add(reminder);
        host.Layout();
        const int expected = language == 1049 ? 83 : 65;
        EXPECT_TRUE(owner->IsVisible());
        EXPECT_EQ(reminder->GetFixedHeight(), expected) << language;
        EXPECT_EQ(std::wstring(host.Find(L"text_change_reminder")->GetText()), Str(3018));
        if (language == 1049) {
            EXPECT_EQ(owner->GetFixedHeight(), 83);
            EXPECT_EQ(host.Find(L"text_change_reminder")->GetFixedHeight(), 83);
        }
    }
    CPMIChangeReminder::LanguageOverride() = 0;
}

}  // namespace
