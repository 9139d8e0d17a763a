#pragma once

#include <deque>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CContactsBuddyItem;
class CContactsCategoryItem;
class CContactsDirectoryDataSource;
class CContactsDirectoryEventHandler;
class CContactsHintItem;
class CContactsItemBase;
class CCustomizeHoverListUI;
class CGroupsCategoryItem;
class IHostBuddyGroup;

// The directory tab (layout 361): one list in which group headers,
// contacts, hints and section titles are rows. Buddy and category rows are
// pooled and reset instead of destroyed; hint and title rows are built
// anew. A passive view: the directory controller fills it, and it reports
// user actions to the controller's event handler. Every operation does
// nothing (or answers null, -1, 0 or empty) without its list or for an
// index out of range. View id 10829.
class CContactsDirectoryPanel : public CPTUIViewBase, public DuiLib::CContainerUI, public DuiLib::INotifyUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout 361 with `callback` (the directory controller, which
    // makes the list) and joins the manager's notifiers.
    CContactsDirectoryPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Leaves the notifiers, unhooks the list, clears it, deletes the pooled
    // rows and reports kind 1.
    ~CContactsDirectoryPanel() override;

    void DoInit() override;
    // After the container's own handling, the focused buddy row takes the
    // look of the new colour mode.
    void OnSysColorChanged() override;
    // "query_acc_status" of a category row.
    void Notify(DuiLib::TNotifyUI& msg) override;

    // ---- building the list ----
    // Resets every row; buddy and category rows go back to their pools; then
    // the list is emptied (hint and title rows are deleted by it).
    void ClearList();
    // Appends a category row of `categoryKind` whose id is the group's id
    // (none without group).
    CContactsCategoryItem* AddCategoryItem(int categoryKind, IHostBuddyGroup* group);
    // Inserts a pooled buddy row at `index` (-1 appends).
    CContactsBuddyItem* AddBuddyItem(int index);
    // Inserts a new hint row at `index` (-1 appends); enabled only as a link.
    CContactsHintItem* AddHintItem(const Text& text, int index, bool link);
    // Appends a new, disabled section title row.
    CGroupsCategoryItem* AddGroupsCategoryItem(const Text& title);
    // Resets the row, takes it out of the list and pools buddy and category
    // rows.
    void RemoveItemAt(int index);

    // ---- looks ----
    void SetItemSelectedLook(int index);
    void SetItemHoverLook(int index, bool on);
    void SetBuddyChatButton(int index, bool visible, bool enabled);
    void SetBuddyMeetButton(int index, bool visible, bool enabled);
    void SetBuddyPhoneButton(int index, bool visible, bool enabled);
    void SetBuddySessionButton(int index, bool visible, bool enabled);
    void SetBuddyMoreButton(int index, bool visible);
    void SetCategoryExpanded(int index, bool expanded);
    bool IsCategoryExpanded(int index) const;

    // ---- reading ----
    // A buddy's name, a group's name or a section title; empty otherwise.
    Text GetItemText(int index) const;
    // The list's row at `index` (the panel's own children stay the
    // container's GetItemAt).
    CContactsItemBase* GetRowAt(int index) const;
    CContactsItemBase* GetSelectedItem() const;
    // The row under keyboard focus (the list's hover index).
    CContactsItemBase* GetFocusedItem() const;
    int GetCurSel() const;
    int GetCount() const;
    Text GetItemId(int index) const;
    // True only for a buddy row with a non-empty id.
    bool GetBuddyIdAt(int index, Text& id) const;
    // The first and last rows that show in the list's view; -1 for none.
    void GetVisibleItemsRange(int& first, int& last) const;
    // First row whose id equals `id`, ignoring case.
    CContactsItemBase* FindItemById(const Text& id) const;
    // First buddy row whose key equals `key`, ignoring case.
    CContactsBuddyItem* FindBuddyItemByKey(const Text& key) const;
    // The row's key: a category row's id, a buddy row's group id "_" id;
    // empty for other rows.
    static Text KeyOf(CContactsItemBase* row);

    // ---- selection and focus (no focus taken, no event sent) ----
    // Selects the first row whose key is exactly `key`.
    void SelectItemByKey(const Text& key);
    void SelectItemAt(int index);
    void SelectItem(CContactsItemBase* row);
    // Gives a buddy or category row the keyboard focus (the list's hover).
    void FocusItemAt(int index);
    void FocusItemByKey(const Text& key);
    // The buddy's row under the last category of kind 0, expanding that
    // section first when it is collapsed; null when there is none.
    CContactsBuddyItem* FindBuddyInFirstGroup(const Text& buddyId);

    HWND GetHostWindow() const;
    // Brings the list page of "tab_directory" forward.
    void ShowListPage();
    CCustomizeHoverListUI* GetList() const { return list; }
    DuiLib::CPaintManagerUI* GetPaintManager() const { return paintManager; }
    size_t PooledBuddyRows() const { return buddyPool.size(); }
    size_t PooledCategoryRows() const { return categoryPool.size(); }

    // The list's key-down while it has the focus.
    void HandleListKey(UINT key);

private:
    void InitList();
    void UnhookList();
    bool OnListNotify(void* param);
    bool OnListEvent(void* param);
    CContactsCategoryItem* TakeCategoryItem();
    CContactsBuddyItem* TakeBuddyItem();
    // Resets a row that leaves the list; true when it went to a pool.
    bool PoolRow(CContactsItemBase* row);
    CContactsBuddyItem* BuddyAt(int index) const;
    CContactsCategoryItem* CategoryAt(int index) const;
    void MoveFocusTo(int index);
    DWORD CategoryAccStatus(CContactsCategoryItem* row) const;

    DuiLib::CPaintManagerUI* paintManager;
    CContactsDirectoryEventHandler* handler = nullptr;
    CContactsDirectoryDataSource* source = nullptr;
    CCustomizeHoverListUI* list = nullptr;
    DuiLib::CTabLayoutUI* directoryTabs = nullptr;
    DuiLib::CLabelUI* noContactsLabel = nullptr;
    DuiLib::CLabelUI* addContactsTip = nullptr;
    // Detached rows waiting to be reused, oldest first.
    std::deque<CContactsCategoryItem*> categoryPool;
    std::deque<CContactsBuddyItem*> buddyPool;
    bool notifier = false;
};
