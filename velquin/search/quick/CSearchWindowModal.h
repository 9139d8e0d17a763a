#pragma once

#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "search/quick/QuickSearchPlan.h"

// The quick search's data: the text the popup stands for, the ids found for
// it (local and directory answers together), the ids whose presence the popup
// asked for, the last connection state and the text of a directory search not
// answered yet. Nothing is kept on disk. UI thread only.
class CSearchWindowModal : public CPTUIDataModelBase, public CPTUIDataSourceBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using IdList = std::vector<Text>;

    const Text& GetSearchText() const { return searchText_; }
    void SetSearchText(const Text& text) { searchText_ = text; }

    // Empties the found ids; for a text of more than two characters starts the
    // messenger's directory search and remembers the text as pending; then
    // takes the search UI manager's local results of `requestId` (the
    // contact-request session at `position` when it matches). The number of
    // ids, which are also written to `ids` in the host's order.
    int CollectLocalResults(const Text& requestId, const Text& text, int position, IdList& ids);

    // A found id's class, once the controller has worked it out: a directory
    // answer merged into the found ids classifies only the ids it adds.
    struct FoundId {
        bool classified = false;
        QuickSearchIdClass kind = QuickSearchIdClass::NoBuddy;
    };

    // Adds an id; true when it was not there yet.
    bool AddResultId(const Text& id) { return resultIds_.emplace(id, FoundId()).second; }
    bool HasResultId(const Text& id) const { return resultIds_.count(id) != 0; }
    size_t GetResultCount() const { return resultIds_.size(); }
    // The found ids in their order (the host sorts them for the rows).
    IdList GetResultIdList() const;
    // A found id's entry, or null.
    FoundId* FindResultId(const Text& id);

    const Text& GetPendingDirectoryKey() const { return pendingDirectoryKey_; }
    void ClearPendingDirectoryKey() { pendingDirectoryKey_.Empty(); }

    // The ids whose presence the popup asked for last (it also keeps them
    // in the gathering of notification 257).
    CVisibleRowsPresence& GetPresence() { return presence_; }

    int GetLastConnectionState() const { return lastConnectionState_; }
    void SetLastConnectionState(int state) { lastConnectionState_ = state; }

private:
    Text searchText_;
    CVisibleRowsPresence presence_;
    std::map<Text, FoundId> resultIds_;
    int lastConnectionState_ = 0;
    Text pendingDirectoryKey_;
};
