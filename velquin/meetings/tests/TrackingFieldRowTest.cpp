// Tracking-field rows built under a form's container: their controls, the
// typed value, the checks of a required field, and their removal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToolkitTestSupport.h"
#include "meetings/schedule/TrackingFieldRow.h"

namespace {

class TrackingFieldRows : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new DuiLib::CVerticalLayoutUI;
        host.reset(new tktest::DuiHost(panel, 500, 300));
    }
    TrackingFieldRecord Record(const wchar_t* suggestions, int required, const wchar_t* value = L"") {
        return {L"tf-1", L"Cost centre", suggestions, value, required};
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) host->Send(WM_CHAR, *p, 0);
    }

    tktest::ResourceModuleScope resources;
    DuiLib::CVerticalLayoutUI* panel = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

TEST_F(TrackingFieldRows, AnOptionalRowShowsNameSuggestionsAndHint) {
    TrackingFieldRow row;
    BuildTrackingFieldRow(row, panel, Record(L"R&D^^^Sales^^^Support", 0, L"Sales"));
    host->Layout();
    ASSERT_EQ(panel->GetCount(), 1);
    EXPECT_EQ(row.rowLayout->GetFixedHeight(), 48);
    EXPECT_EQ(std::wstring(row.nameLabel->GetText()), L"Cost centre:");
    ASSERT_NE(row.combo, nullptr);
    ASSERT_EQ(row.combo->GetCount(), 3);
    EXPECT_EQ(std::wstring(row.combo->GetItemAt(2)->GetText()), L"Support");
    EXPECT_EQ(std::wstring(row.combo->GetText()), L"Sales");
    ASSERT_NE(row.hintLabel, nullptr);
    EXPECT_EQ(std::wstring(row.hintLabel->GetText()), L"(Optional)");
    EXPECT_EQ(tktest::TextCutOff(row.nameLabel), 0);
    EXPECT_EQ(tktest::TextCutOff(row.hintLabel), 0);
    EXPECT_TRUE(IsTrackingFieldRowValid(row));  // optional
    ShowTrackingFieldRow(row, false);
    EXPECT_FALSE(IsTrackingFieldRowShown(row));
    EXPECT_FALSE(row.rowLayout->IsVisible());
    ShowTrackingFieldRow(row, true);
    EXPECT_TRUE(IsTrackingFieldRowShown(row));
    RemoveTrackingFieldRow(row);
    EXPECT_EQ(panel->GetCount(), 0);
    EXPECT_EQ(row.combo, nullptr);
    RemoveTrackingFieldRow(row);  // twice: nothing left to do
}

TEST_F(TrackingFieldRows, ARequiredRowNeedsTextOrAChosenSuggestion) {
    TrackingFieldRow empty, listed;
    BuildTrackingFieldRow(empty, panel, Record(L"", 1));
    BuildTrackingFieldRow(listed, panel, Record(L"A^^^B", 1));
    host->Layout();
    EXPECT_EQ(empty.combo->GetCount(), 0);
    EXPECT_EQ(empty.hintLabel, nullptr);
    EXPECT_FALSE(IsTrackingFieldRowValid(empty));
    empty.combo->SetText(L"   ");
    EXPECT_FALSE(IsTrackingFieldRowValid(empty));  // blanks only
    listed.combo->SetText(L"  ");
    listed.combo->SelectItem(1, false, false);
    listed.combo->SetText(L"  ");
    EXPECT_TRUE(IsTrackingFieldRowValid(listed));  // blanks, but a chosen suggestion

    // Typed into the combo's edit: at most 50 characters; the row reads it.
    empty.combo->GetEdit()->SetText(L"");
    empty.combo->GetEdit()->SetFocus();
    Type(std::wstring(60, L'x').c_str());
    TrackingFieldRecord read;
    ReadTrackingFieldRow(empty, read);
    EXPECT_EQ(read.value, std::wstring(50, L'x').c_str());
    EXPECT_EQ(read.name, L"Cost centre");
    EXPECT_TRUE(IsTrackingFieldRowValid(empty));
    TrackingFieldRow none;
    EXPECT_TRUE(IsTrackingFieldRowValid(none));
    EXPECT_FALSE(IsTrackingFieldRowShown(none));
    RemoveTrackingFieldRow(empty);
    RemoveTrackingFieldRow(listed);
}

}  // namespace
