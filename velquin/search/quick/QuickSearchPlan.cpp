#include "search/quick/QuickSearchPlan.h"

#include <algorithm>

namespace {

struct ClassifiedIds {
    std::vector<Cmm::CStringT<wchar_t>> shown;
    bool blocked = false;
    bool allowed = false;
    bool noBuddy = false;
};

ClassifiedIds ClassifyResultIds(const std::vector<Cmm::CStringT<wchar_t>>& ids, const std::vector<QuickSearchIdClass>& classes) {
    ClassifiedIds out;
    for (size_t i = 0; i < ids.size() && i < classes.size(); ++i) {
        switch (classes[i]) {
        case QuickSearchIdClass::Blocked: out.blocked = true; continue;
        case QuickSearchIdClass::Allowed: out.allowed = true; break;
        case QuickSearchIdClass::NoBuddy: out.noBuddy = true; break;
        }
        out.shown.push_back(ids[i]);
    }
    return out;
}

// The rows of the shown ids and the barrier notice, common to a local answer
// and a directory answer.
void PlanResultRows(const QuickSearchMode& mode, const ClassifiedIds& found, QuickSearchPlan& plan) {
    const size_t rows = std::min(found.shown.size(), static_cast<size_t>(QuickSearchPlan::kMaxRows));
    plan.rowIds.assign(found.shown.begin(), found.shown.begin() + rows);
    plan.moreCount = static_cast<int>(found.shown.size() - rows);
    // Only contacts hidden by an information barrier and none to show: the
    // popup says why the list is empty.
    plan.barrierRows = found.blocked && !found.allowed;
    plan.barrierSeparator = plan.barrierRows && (!mode.restricted || mode.filesAllowed || found.noBuddy);
}

}  // namespace

std::vector<QuickSearchHistoryEntry> PickHistoryEntries(const std::vector<QuickSearchHistoryEntry>& entries,
                                                        bool filesAllowed, bool checkFiles) {
    std::vector<QuickSearchHistoryEntry> picked;
    for (const QuickSearchHistoryEntry& entry : entries) {
        if (picked.size() >= QuickSearchPlan::kMaxHistory) break;
        // An entry without text would be a row that searches nothing.
        if (entry.text.IsEmpty()) continue;
        if (entry.kind == 1 || (entry.kind == 2 && (filesAllowed || !checkFiles))) picked.push_back(entry);
    }
    return picked;
}

QuickSearchPlan PlanHistory(const QuickSearchMode& mode, size_t historyShown, bool hasHistoryService) {
    QuickSearchPlan plan;
    if (mode.restricted || !hasHistoryService) return plan;
    if (historyShown > 0) {
        plan.outcome = QuickSearchOutcome::History;
        plan.separator = QuickSearchPlan::kHidden;
        plan.relayout = true;
        plan.showing = true;
    }
    return plan;
}

QuickSearchPlan PlanResults(const QuickSearchMode& mode, const std::vector<Cmm::CStringT<wchar_t>>& ids,
                            const std::vector<QuickSearchIdClass>& classes) {
    QuickSearchPlan plan;
    const ClassifiedIds found = ClassifyResultIds(ids, classes);
    plan.outcome = ids.empty() ? QuickSearchOutcome::NoResults : QuickSearchOutcome::Results;
    PlanResultRows(mode, found, plan);
    if (mode.restricted) {
        plan.separator = QuickSearchPlan::kHidden;
    } else if (plan.outcome == QuickSearchOutcome::Results) {
        plan.separator = mode.filesAllowed ? QuickSearchPlan::kVisible : QuickSearchPlan::kHidden;
        plan.messagesRow = true;
        plan.filesRow = mode.filesAllowed;
    } else {
        plan.separator = QuickSearchPlan::kHidden;
        plan.messagesRow = true;
        plan.filesRow = mode.filesAllowed;
        plan.moreCount = 0;
    }
    const bool emptyRestricted = mode.restricted && plan.outcome == QuickSearchOutcome::NoResults;
    plan.relayout = !emptyRestricted;
    plan.showing = !emptyRestricted;
    return plan;
}

QuickSearchPlan PlanDirectoryAnswer(const QuickSearchMode& mode, const std::vector<Cmm::CStringT<wchar_t>>& ids,
                                    const std::vector<QuickSearchIdClass>& classes) {
    QuickSearchPlan plan;
    const ClassifiedIds found = ClassifyResultIds(ids, classes);
    plan.outcome = ids.empty() ? QuickSearchOutcome::NoResults : QuickSearchOutcome::Results;
    PlanResultRows(mode, found, plan);
    if (!mode.restricted) {
        plan.separator =
            !found.shown.empty() && mode.filesAllowed ? QuickSearchPlan::kVisible : QuickSearchPlan::kHidden;
        plan.messagesRow = true;
        plan.filesRow = mode.filesAllowed;
    }
    // The caller lays the popup out and shows it.
    plan.showing = true;
    return plan;
}
