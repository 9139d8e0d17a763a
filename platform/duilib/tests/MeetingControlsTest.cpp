// The meeting windows' own controls: the meeting-number input takes digits
// and separators up to its length, and the combo row whose closed label
// differs from its drop-list text; both driven with real messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CComboWnd.h"
#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

struct NumberEditFixture {
    NumberEditFixture() {
        auto* root = new CVerticalLayoutUI;
        edit = new CMeetingNumberEditUI;
        edit->SetFixedHeight(24);
        root->Add(edit);
        window.reset(new TestWindow(root, 300, 100));
        edit->SetFocus();
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) ::SendMessageW(window->GetHWND(), WM_CHAR, *p, 0);
    }
    CMeetingNumberEditUI* edit;
    std::unique_ptr<TestWindow> window;
};

}  // namespace

TEST(MeetingNumberEdit, TakesDigitsAndSeparatorsUpToItsLength) {
    struct Case {
        int length;
        const wchar_t* typed;
        const wchar_t* shown;
        const wchar_t* number;
    } cases[] = {
        {10, L"555 123-4567", L"555 123-4567", L"5551234567"},
        {10, L"55a5b1c2!3", L"555123", L"555123"},        // letters and signs refused
        {10, L"12345678901234", L"1234567890", L"1234567890"},  // ten digits at most
        {10, L"1-2-3-4 5", L"1-2-345", L"12345"},                 // and two separators
        {11, L"5551234567890", L"55512345678", L"55512345678"},
    };
    for (const Case& c : cases) {
        NumberEditFixture f;
        f.edit->SetNumberLength(c.length);
        f.Type(c.typed);
        EXPECT_EQ(std::wstring(f.edit->GetText()), c.shown) << c.typed;
        EXPECT_EQ(std::wstring(f.edit->GetNumberText()), c.number) << c.typed;
    }
}

TEST(MeetingNumberEdit, WithTheLettersFlagItAlsoTakesNamesWithoutTheNumberLimits) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {L"ab-c 12d", L"ab-c 12d"},
        {L"john.smith", L"john.smith"},
        {L"12345678901234", L"12345678901234"},  // no ten-digit limit
        {L"1-2-3-4 5", L"1-2-3-4 5"},            // nor two separators
        {L"a!b_c,D", L"abcD"},                    // signs are still refused
    };
    for (const Case& c : cases) {
        NumberEditFixture f;
        f.edit->SetLettersAllowed(true);
        f.Type(c.typed);
        EXPECT_EQ(std::wstring(f.edit->GetText()), c.shown) << c.typed;
    }
    NumberEditFixture f;
    f.edit->SetAttribute(L"letters", L"true");
    EXPECT_TRUE(f.edit->IsLettersAllowed());
    EXPECT_EQ(f.edit->GetMaxChar(), static_cast<UINT>(CMeetingNumberEditUI::kLettersMaxChar));
    f.edit->SetAttribute(L"letters", L"false");
    EXPECT_FALSE(f.edit->IsLettersAllowed());
    f.Type(L"ab12");
    EXPECT_EQ(std::wstring(f.edit->GetText()), L"12");
    EXPECT_EQ(f.edit->GetMaxChar(), 12u);
}

TEST(MeetingNumberEdit, ANumberSetShowsInGroupsAndTheTagBuildsIt) {
    NumberEditFixture f;
    f.edit->SetNumberText(L"5551234567");
    EXPECT_EQ(std::wstring(f.edit->GetText()), L"555 123 4567");
    f.edit->SetNumberLength(11);
    f.edit->SetNumberText(L"555-1234-5678 99");
    EXPECT_EQ(std::wstring(f.edit->GetText()), L"555 1234 5678");
    f.edit->SetNumberText(L"1234");
    EXPECT_EQ(std::wstring(f.edit->GetText()), L"1234");
    EXPECT_EQ(f.edit->GetInterface(L"MeetingNumberEdit"), f.edit);
    EXPECT_NE(f.edit->GetInterface(L"Edit"), nullptr);

    std::unique_ptr<CControlUI> built(CControlFactory::Instance().CreateControl(L"MeetingNumberEdit"));
    ASSERT_NE(built, nullptr);
    built->SetAttribute(L"numberlength", L"11");
    EXPECT_EQ(static_cast<CMeetingNumberEditUI*>(built->GetInterface(L"MeetingNumberEdit"))->GetNumberLength(), 11);
    // The combo and calendar the meeting windows build exist beside them.
    std::unique_ptr<CControlUI> combo(CControlFactory::Instance().CreateControl(L"Combo"));
    std::unique_ptr<CControlUI> calendar(CControlFactory::Instance().CreateControl(L"Calendar"));
    EXPECT_NE(combo, nullptr);
    EXPECT_NE(calendar, nullptr);
}

TEST(ListComboLabelElement, TheClosedComboShowsTheRowsLabelAndKeepsItsKey) {
    auto* root = new CVerticalLayoutUI;
    auto* combo = new CComboUI;
    combo->SetFixedHeight(24);
    combo->SetFixedWidth(200);
    const wchar_t* keys[] = {L"Asia/Shanghai", L"Europe/Berlin", L"Plain/Row"};
    for (int i = 0; i < 3; ++i) {
        auto* row = new CListComboLabelElementUI;
        row->SetText((std::wstring(L"(GMT+0") + std::to_wstring(i) + L":00) zone " + std::to_wstring(i)).c_str());
        if (i < 2) row->SetComboText((std::wstring(L"Time zone: zone ") + std::to_wstring(i)).c_str());
        row->SetUserData(keys[i]);
        row->SetFixedHeight(20);
        combo->Add(row);
    }
    root->Add(combo);
    TestWindow window(root, 300, 200);
    window.Click(TestWindow::Centre(combo->GetPos()));
    ASSERT_TRUE(combo->IsDropped());
    HWND drop = combo->GetDropWindow()->GetHWND();
    TestWindow::Click(drop, TestWindow::Centre(combo->GetItemAt(1)->GetPos()));
    TestWindow::Pump();
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(std::wstring(combo->GetText()), L"Time zone: zone 1");
    EXPECT_EQ(std::wstring(combo->GetItemAt(1)->GetText()), L"(GMT+01:00) zone 1");
    EXPECT_EQ(std::wstring(combo->GetItemAt(combo->GetCurSel())->GetUserData()), L"Europe/Berlin");
    combo->SelectItem(2);  // without a label the row's text shows
    EXPECT_EQ(std::wstring(combo->GetText()), L"(GMT+02:00) zone 2");

    std::unique_ptr<CControlUI> built(CControlFactory::Instance().CreateControl(L"ListComboLabelElement"));
    ASSERT_NE(built, nullptr);
    built->SetAttribute(L"combotext", L"closed");
    built->SetAttribute(L"text", L"open");
    EXPECT_EQ(std::wstring(static_cast<CListComboLabelElementUI*>(built->GetInterface(L"ListComboLabelElement"))
                               ->GetComboText()),
              L"closed");
}
