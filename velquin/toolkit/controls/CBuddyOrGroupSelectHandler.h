#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "notification/INotifcationHandler.h"
#include "windows/IBuddySelectBoxSearchResultWndSink.h"

class CBuddySelectBoxUI;
class IHostBuddy;

// Turns a buddy select box into a typeahead picker: 300 ms after the last
// key it searches contacts locally (and, from the third letter, in the
// directory), keeps what the filter allows, shows the window container's
// contact search results popup under the box, routes the popup's keys and
// turns a pick into an element of the box. Owners make one per box, set
// the public options and attach it. UI thread only.
class CBuddyOrGroupSelectHandler : public IBuddySelectBoxSearchResultWndSink,
                                   public INotifcationHandler,
                                   public DuiLib::IMessageFilterUI {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kSearchTimer = 999;
    static constexpr UINT kSearchDelayMs = 300;
    // Texts this long or longer also search the directory.
    static constexpr int kDirectoryMinLength = 3;
    // Layout of an element in multiple-elements mode.
    static constexpr UINT kElementLayout = 507;

    // `manager` and `callback` (borrowed) build the elements of a pick.
    CBuddyOrGroupSelectHandler(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CBuddyOrGroupSelectHandler() override;

    // Leaves the previous box and watches `box` (borrowed; must have an
    // input). Null only detaches. A box destroyed while attached is let go.
    void Attach(CBuddySelectBoxUI* box);
    CBuddySelectBoxUI* GetBox() const { return box_; }
    // The candidates of the last search, in display order.
    const std::vector<WideText>& GetResults() const { return results_; }

    // The text an element shows for `id`: a group's name, else the buddy's
    // display name (contacts, then the directory), else with
    // `withIdFallback` the id itself. `known` is false for a group without
    // a name and for nothing to show.
    static WideText NameOf(const WideText& id, bool withIdFallback, bool& known);
    // The messenger's buddy for `id`, else its directory's; null without.
    static IHostBuddy* FindAnyBuddy(const WideText& id);

    // Puts `id` into the attached box as its one token (the choice of a
    // single-choice box); false when it could not be added.
    bool AddSingleElement(const WideText& id);

    // IBuddySelectBoxSearchResultWndSink
    void OnItemChecked(CBuddySelectBoxSearchWndItem* item, bool add, CBuddySelectBoxUI* box) override;
    void OnItemPicked(const WideText& id, CBuddySelectBoxUI* box) override;

    // INotifcationHandler: directory results (107).
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // IMessageFilterUI: the popup's keys; moving the window hides it.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // Options, set by owners after construction.
    std::set<WideText> preselectedIds;  // shown as chosen in the popup
    int mode = 2;                       // 1 first local search; 6 e-mail mode
    int popupWidth = 0;                 // replaces the box width when not 0
    int popupHeight = 0;
    bool anchorAtCaret = false;
    bool suggest = false;  // search on value changes; default list when nothing found
    bool defaultListWithElements = true;
    bool defaultListWhenInputEmpty = false;
    bool requireFirstCheck = false;
    bool groupAndType = false;
    bool thirdCheck = false;
    bool secondBuddyFlag = true;
    bool secondCheck = true;
    int popupRowLimit = 0;
    // Pixels between the box and its popup (the popup takes no margin yet).
    int popupMargin = 3;

    // The settings as the create windows name them: what is searched (the
    // mode: 1 people only, others people and groups), how many rows the
    // popup shows, its margin (style 1: 5 pixels, else 3), and whether box
    // changes search again with the default list for no results (suggest).
    void SearchKind(int kind) { mode = kind; }
    void MaxVisibleRows(int rows) { popupRowLimit = rows; }
    void PopupMarginStyle(int style) { popupMargin = style == 1 ? 5 : 3; }
    void SuggestWhenNoResults(bool on) { suggest = on; }

private:
    bool OnBoxNotify(void* param);
    bool OnInputNotify(void* param);
    bool OnBoxDestroyed(void* param);
    void RestartSearchTimer();
    void OnSearchTimer();
    void RunSearch();
    void AddDirectoryResults(const WideText& text);
    // True when the picker offers `id`; `marked` tells whether its buddy
    // has the messenger's special mark.
    bool Keeps(const WideText& id, bool& marked) const;
    // Appends `id` (and its mark) to the results when the filter keeps it.
    bool Offer(const WideText& id);
    void ShowPopup(bool takeFocus);
    void AddDefaultList();
    void MergeAlternateHostCache(const WideText& typed);
    POINT PopupAnchor() const;
    void AnnounceCount(const WideText& typed) const;
    bool HasElement(const WideText& id) const;
    WideText TypedText() const;
    bool PopupShowsForBox() const;

    CBuddySelectBoxUI* box_ = nullptr;
    DuiLib::CControlUI* input_ = nullptr;
    DuiLib::CPaintManagerUI* filterManager_ = nullptr;
    std::vector<WideText> results_;
    std::vector<bool> marks_;  // beside results_: the buddy has the special mark
    std::set<WideText> seen_;
    DuiLib::CPaintManagerUI* manager_;
    DuiLib::IDialogBuilderCallback* callback_;
};
