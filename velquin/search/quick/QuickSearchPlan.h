#pragma once

#include <vector>

#include "Cmm/CmmString.h"

// What the quick search shows for a text, worked out from plain inputs so the
// rules can be read (and tested) apart from the popup. No window code here.

// A row the quick search builds from a result id (see FillQuickSearchResult).
struct QuickSearchResult {
    enum Kind : int {
        kContact = 0,
        kGroup = 1,
        kChannel = 2,
        kMyself = 3,
        kContactRequests = 4,
        kRoomDevice = 5,
        kRoomSystem = 6,
    };
    int kind = kContact;
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int memberCount = 0;  // groups of kind 1 only
};

// One entry of the host's search history: kind 1 messages, 2 files.
struct QuickSearchHistoryEntry {
    int kind = 0;
    Cmm::CStringT<wchar_t> text;
};

// How the messenger sees a local result id.
enum class QuickSearchIdClass { NoBuddy, Blocked, Allowed };

// The account's search rights: restricted shows no function rows; files
// allowed adds the browse-files row and history entries of files.
struct QuickSearchMode {
    bool restricted = false;
    bool filesAllowed = false;
};

enum class QuickSearchOutcome { Nothing, History, Results, NoResults };

// The popup's rows for one outcome.
struct QuickSearchPlan {
    static constexpr int kMaxRows = 7;
    static constexpr size_t kMaxHistory = 8;
    // -1 leaves the separator row as it is.
    enum Tri : int { kUnchanged = -1, kHidden = 0, kVisible = 1 };

    QuickSearchOutcome outcome = QuickSearchOutcome::Nothing;
    std::vector<Cmm::CStringT<wchar_t>> rowIds;  // the shown ids that become rows, in order
    int moreCount = 0;                           // shown ids beyond the rows
    int separator = kUnchanged;
    bool messagesRow = false;
    bool filesRow = false;
    bool barrierRows = false;
    bool barrierSeparator = false;
    bool relayout = false;  // post RelayoutAndSelect
    bool showing = false;   // what OnSearch answers
};

// The history entries shown for an empty text: kinds 1 always, 2 only with
// files allowed, at most eight, in the host's order. `checkFiles` false takes
// kind 2 whatever the files right (the reload after a removal does so).
std::vector<QuickSearchHistoryEntry> PickHistoryEntries(const std::vector<QuickSearchHistoryEntry>& entries,
                                                        bool filesAllowed, bool checkFiles = true);

// The rows for an empty text: history when any entry was picked.
QuickSearchPlan PlanHistory(const QuickSearchMode& mode, size_t historyShown, bool hasHistoryService);

// The rows for a non-empty text from its classified local results.
QuickSearchPlan PlanResults(const QuickSearchMode& mode, const std::vector<Cmm::CStringT<wchar_t>>& ids,
                            const std::vector<QuickSearchIdClass>& classes);

// The rows after a directory answer brought something new (the classified
// merged ids).
QuickSearchPlan PlanDirectoryAnswer(const QuickSearchMode& mode, const std::vector<Cmm::CStringT<wchar_t>>& ids,
                                    const std::vector<QuickSearchIdClass>& classes);
