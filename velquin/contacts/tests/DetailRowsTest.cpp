// The detail panel's key/value rows and member-row pool, and the member rows
// with their shared buttons, on a plain window with the resource module:
// which field becomes which row, rows kept in place, the pool's bounds and
// the one set of member buttons moving between rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DetailTestText.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMemberItem.h"
#include "controls/CNewAvatarUI.h"
#include "richedit/CKVHLayoutUI.h"
#include "strings/ResourceStrings.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using detailtest::Res;
using detailtest::U8;


// Makes the layouts' avatars.
class AvatarFactory : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        return className && wcscmp(className, L"NewAvatarUI") == 0 ? new CNewAvatarUI() : nullptr;
    }
};

class DetailRows : public ::testing::Test {
protected:
    void SetUp() override {
        resources = std::make_unique<tktest::ResourceModuleScope>();
        ASSERT_NE(resources->Module(), nullptr);
        root = new DuiLib::CVerticalLayoutUI();
        host = std::make_unique<tktest::DuiHost>(root, 700, 600);
        panel = new CContactsDetailPanel(&host->pm, &factory);
        root->Add(panel);
        panel->InitControls(POINT{35, 35});
        panel->ShowState(Text(), false, true, true, Text());
        host->Layout();
    }
    void TearDown() override {
        host.reset();
        resources.reset();
    }
    // The shown rows as "kind|key|value" (the value's whole text).
    std::vector<std::string> Rows() {
        host->Layout();
        std::vector<std::string> rows;
        for (CKVHLayoutUI* row : panel->VisibleInfoRows())
            rows.push_back(std::to_string(row->actionKind) + "|" + U8(row->GetKeyText().GetData()) + "|" + Value(row));
        return rows;
    }
    static std::string Value(CKVHLayoutUI* row) {
        const std::string full = row->GetValue() ? U8(row->GetValue()->GetFullText().GetData()) : std::string();
        return full.empty() ? U8(row->GetValueText().GetData()) : full;
    }
    // Member rows live in the channel layout's member list.
    CContactsMemberItem* AddMember(const wchar_t* id) {
        panel->ShowState(Text(), false, true, false, Text());
        auto* row = new CContactsMemberItem(&host->pm, &factory, nullptr, nullptr, id);
        EXPECT_TRUE(panel->AddMemberItem(row));
        return row;
    }

    AvatarFactory factory;
    std::unique_ptr<tktest::ResourceModuleScope> resources;
    std::unique_ptr<tktest::DuiHost> host;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CContactsDetailPanel* panel = nullptr;
};

// Each field of the record becomes its row, in the panel's order; empty
// texts add none, a second phone text equal to the first adds none, a
// labelled pair is an e-mail row when its value is an address.
TEST_F(DetailRows, EachFieldBecomesItsRowInOrder) {
    ContactDetailRecord record;
    record.text1 = L"Design";
    record.text3 = L"Boston office";
    record.text6 = L"+1 555 0140";
    record.phoneNumbers = {L"+1 555 0181", L"+1 555 0182"};
    record.pairs = {{L"Work", L"ben@work.test"}, {L"Desk", L"4711"}};
    record.text4 = L"+1 555 0100";
    record.text5 = L"+1 555 0100";
    record.text7 = L"ben@kovrano.test";
    record.text9 = L"not shown";
    record.text11 = L"an app";
    record.text12 = L"room address";
    panel->ShowContactInfo(record, false, true, true, true, false, true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "9|" + Res(33288) + "|Design", "11|" + Res(33290) + "|Boston office",
                          "5|" + Res(20106) + "|+1 555 0140", "2|" + Res(10891) + "|+1 555 0181", "2||+1 555 0182",
                          "4|Work|ben@work.test", "8|Desk|4711", "1|" + Res(20147) + "|+1 555 0100",
                          "4|" + Res(20107) + "|ben@kovrano.test", "7|" + Res(64112) + "|room address"}));
    // Short values are drawn whole in a laid-out row.
    for (CKVHLayoutUI* row : panel->VisibleInfoRows())
        EXPECT_EQ(U8(row->GetValueText().GetData()), Value(row)) << row->actionKind;
    // Without the first phone text the second is titled "Phone".
    record.text4.Empty();
    record.text5 = L"+1 555 0177";
    panel->ShowContactInfo(record, false, false, false, true, false, true);
    const std::vector<std::string> rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "1|" + Res(20105) + "|+1 555 0177"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "4|" + Res(20107) + "|ben@kovrano.test"), rows.end());
}

// Showing the same record again keeps every row object in place; a changed
// value refills only its row, and rows past the end are hidden, not removed.
TEST_F(DetailRows, RowsAreKeptInPlaceAndOnlyChangedOnesRefilled) {
    ContactDetailRecord record;
    record.text1 = L"Design";
    record.text2 = L"Product designer";
    record.text7 = L"ben@kovrano.test";
    panel->ShowContactInfo(record, false, false, true, true, false, true);
    const std::vector<CKVHLayoutUI*> before = panel->VisibleInfoRows();
    ASSERT_EQ(before.size(), 3u);
    panel->ShowContactInfo(record, false, false, true, true, false, true);
    EXPECT_EQ(panel->VisibleInfoRows(), before);
    record.text2 = L"Lead designer";
    record.text7.Empty();
    panel->ShowContactInfo(record, false, false, true, true, false, true);
    const std::vector<CKVHLayoutUI*> after = panel->VisibleInfoRows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(Value(after[1]), "Lead designer");
    EXPECT_FALSE(before[2]->IsVisible());
}

// An address wider than its row ends in "..." with the whole address as
// tooltip; one that fits has none.
TEST_F(DetailRows, AnAddressTooWideForItsRowIsShortened) {
    const std::wstring longAddress = std::wstring(90, L'a') + L"@kovrano.test";
    const std::wstring hugeAddress = std::wstring(10000, L'a') + L"@kovrano.test";
    for (const std::wstring& address : {std::wstring(L"ben@kovrano.test"), longAddress, hugeAddress}) {
        SCOPED_TRACE(U8(address.c_str()));
        ContactDetailRecord record;
        record.text7 = address.c_str();
        panel->ShowContactInfo(record, false, false, true, true, false, true);
        host->Layout();
        host->Layout();
        std::vector<CKVHLayoutUI*> rows = panel->VisibleInfoRows();
        ASSERT_EQ(rows.size(), 1u);
        const std::string shown = U8(rows[0]->GetValueText().GetData());
        const bool cut = address != L"ben@kovrano.test";
        EXPECT_EQ(U8(rows[0]->GetValue()->GetToolTip().GetData()), cut ? U8(address.c_str()) : "");
        EXPECT_EQ(shown.size() >= 3 && shown.substr(shown.size() - 3) == "...", cut);
        const RECT value = rows[0]->GetValuePos();
        const RECT row = rows[0]->GetPos();
        EXPECT_LE(value.right, row.right);
    }
}

// The pool takes rows while it holds at most 1000, takes a row once, and
// hands the oldest back first.
TEST_F(DetailRows, ThePoolIsBoundedAndFirstInFirstOut) {
    EXPECT_FALSE(panel->PoolMember(nullptr));
    auto* first = new CContactsMemberItem(&host->pm, &factory, nullptr, nullptr, L"a@x.test");
    auto* second = new CContactsMemberItem(&host->pm, &factory, nullptr, nullptr, L"b@x.test");
    EXPECT_TRUE(panel->PoolMember(first));
    EXPECT_TRUE(panel->PoolMember(first));
    EXPECT_TRUE(panel->PoolMember(second));
    EXPECT_EQ(panel->PooledCount(), 2u);
    EXPECT_EQ(panel->TakePooledMember(), first);
    panel->PopPooledMember();
    EXPECT_EQ(panel->TakePooledMember(), second);
    panel->PopPooledMember();
    delete first;
    delete second;
    std::vector<CContactsMemberItem*> rows;
    while (panel->PooledCount() <= CContactsDetailPanel::kPoolLimit) {
        rows.push_back(new CContactsMemberItem(&host->pm, &factory, nullptr, nullptr));
        ASSERT_TRUE(panel->PoolMember(rows.back()));
    }
    auto* refused = new CContactsMemberItem(&host->pm, &factory, nullptr, nullptr);
    EXPECT_FALSE(panel->PoolMember(refused));
    delete refused;
}

// A member row's labels: the role label right after the name, the status
// label only for presence 8, and a reset row without labels or id.
TEST_F(DetailRows, AMemberRowsLabelsComeAndGoWithItsState) {
    CContactsMemberItem* row = AddMember(L"ben@x.test");
    row->SetName(L"Ben Ortiz");
    row->ShowRoleLabel();
    row->ShowRoleLabel();
    ASSERT_TRUE(row->HasRoleLabel());
    DuiLib::CHorizontalLayoutUI* area = row->GetMotherArea();
    const int name = area->GetItemIndex(row->GetNameLabel());
    EXPECT_EQ(U8(area->GetItemAt(name + 1)->GetText().GetData()), Res(2692));
    struct Case {
        int presence;
        bool status;
    } cases[] = {{8, true}, {1, false}, {-1, false}};
    for (const Case& c : cases) {
        row->SetPresence(c.presence, L"");
        EXPECT_EQ(row->GetStatusLabel()->IsVisible(), c.status) << c.presence;
    }
    // A name too long for the row leaves the labels beside it their room as
    // soon as they show (the row keeps its size: no resize lays it out).
    row->SetName(std::wstring(200, L'b').c_str());
    host->Layout();
    row->SetPresence(8, L"");
    host->Layout();
    for (DuiLib::CControlUI* label : {area->GetItemAt(name + 1), static_cast<DuiLib::CControlUI*>(row->GetStatusLabel())}) {
        EXPECT_GT(label->GetPos().right, label->GetPos().left);
        EXPECT_LE(label->GetPos().right, area->GetPos().right);
    }
    row->Reset();
    EXPECT_FALSE(row->HasRoleLabel());
    EXPECT_TRUE(row->GetMemberId().IsEmpty());
    EXPECT_FALSE(row->GetStatusLabel()->IsVisible());
}

// One set of buttons serves every member row: showing it in one row takes it
// from the other, and deleting a row that holds it leaves it alive.
TEST_F(DetailRows, TheSharedButtonsMoveBetweenRowsAndOutliveThem) {
    CContactsMemberItem* a = AddMember(L"a@x.test");
    CContactsMemberItem* b = AddMember(L"b@x.test");
    host->Layout();
    host->Layout();
    SharedMemberButtons* set = SharedMemberButtons::Get();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->IsComplete());
    a->ShowSharedButtons(true);
    EXPECT_TRUE(a->HoldsSharedButtons());
    b->ShowSharedButtons(true);
    EXPECT_FALSE(a->HoldsSharedButtons());
    EXPECT_TRUE(b->HoldsSharedButtons());
    // The row takes them by the pointer only inside its area.
    const RECT area = a->GetMotherArea()->GetPos();
    EXPECT_FALSE(a->UpdateSharedButtonsAt(true, false, POINT{area.left - 5, area.top - 5}));
    EXPECT_TRUE(a->UpdateSharedButtonsAt(true, false, POINT{area.left + 5, (area.top + area.bottom) / 2}));
    EXPECT_TRUE(a->UpdateSharedButtonsAt(false, true, POINT{area.left + 5, (area.top + area.bottom) / 2}));
    EXPECT_FALSE(a->HoldsSharedButtons());
    b->ShowSharedButtons(true);
    panel->GetMemberList()->Remove(b, true);
    delete b;
    EXPECT_EQ(SharedMemberButtons::Get(), set);
    EXPECT_EQ(set->holder, nullptr);
    for (auto* button : set->buttons) EXPECT_EQ(button->GetParent(), nullptr);
}

}  // namespace

namespace {

// A name that needs more height than the name line allows is shortened with
// "..." and keeps the whole name as its tooltip; one that fits has none; the
// star beside it is never cut. A
// 10,000-character note is cut to the line with its whole text as tooltip.
TEST_F(DetailRows, ANameTooTallForItsLineEndsInDotsWithTheWholeNameAsTooltip) {
    auto* name = dynamic_cast<DuiLib::CRichEditUI*>(panel->FindNamed(L"edit_name"));
    auto* line = panel->FindNamed(L"hl_name_area_with_star");
    auto* star = panel->FindNamed(L"chk_favorites");
    ASSERT_TRUE(name && line && star);
    const std::wstring huge(10000, L'n');
    struct Case {
        std::wstring name;
        bool shortened;
    } cases[] = {{L"Ben Ortiz", false}, {huge, true}, {L"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        panel->SetName(c.name.c_str(), false);
        host->Layout();
        host->Layout();
        const std::string shown = U8(name->GetText().GetData());
        EXPECT_EQ(U8(name->GetToolTip().GetData()), c.shortened ? U8(c.name.c_str()) : "");
        EXPECT_EQ(shown.size() >= 3 && shown.substr(shown.size() - 3) == "...", c.shortened);
        EXPECT_LE(name->GetFixedHeight(true), name->GetMaxHeight(true));
        // The line takes the name's height, never less than the star's:
        // the star beside the name is drawn whole, level with it.
        ASSERT_TRUE(star->IsVisible());
        EXPECT_EQ(line->GetFixedHeight(true), std::max(name->GetFixedHeight(true), star->GetFixedHeight(true)));
        EXPECT_GE(star->GetPos().top, line->GetPos().top);
        EXPECT_LE(star->GetPos().bottom, line->GetPos().bottom);
        EXPECT_LE(std::abs((star->GetPos().top + star->GetPos().bottom) - (line->GetPos().top + line->GetPos().bottom)), 1);
    }
    panel->SetPersonalDesc(huge.c_str(), false);
    host->Layout();
    auto* note = dynamic_cast<DuiLib::CLabelUI*>(panel->FindNamed(L"lb_personal_desc"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(U8(note->GetToolTip().GetData()), U8(huge.c_str()));
    EXPECT_LE(note->GetPos().right, panel->GetPos().right);
}

}  // namespace
