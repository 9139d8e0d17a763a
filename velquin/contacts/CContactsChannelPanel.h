#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CContactsChannelCategoryItem;
class CContactsChannelDataSource;
class CContactsChannelEventHandler;
class CContactsChannelItem;
class CCustomizeHoverListUI;

// The channels tab of the contacts page (layout 362, view id 10830): a list
// of channel rows under two section headers, or the empty page. A passive
// view: the channel controller fills it; each operation does nothing (null,
// 0, -1) without the list or for an index out of range. UI thread only.
class CContactsChannelPanel : public CPTUIViewBase, public DuiLib::CVerticalLayoutUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 362;
    static constexpr int kViewId = 10830;

    // Builds layout 362 into itself with `callback` (the channel controller).
    CContactsChannelPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CContactsChannelPanel() override;

    void DoInit() override;

    // A new channel row at `index` (appended for a negative one).
    CContactsChannelItem* AddChannelItem(int index);
    // A new, disabled section header at the end.
    CContactsChannelCategoryItem* AddCategoryItem(int key);
    CContactsChannelItem* FindChannelItem(const Text& id);
    CContactsChannelCategoryItem* FindCategoryItem(int key);
    // A system-colour or high-contrast change: the hovered channel row takes
    // the look that mode gives it.
    void OnSysColorChanged() override;
    CContactsChannelItem* GetChannelItemAt(int index);
    int GetCount();
    int GetCurSel();
    int GetItemIndex(DuiLib::CControlUI* row);
    bool MoveItem(int newIndex, int oldIndex);
    void RemoveChannelItem(const Text& id);
    void RemoveAllItems();
    // Page 1 (empty) or 0 (the list).
    void SelectPage(bool empty);
    int GetPage();
    void SetItemHoverLook(int index, bool on);
    void SetChatButton(int index, bool visible, bool enabled);
    void SetMeetButton(int index, bool visible, bool enabled, bool withVideo);
    void SetMeetTooltip(int index, const Text& text);
    void SetMoreButton(int index, bool visible);
    CCustomizeHoverListUI* GetList() const { return list_; }

private:
    bool OnListNotify(void* param);
    bool OnListEvent(void* param);

    DuiLib::CPaintManagerUI* manager_ = nullptr;
    CContactsChannelEventHandler* handler_ = nullptr;
    CContactsChannelDataSource* source_ = nullptr;
    CCustomizeHoverListUI* list_ = nullptr;
    DuiLib::CTabLayoutUI* tab_ = nullptr;
    DuiLib::CLabelUI* noChannels_ = nullptr;
    DuiLib::CLabelUI* tip_ = nullptr;
};
