#include "search/quick/QuickSearchPlan.h"


namespace {

// What the popup shows of the ids: only those that become rows are copied
// (an answer merged with the directory's holds a thousand ids or more).
struct ClassifiedIds {
    std::vector<Cmm::CStringT<wchar_t>> rows;
    size_t shown = 0;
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
        if (out.rows.size() < static_cast<size_t>(QuickSearchPlan::kMaxRows)) out.rows.push_back(ids[i]);
        ++out.shown;
    }
    return out;
}

// The rows of the shown ids and the barrier notice, common to a local answer
// and a directory answer.
void PlanResultRows(const QuickSearchMode& mode, const ClassifiedIds& found, QuickSearchPlan& plan) {
    plan.rowIds = found.rows;
    plan.moreCount = static_cast<int>(found.shown - found.rows.size());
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
            found.shown > 0 && mode.filesAllowed ? QuickSearchPlan::kVisible : QuickSearchPlan::kHidden;
        plan.messagesRow = true;
        plan.filesRow = mode.filesAllowed;
    }
    // The caller lays the popup out and shows it.
    plan.showing = true;
    return plan;
}
