#pragma once

#include <cstdint>

#include "IAccListItemContainerImpl.h"
#include "UIlib.h"

class IChatMsgInfoAccEventSink;

// Section kinds of the info side panel, in the order the panel shows them.
enum ChatMsgInfoSection : int32_t {
    // The one-to-one partner (or the add-members row), above the sections.
    kInfoConversationHead = 1,
    kInfoProfile = 2,
    kInfoDescription = 3,
    kInfoMembers = 4,
    kInfoImages = 5,
    kInfoFiles = 6,
    kInfoStarred = 7,
    kInfoNotifications = 8,
    kInfoMoreOptions = 9,
};
// What a row of the info side panel is.
enum ChatMsgInfoRowKind : int32_t {
    kInfoRowHeader = 0,  // also the conversation head's member row
    kInfoRowProfile = 1,
    kInfoRowMember = 3,
    kInfoRowImageWall = 4,
    kInfoRowFile = 5,
    kInfoRowStarred = 6,
    kInfoRowNotifications = 7,
    kInfoRowMoreOption = 8,
    kInfoRowEmpty = 9,
    kInfoRowLoading = 10,
    kInfoRowViewAll = 11,
    kInfoRowBottomLine = 12,
    kInfoRowOlderImages = 13,
    kInfoRowOlderFiles = 14,
    kInfoRowDescription = 15,
};

// Every row of the info side panel: a list row that carries its section
// and its row kind, takes the keyboard focus and scrolls itself into view.
// UI thread only.
class CChatMsgInfoItemBase : public DuiLib::CListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    // `manager` and `callback` (the creating controller, which makes the
    // layout's custom controls) are borrowed: the row builds its layout
    // with them. The rows take the same two (most inherit this constructor).
    explicit CChatMsgInfoItemBase(DuiLib::CPaintManagerUI* manager = nullptr,
                                  DuiLib::IDialogBuilderCallback* callback = nullptr)
        : manager_(manager), callback_(callback) {}
    ~CChatMsgInfoItemBase() override = default;
    // "AccListItemContainer" answers the row's accessible-name part.
    LPVOID GetInterface(LPCTSTR name) override;

    virtual void SetSection(int32_t section) { section_ = section; }
    virtual int32_t GetSection() const { return section_; }
    virtual void SetItemKind(int32_t kind) { itemKind_ = kind; }
    virtual int32_t GetItemKind() const { return itemKind_; }
    // Scrolls the enclosing list body so that the row shows whole; nothing
    // outside a list body.
    virtual void ScrollIntoView();
    // Gives the row the keyboard focus; `movingDown` is true when the focus
    // arrives from the row above (rows with inner controls pick by it).
    virtual void FocusItem(bool movingDown);
    // Whether one of the row's inner controls has the focus.
    virtual bool IsFocusInside() const { return false; }
    // Whether the row's focus target has the focus.
    virtual bool IsItemFocused() const { return IsFocused(); }
    // How many entries the row stands for in its section's count (the
    // accessible names say "n items"); a row with several entries tells.
    virtual int GetEntryCount() const { return 1; }
    // The panel takes the focus away from the row (it stays where it is
    // when the focus is elsewhere already).
    void DropFocus();
    // The row's index in its list body; -1 outside one.
    int GetIndexInList() const;
    // A named control of the row's own layout (found without a paint
    // manager); null when absent.
    DuiLib::CControlUI* FindPart(LPCTSTR name);

protected:
    DuiLib::CPaintManagerUI* BuilderManager() const { return manager_; }
    DuiLib::IDialogBuilderCallback* BuilderCallback() const { return callback_; }
    // Builds the row's content from layout `layout` (resource type `type`)
    // with the constructor's manager and callback; false when the layout is
    // missing.
    bool BuildLayout(UINT layout, LPCTSTR type = L"XML");
    // A key went down on the row: `sink` gets it with the row's index when
    // the row sits in a list body. Whether the sink was asked (and so the
    // key is the row's).
    bool ForwardKey(IChatMsgInfoAccEventSink* sink, const DuiLib::TEventUI& event);

private:
    DuiLib::CPaintManagerUI* manager_ = nullptr;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    int32_t section_ = 0;
    int32_t itemKind_ = 0;
};
