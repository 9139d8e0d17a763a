// What the quick search shows for a text, by the account's search rights and
// what the local search found: the mode and outcome table, the more count,
// the information-barrier rows and the history entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/quick/QuickSearchPlan.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using Class = QuickSearchIdClass;

std::vector<Text> Ids(int count, const wchar_t* prefix = L"id") {
    std::vector<Text> ids;
    for (int i = 0; i < count; ++i) ids.push_back(Text(prefix) + std::to_wstring(i).c_str());
    return ids;
}

std::vector<Class> Classes(int count, Class kind) { return std::vector<Class>(count, kind); }

struct ModeRow {
    const char* name;
    QuickSearchMode mode;
    int found;  // allowed ids found (0: none)
    QuickSearchOutcome outcome;
    int separator;
    bool messages, files;
    int rows, more;
    bool showing;
};

TEST(QuickSearchPlan, ModeAndOutcomeTable) {
    const QuickSearchMode normalFiles{false, true}, normalNoFiles{false, false};
    const QuickSearchMode restrictedFiles{true, true}, restricted{true, false};
    const ModeRow rows[] = {
        {"normal, results, files", normalFiles, 3, QuickSearchOutcome::Results, 1, true, true, 3, 0, true},
        {"normal, results, no files", normalNoFiles, 3, QuickSearchOutcome::Results, 0, true, false, 3, 0, true},
        {"normal, ten results", normalFiles, 10, QuickSearchOutcome::Results, 1, true, true, 7, 3, true},
        {"normal, no results, files", normalFiles, 0, QuickSearchOutcome::NoResults, 0, true, true, 0, 0, true},
        {"normal, no results, no files", normalNoFiles, 0, QuickSearchOutcome::NoResults, 0, true, false, 0, 0, true},
        {"restricted, results", restrictedFiles, 9, QuickSearchOutcome::Results, 0, false, false, 7, 2, true},
        {"restricted, no results", restricted, 0, QuickSearchOutcome::NoResults, 0, false, false, 0, 0, false},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QuickSearchPlan plan = PlanResults(row.mode, Ids(row.found), Classes(row.found, Class::Allowed));
        EXPECT_EQ(plan.outcome, row.outcome);
        EXPECT_EQ(plan.separator, row.separator);
        EXPECT_EQ(plan.messagesRow, row.messages);
        EXPECT_EQ(plan.filesRow, row.files);
        EXPECT_EQ(static_cast<int>(plan.rowIds.size()), row.rows);
        EXPECT_EQ(plan.moreCount, row.more);
        EXPECT_EQ(plan.showing, row.showing);
        EXPECT_EQ(plan.relayout, row.showing);
        EXPECT_FALSE(plan.barrierRows);
    }
}

TEST(QuickSearchPlan, TheFilesRowNeverComesWithoutTheMessagesRow) {
    for (bool restricted : {false, true})
        for (bool files : {false, true})
            for (int found : {0, 1, 12}) {
                const QuickSearchPlan plan =
                    PlanResults({restricted, files}, Ids(found), Classes(found, Class::Allowed));
                EXPECT_TRUE(!plan.filesRow || plan.messagesRow);
            }
}

TEST(QuickSearchPlan, BlockedIdsAreNeitherShownNorCountedAsMore) {
    // Twelve found, three of them hidden by a barrier: seven rows and two
    // more, the blocked ones skipped in order.
    std::vector<Text> ids = Ids(12);
    std::vector<Class> classes = Classes(12, Class::Allowed);
    classes[1] = classes[4] = classes[9] = Class::Blocked;
    const QuickSearchPlan plan = PlanResults({false, true}, ids, classes);
    ASSERT_EQ(plan.rowIds.size(), 7u);
    EXPECT_EQ(plan.rowIds[1], ids[2]);
    EXPECT_EQ(plan.rowIds[3], ids[5]);
    EXPECT_EQ(plan.moreCount, 2);
    EXPECT_FALSE(plan.barrierRows);
}

TEST(QuickSearchPlan, BarrierRowsShowWhenOnlyBlockedIdsWereFound) {
    struct Row {
        const char* name;
        QuickSearchMode mode;
        std::vector<Class> classes;
        bool show, separator;
    };
    const Row rows[] = {
        {"normal, only blocked", {false, false}, {Class::Blocked, Class::Blocked}, true, true},
        {"normal, blocked and allowed", {false, true}, {Class::Blocked, Class::Allowed}, false, false},
        {"restricted, only blocked", {true, false}, {Class::Blocked}, true, false},
        {"restricted with files, only blocked", {true, true}, {Class::Blocked}, true, true},
        {"restricted, blocked and unknown", {true, false}, {Class::Blocked, Class::NoBuddy}, true, true},
        {"normal, unknown only", {false, true}, {Class::NoBuddy}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int count = static_cast<int>(row.classes.size());
        const QuickSearchPlan plan = PlanResults(row.mode, Ids(count), row.classes);
        EXPECT_EQ(plan.barrierRows, row.show);
        EXPECT_EQ(plan.barrierSeparator, row.separator);
        // Only blocked ids: no row, but the local search found something.
        EXPECT_EQ(plan.outcome, QuickSearchOutcome::Results);
    }
}

TEST(QuickSearchPlan, HistoryOfEightWithFilesAllowedOrNot) {
    // Ten entries in the host's order, two of them of files.
    std::vector<QuickSearchHistoryEntry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({i == 2 || i == 5 ? 2 : 1, Text(L"t") + std::to_wstring(i).c_str()});
    const std::vector<QuickSearchHistoryEntry> withFiles = PickHistoryEntries(entries, true);
    ASSERT_EQ(withFiles.size(), 8u);
    EXPECT_EQ(withFiles[2].kind, 2);
    EXPECT_EQ(withFiles[7].text, Text(L"t7"));
    const std::vector<QuickSearchHistoryEntry> withoutFiles = PickHistoryEntries(entries, false);
    ASSERT_EQ(withoutFiles.size(), 8u);
    for (const QuickSearchHistoryEntry& entry : withoutFiles) EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(withoutFiles[7].text, Text(L"t9"));
    // The reload after a removal does not skip files, whatever the right.
    const std::vector<QuickSearchHistoryEntry> reloaded = PickHistoryEntries(entries, false, false);
    ASSERT_EQ(reloaded.size(), 8u);
    EXPECT_EQ(reloaded[2].kind, 2);
}

TEST(QuickSearchPlan, HistoryEntriesOfOtherKindsOrWithoutTextAreSkipped) {
    const std::vector<QuickSearchHistoryEntry> entries = {
        {0, L"zero"}, {3, L"three"}, {1, L""}, {2, L""}, {1, L"kept"}, {-1, L"minus"}, {2, L"file"}};
    const std::vector<QuickSearchHistoryEntry> picked = PickHistoryEntries(entries, true);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].text, Text(L"kept"));
    EXPECT_EQ(picked[1].text, Text(L"file"));
}

TEST(QuickSearchPlan, AnEmptyTextShowsTheHistoryOrNothing) {
    EXPECT_EQ(PlanHistory({false, true}, 3, true).outcome, QuickSearchOutcome::History);
    EXPECT_TRUE(PlanHistory({false, true}, 3, true).showing);
    EXPECT_EQ(PlanHistory({false, true}, 3, true).separator, QuickSearchPlan::kHidden);
    EXPECT_EQ(PlanHistory({false, true}, 0, true).outcome, QuickSearchOutcome::Nothing);
    EXPECT_FALSE(PlanHistory({false, true}, 0, true).showing);
    EXPECT_EQ(PlanHistory({false, true}, 0, true).separator, QuickSearchPlan::kUnchanged);
    EXPECT_FALSE(PlanHistory({false, true}, 3, false).showing);
    EXPECT_FALSE(PlanHistory({true, true}, 3, true).showing);
}

TEST(QuickSearchPlan, ADirectoryAnswerAddsFunctionRowsInNormalModeAndTheMoreRowInEvery) {
    const QuickSearchPlan normal = PlanDirectoryAnswer({false, true}, Ids(9), Classes(9, Class::Allowed));
    EXPECT_TRUE(normal.messagesRow);
    EXPECT_TRUE(normal.filesRow);
    EXPECT_EQ(normal.separator, QuickSearchPlan::kVisible);
    EXPECT_EQ(normal.moreCount, 2);
    const QuickSearchPlan restricted = PlanDirectoryAnswer({true, false}, Ids(9), Classes(9, Class::Allowed));
    EXPECT_FALSE(restricted.messagesRow);
    EXPECT_EQ(restricted.separator, QuickSearchPlan::kUnchanged);
    EXPECT_EQ(restricted.moreCount, 2);
    const QuickSearchPlan blocked = PlanDirectoryAnswer({false, false}, Ids(2), Classes(2, Class::Blocked));
    EXPECT_EQ(blocked.separator, QuickSearchPlan::kHidden);
    EXPECT_TRUE(blocked.barrierRows);
}

}  // namespace
