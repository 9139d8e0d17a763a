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

    // `manager` and `owner` are borrowed.
    CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, void* owner);
    ~CChatMsgInfoPanel() override;
    CChatMsgInfoPanel(const CChatMsgInfoPanel&) = delete;
    CChatMsgInfoPanel& operator=(const CChatMsgInfoPanel&) = delete;
    LPCTSTR GetClass() const override { return L"ChatMsgInfoPanel"; }

    // The controller's hooks (borrowed).
    void SetOwner(void* value) { owner_ = value; }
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
    // The header of a section and its index (-1 and null when absent).
    CChatMsgInfoClassifiedTagItem* FindClassifiedTagItem(int kind, int& index) const;
    CChatMsgInfoGroupMemberItem* FindMemberItem(const Text& memberId) const;
    // The shared-file row / thumbnail showing a file (by id or second id).
    CChatMsgInfoSharedFileItem* FindSharedFileItem(const Text& fileId, const Text& secondId) const;
    CChatMsgInfoSharedImageItem* FindSharedImageItem(const Text& fileId, const Text& secondId) const;
    CChatMsgInfoMoreOptionItem* FindMoreOptionItem(int code) const;
    // The rows a section shows: thumbnails one by one, no bottom line.
    int CountSectionRows(int kind) const;
    // Selects the contact-profile row.
    void SelectContactProfileItem();
    // Clicks the header at `index` (expands or collapses its section).
    void ToggleSectionAt(int index);
    // Moves the focus from `index` by one row (`down` or up), skipping
    // bottom lines; wraps at the ends when the list wraps. Whether a row
    // took it.
    bool MoveFocus(int index, bool down);
    void SetWrapAround(bool wrap) { wrap_ = wrap; }
    // The member rows refresh their state: all, or those in `ids`.
    void RefreshMemberStates(bool all, const std::set<Text>& ids);
    // Re-applies the stored highlight of the profile or members section.
    void ReapplyProfileHighlight() { ++profileHighlights; }
    void ReapplyMembersHighlight() { ++membersHighlights; }
    // The member the context menu was opened for.
    void SetMenuTargetMemberId(const Text& id) { menuTarget_ = id; }
    Text GetMenuTargetMemberId() const { return menuTarget_; }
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
    void FocusRow(int index);

    std::vector<CChatMsgInfoItemBase*> rows_;
    void* owner_ = nullptr;
    IDrawMenuSink* menuSink_ = nullptr;
    Text sessionId_, headerText_, menuTarget_;
    bool privateTag_ = false;
    bool wrap_ = false;
};
