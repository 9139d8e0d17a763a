#pragma once
// Keeps the presence of the buddies a list shows current. The list hands in
// the keys of its visible rows (after a fill or a scroll); when a key is new
// against the last ones, the keys become the subscribed ones, the messenger
// is asked to refresh those buddies and notification 258 renews their
// presence subscription. When the subscription manager gathers the keys the
// UI keeps subscribed (257), the subscribed keys are appended to its list.
// The quick search, the search view's contacts tab and the list popups use
// one each. UI thread only.
#include <vector>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"

class CVisibleRowsPresence : public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using TextList = std::vector<Text>;

    CVisibleRowsPresence();
    ~CVisibleRowsPresence() override;
    CVisibleRowsPresence(const CVisibleRowsPresence&) = delete;
    CVisibleRowsPresence& operator=(const CVisibleRowsPresence&) = delete;

    // The keys of the rows shown now (empty keys and repeats are skipped).
    // True when one was not subscribed yet: then they were sent.
    bool Update(const TextList& visibleKeys);
    // Forgets the subscribed keys (the list was emptied or hidden).
    void Clear() { subscribed_.clear(); }
    const TextList& Subscribed() const { return subscribed_; }

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

private:
    TextList subscribed_;
};
