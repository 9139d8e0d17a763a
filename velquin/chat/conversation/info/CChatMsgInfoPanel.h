#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"

class IDrawMenuSink;
class CChatMsgInfoClassifiedTagItem;
class CChatMsgInfoGroupMemberItem;
class CChatMsgInfoSharedFileItem;
class CChatMsgInfoSharedImageItem;
class CChatMsgInfoMoreOptionItem;

// The info side panel of a conversation (view 10017): a header and the list
// "list_chat_msg_info" of section rows that its controller fills. The
// panel's layout and painting come with the conversation view; until then
// it keeps its rows in order and answers the controller's row queries from
// them, so what the controller built can be read back. It owns its rows.
// UI thread only.
class CChatMsgInfoPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `manager` and `callback` (the controller, which makes the layout's
    // custom controls) are borrowed.
    CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgInfoPanel() override;
    CChatMsgInfoPanel(const CChatMsgInfoPanel&) = delete;
    CChatMsgInfoPanel& operator=(const CChatMsgInfoPanel&) = delete;
    LPCTSTR GetClass() const override { return L"ChatMsgInfoPanel"; }

    // The controller's hooks (borrowed; null when the controller goes).
    void SetBuilderCallback(DuiLib::IDialogBuilderCallback* callback) { callback_ = callback; }
    void SetMenuSink(IDrawMenuSink* sink) { menuSink_ = sink; }
    IDrawMenuSink* GetMenuSink() const { return menuSink_; }

    // The session the conversation controller shows in the panel.
    void SetSessionId(const Text& id) { sessionId_ = id; }
    Text GetSessionId() const { return sessionId_; }

    // The header: "label_header_info" and "icon_private_channel_tag".
    void SetHeaderText(const Text& text) { headerText_ = text; }
    const Text& GetHeaderText() const { return headerText_; }
    void SetPrivateTagVisible(bool visible) { privateTag_ = visible; }
    bool IsPrivateTagVisible() const { return privateTag_; }

    // Rows. AddItemAt takes the row over on success; false (the caller
    // keeps it) for a null row or an index outside 0..count.
    virtual bool AddItemAt(CChatMsgInfoItemBase* row, int index);
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    CChatMsgInfoItemBase* GetItemAt(int index) const;
    // Deletes the rows of `kind` from `index` on, while they carry it.
    void RemoveSectionItems(int kind, int index);
    void RemoveAllItems();
    // The header of a section and its index; null when absent, the index
    // then untouched (callers set it to -1 first).
    CChatMsgInfoClassifiedTagItem* FindClassifiedTagItem(int kind, int& index) const;
    CChatMsgInfoGroupMemberItem* FindMemberItem(const Text& memberId) const;
    // The shared-file row / thumbnail showing a file (by id or second id).
    CChatMsgInfoSharedFileItem* FindSharedFileItem(const Text& fileId, const Text& secondId) const;
    CChatMsgInfoSharedImageItem* FindSharedImageItem(const Text& fileId, const Text& secondId) const;
    // The more-option row of an option type, scanning from the last row up,
    // and its index; null when none, the index then untouched.
    CChatMsgInfoMoreOptionItem* FindMoreOptionItem(int type, int& index) const;
    // The entries of the section under `header`: thumbnails and starred
    // messages one by one, never the section's bottom line; 0 for null.
    int GetSectionEntryCount(CChatMsgInfoClassifiedTagItem* header) const;
    // Selects the contact-profile row when `reason` is 1.
    void SelectContactProfileItem(int reason);
    // Clicks the header at `index` when its section is collapsed and
    // `expand` is true, or open and `expand` is false; otherwise nothing.
    void ToggleSectionAt(int index, bool expand);
    // Gives the row at `index` the focus; a bottom line passes it on to the
    // row after it (moving down) or before it (moving up). Nothing for an
    // index outside the rows.
    void FocusItemAt(int index, bool movingDown);
    // Whether the up and down keys go round at the ends of the list.
    void SetWrapAround(bool wrap) { wrap_ = wrap; }
    bool IsWrapAround() const { return wrap_; }
    // The member rows refresh their alert bell: all, or those in `ids`
    // (exact ids; null refreshes none).
    void RefreshMemberItems(bool all, const std::vector<Text>* ids);
    // The highlight of the members and contact-profile sections; the value
    // is kept, so the controller applies it again after a rebuild.
    void SetMembersSectionHighlight(int on);
    void SetContactProfileHighlight(int on);
    int GetMembersSectionHighlight() const { return membersHighlighted_; }
    int GetContactProfileHighlight() const { return profileHighlighted_; }
    // The member the context menu was opened for.
    void SetMenuTargetId(const Text& id) { menuTarget_ = id; }
    Text GetMenuTargetId() const { return menuTarget_; }
    // The selected row (focus), or null.
    CChatMsgInfoItemBase* GetSelectedItem() const;
    // The list control's header rows (`CListUIEx`) take a section header
    // when the panel has its list; the module's floating hover element is
    // hidden when the list scrolls. Both come with the panel's list and
    // the message rows; until then they do nothing.
    void AddHeaderRow(CChatMsgInfoClassifiedTagItem* header) { (void)header; }
    void HideFloatingHoverElement() {}

    int profileHighlights = 0;
    int membersHighlights = 0;
    int focusRequests = 0;

private:
    void FocusRow(int index, bool movingDown);

    std::vector<CChatMsgInfoItemBase*> rows_;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    int membersHighlighted_ = 0;
    int profileHighlighted_ = 0;
    IDrawMenuSink* menuSink_ = nullptr;
    Text sessionId_, headerText_, menuTarget_;
    bool privateTag_ = false;
    bool wrap_ = false;
};
