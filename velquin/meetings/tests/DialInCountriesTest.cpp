// The dial-in countries: their names from the resource module's list, and
// the picker window driven with real mouse and key messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "meetings/schedule/CSelectCountries.h"
#include "LayoutFaults.h"
#include "meetings/schedule/DialInCountryTable.h"

namespace {

using Codes = std::vector<Cmm::CStringT<wchar_t>>;

TEST(DialInCountryNames, AListOfSingleMemberObjectsGivesBothMaps) {
    DialInCountryNames names;
    ASSERT_TRUE(ParseDialInCountryNames(
        R"([{"US": "United States"}, {"TW": "ignored"}, {"DE": "Germany"}, {"DE": "Deutschland"},
            7, "text", {}, {"FR": 5}, [1], {"CZ": "Czech Republic"}])",
        L"Taiwan, Region", names));
    EXPECT_EQ(names.nameByCode.size(), 4u);
    EXPECT_EQ(names.nameByCode[L"TW"], L"Taiwan, Region");
    EXPECT_EQ(names.nameByCode[L"DE"], L"Deutschland");  // a later entry wins
    EXPECT_EQ(names.codeByName[L"Czech Republic"], L"CZ");
    EXPECT_EQ(names.codeByName[L"Germany"], L"DE");
}

TEST(DialInCountryNames, TextThatIsNoArrayGivesEmptyMaps) {
    for (const char* json : {"", "{", "{\"US\": \"United States\"}", "\"US\"", "[{\"US\": \"x\"}"}) {
        DialInCountryNames names;
        names.nameByCode[L"old"] = L"old";
        EXPECT_FALSE(ParseDialInCountryNames(json, L"", names)) << json;
        EXPECT_TRUE(names.nameByCode.empty() && names.codeByName.empty()) << json;
    }
}

TEST(DialInCountryNames, EveryLanguageFindsTheShippedList) {
    tktest::ResourceModuleScope resources;
    for (LANGID language : {1033, 1031, 1036, 1041, 1042, 1049, 2052, 2070, 3076, 3082}) {
        DialInCountryNames names;
        ASSERT_TRUE(LoadDialInCountryNames(resources.Module(), language, L"Taiwan", names)) << language;
        EXPECT_EQ(names.nameByCode[L"US"], L"United States");
        EXPECT_GE(names.nameByCode.size(), 50u);
    }
    EXPECT_EQ(DialInCountryListIdForLanguage(1031), 957);
    EXPECT_EQ(DialInCountryListIdForLanguage(9999), 951);
    DialInCountryNames none;
    EXPECT_FALSE(LoadDialInCountryNames(nullptr, 1033, L"", none));
}

TEST(DialInCountryRows, SortByNameKeepingEqualNamesInOrder) {
    std::vector<CountryRowRecord> rows = {{L"ZA", L"South Africa"}, {L"A1", L"Austria"}, {L"X", L""},
                                          {L"A2", L"Austria"},      {L"AT", L"Zambia"}};
    SortCountryRows(rows, 1033);
    std::wstring order;
    for (const auto& row : rows) order += row.code + L" ";
    EXPECT_EQ(order, L"X A1 A2 ZA AT ");
    // German collation puts an umlaut beside its vowel; without the locale
    // (Wine may lack it) the plain order stands. Either way the sort is
    // stable and complete.
    std::vector<CountryRowRecord> german = {{L"ZA", L"Zypern"}, {L"AT", L"\u00d6sterreich"}, {L"OM", L"Oman"}};
    SortCountryRows(german, 1031);
    EXPECT_EQ(german.size(), 3u);
    EXPECT_EQ(german[0].code, L"OM");
}

class CountryPicker : public ::testing::Test, public ICountrySelectionDoneSink {
protected:
    void SetUp() override {
        names = {{L"US", L"United States"}, {L"DE", L"Germany"}, {L"CZ", L"Czech Republic"},
                 {L"GB", L"United Kingdom"}, {L"JP", L"Japan"}};
        picker.reset(new CSelectCountries(&names, &codes, this));
        ASSERT_NE(picker->Create(owner.hwnd, L"picker", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0x100, 100, 100, 520, 420),
                  nullptr);
        selection.selected = {L"US"};
        selection.offered = {L"US", L"DE", L"CZ", L"GB", L"JP"};
        selection.tollFree = 1;
        selection.tollFreeAvailable = 1;
        picker->LoadSelection(selection);
        picker->ShowWindowCmd(SW_SHOWNOACTIVATE);
        picker->GetPaintManager()->UpdateLayout();
    }
    void TearDown() override {
        if (picker->IsWindow()) picker->DestroyWindow();
    }
    void OnCountrySelectionDone(const Codes& chosen, bool tollFree) override {
        reported.push_back(chosen);
        reportedTollFree.push_back(tollFree);
    }
    DuiLib::CControlUI* Find(const wchar_t* name) { return picker->GetPaintManager()->FindControl(name); }
    DuiLib::CListUI* List() { return static_cast<DuiLib::CListUI*>(Find(L"list_countries")); }
    CSelectCountryItem* Row(const wchar_t* code) {
        for (int i = 0; i < List()->GetCount(); ++i) {
            auto* row = static_cast<CSelectCountryItem*>(List()->GetItemAt(i));
            if (row->Code() == code) return row;
        }
        return nullptr;
    }
    void Click(DuiLib::CControlUI* control) {
        const RECT r = control->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(picker->GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(picker->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(picker->GetHWND(), WM_LBUTTONUP, 0, at);
    }
    void Key(UINT vk) {
        ::SendMessageW(picker->GetHWND(), WM_KEYDOWN, vk, 1);
        ::SendMessageW(picker->GetHWND(), WM_KEYUP, vk, 0xC0000001);
    }
    std::wstring Selected() { return Find(L"txt_selected")->GetText().GetData(); }

    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner;
    std::map<std::wstring, std::wstring> names, codes;
    DialInCountrySelection selection;
    std::unique_ptr<CSelectCountries> picker;
    std::vector<Codes> reported;
    std::vector<bool> reportedTollFree;
};

TEST_F(CountryPicker, EveryRowAndTheTollFreeChoiceAreWhole) {
    tktest::Pump();
    picker->GetPaintManager()->UpdateLayout();
    std::vector<std::string> faults;
    meetingtest::CollectLayoutFaults(static_cast<DuiLib::CContainerUI*>(picker->GetPaintManager()->GetRoot()), faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    // The first row starts inside the list's frame; each row's box and name
    // lie in the row, the name from the left.
    const RECT list = List()->GetPos();
    ASSERT_GT(List()->GetCount(), 0);
    auto* first = static_cast<CSelectCountryItem*>(List()->GetItemAt(0));
    EXPECT_GE(first->GetPos().top, list.top + static_cast<int>(List()->GetBorderSize()));
    auto* box = static_cast<DuiLib::CCheckBoxUI*>(first->FindSubControl(L"chk_country"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTextStyle() & DT_CENTER, 0u);
    auto* tollFree = static_cast<DuiLib::CCheckBoxUI*>(Find(L"chk_toll_free"));
    EXPECT_EQ(tollFree->GetTextStyle() & DT_CENTER, 0u);
    const RECT root = picker->GetPaintManager()->GetRoot()->GetPos();
    EXPECT_LE(tollFree->GetPos().bottom, root.bottom);
    EXPECT_TRUE(Find(L"txt_selected")->IsOutlineFocus());
    meetingtest::SaveWindowShot(picker->GetHWND(), picker->GetPaintManager(), "dial-in-country-picker");
}

TEST_F(CountryPicker, ASingleChosenCountryCannotBeUntickedATickedSecondFreesBoth) {
    ASSERT_EQ(List()->GetCount(), 5);
    EXPECT_EQ(static_cast<CSelectCountryItem*>(List()->GetItemAt(0))->Name(), L"Czech Republic");  // by name
    ASSERT_TRUE(Row(L"US")->IsTicked());
    EXPECT_FALSE(Row(L"US")->CheckBox()->IsEnabled());
    Click(Row(L"US")->CheckBox());  // disabled: nothing changes
    EXPECT_EQ(picker->Chosen(), std::vector<std::wstring>{L"US"});

    Click(Row(L"JP")->CheckBox());
    EXPECT_EQ(picker->Chosen(), (std::vector<std::wstring>{L"US", L"JP"}));
    EXPECT_TRUE(Row(L"US")->CheckBox()->IsEnabled());
    EXPECT_TRUE(Row(L"JP")->CheckBox()->IsEnabled());
    EXPECT_EQ(Selected(), L"United States\r\nJapan");  // in the order chosen

    Click(Row(L"US")->CheckBox());
    EXPECT_EQ(picker->Chosen(), std::vector<std::wstring>{L"JP"});
    EXPECT_FALSE(Row(L"JP")->CheckBox()->IsEnabled());
    EXPECT_EQ(Selected(), L"Japan");
}

TEST_F(CountryPicker, SearchShowsTheMatchingRowsInAnyCaseAndLeavesTheChoice) {
    auto* search = static_cast<DuiLib::CEditUI*>(Find(L"edit_search"));
    ASSERT_NE(search, nullptr);
    search->SetFocus();
    for (const wchar_t* p = L"UNITED"; *p; ++p) ::SendMessageW(picker->GetHWND(), WM_CHAR, *p, 0);
    std::wstring shown;
    for (int i = 0; i < List()->GetCount(); ++i)
        if (List()->GetItemAt(i)->IsVisible()) shown += static_cast<CSelectCountryItem*>(List()->GetItemAt(i))->Code() + L" ";
    EXPECT_EQ(shown, L"GB US ");
    EXPECT_EQ(picker->Chosen(), std::vector<std::wstring>{L"US"});
    for (int i = 0; i < 6; ++i) ::SendMessageW(picker->GetHWND(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(std::wstring(search->GetText()), L"");
    int visible = 0;
    for (int i = 0; i < List()->GetCount(); ++i) visible += List()->GetItemAt(i)->IsVisible();
    EXPECT_EQ(visible, 5);
}

TEST_F(CountryPicker, KeysMoveAndTickRowsAndDoneReportsTheChoice) {
    ASSERT_TRUE(List()->SelectItem(0));  // Czech Republic
    Key(VK_SPACE);
    EXPECT_EQ(picker->Chosen(), (std::vector<std::wstring>{L"US", L"CZ"}));
    Key(VK_DOWN);  // Germany
    EXPECT_EQ(List()->GetCurSel(), 1);
    Key(VK_RETURN);
    EXPECT_EQ(picker->Chosen(), (std::vector<std::wstring>{L"US", L"CZ", L"DE"}));
    Key(VK_UP);
    Key(VK_RETURN);  // Czech Republic again: unticked
    EXPECT_EQ(picker->Chosen(), (std::vector<std::wstring>{L"US", L"DE"}));

    Click(Find(L"btn_done"));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (Codes{L"US", L"DE"}));
    EXPECT_TRUE(reportedTollFree[0]);
    tktest::Pump();
    EXPECT_FALSE(picker->IsWindow());  // closed by the posted WM_CLOSE
    EXPECT_TRUE(picker->Rows().empty());
}

TEST_F(CountryPicker, TollFreeTickedButNotAvailableIsReportedAsNotTollFree) {
    selection.tollFreeAvailable = 0;
    picker->LoadSelection(selection);
    EXPECT_FALSE(Find(L"chk_toll_free")->IsVisible());
    picker->Done();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reportedTollFree[0]);
    // A code the names lack gets an empty name; cancel reports nothing.
    TearDown();
    selection.offered.push_back(L"XX");
    ASSERT_NE(picker->Create(owner.hwnd, L"picker", WS_POPUP, 0x100, 0, 0, 520, 420), nullptr);
    picker->LoadSelection(selection);
    EXPECT_EQ(Row(L"XX")->Name(), L"");
    Key(VK_ESCAPE);
    tktest::Pump();
    EXPECT_FALSE(picker->IsWindow());
    EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
