#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"

class IDrawMenuSink;
class CChatMsgInfoClassifiedTagItem;
class CChatMsgInfoGroupMemberItem;
class CChatMsgInfoSharedFileItem;
class CChatMsgInfoSharedImageItem;
class CChatMsgInfoSharedImageWall;
class CChatMsgInfoMoreOptionItem;
class CChatMsgInfoStarredMessagesList;
class CChatMsgInfoPanelEventHandler;
class CChatMsgInfoPanelDataSource;

// The info side panel of a conversation (view 10017, layout 359): the
// header "label_header_info" with the private-channel tag and the close
// button, and the list "list_chat_msg_info" of section rows that its
// controller fills. The panel finds, removes, focuses and highlights rows
// by section and row kind, walks them by keyboard and keeps the separator
// under the header in step with the list's scrolling. Rows belong to the
// list once added. UI thread only.
class CChatMsgInfoPanel : public CPTUIViewBase,
                          public DuiLib::CContainerUI,
                          public Cmm::CTimerProc,
                          public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `manager` and `callback` (the controller, which makes the layout's
    // custom controls) are borrowed. The layout is built at once and the
    // panel filters the manager's key messages until it goes.
    CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgInfoPanel() override;
    CChatMsgInfoPanel(const CChatMsgInfoPanel&) = delete;
    CChatMsgInfoPanel& operator=(const CChatMsgInfoPanel&) = delete;
    LPCTSTR GetClass() const override { return L"ChatMsgInfoPanel"; }
    void DoInit() override;
    // The container's own, then the info controller keeps the manager.
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;

    // The controller's hooks (borrowed; null when the controller goes).
    void SetBuilderCallback(DuiLib::IDialogBuilderCallback* callback) { callback_ = callback; }
    void SetMenuSink(IDrawMenuSink* sink) { menuSink_ = sink; }
    IDrawMenuSink* GetMenuSink() const { return menuSink_; }

    // The session the conversation controller shows in the panel.
    void SetSessionId(const Text& id) { sessionId_ = id; }
    Text GetSessionId() const { return sessionId_; }

    // The header: "label_header_info" and "icon_private_channel_tag".
    void SetHeaderText(const Text& text);
    const Text& GetHeaderText() const { return headerText_; }
    void SetPrivateTagVisible(bool visible);
    bool IsPrivateTagVisible() const { return privateTag_; }

    // Rows. AddItemAt gives the row to the list on success; false (the
    // caller keeps it) without a list, for a null row or an index outside
    // 0..count.
    virtual bool AddItemAt(CChatMsgInfoItemBase* row, int index);
    int GetItemCount() const;
    // The row at `index`; null outside the rows or for a row of another
    // class. Not const on purpose: the container's own GetItemAt (its
    // layout's controls) stays what DuiLib calls; this one only hides it.
    CChatMsgInfoItemBase* GetItemAt(int index) { return RowAt(index); }
    CChatMsgInfoItemBase* RowAt(int index) const;
    // Removes the rows of `section` from `index` on, while they carry it.
    void RemoveSectionItems(int section, int index);
    void RemoveAllItems();
    // Takes the row at `index` out of the list without deleting it; the
    // caller owns it then. Null when there is none.
    CChatMsgInfoItemBase* TakeItemAt(int index);
    // The header of a section and its index; null when absent, the index
    // then untouched (callers set it to -1 first).
    CChatMsgInfoClassifiedTagItem* FindClassifiedTagItem(int section, int& index) const;
    // The member row of an id (without regard to case); null when none.
    CChatMsgInfoGroupMemberItem* FindMemberItem(const Text& memberId) const;
    // The shared-file row / thumbnail showing a file (by id or second id).
    CChatMsgInfoSharedFileItem* FindSharedFileItem(const Text& fileId, const Text& secondId) const;
    CChatMsgInfoSharedImageItem* FindSharedImageItem(const Text& fileId, const Text& secondId) const;
    // The more-option row of an option type, scanning from the last row up,
    // and its index; null when none, the index then untouched.
    CChatMsgInfoMoreOptionItem* FindMoreOptionItem(int type, int& index) const;
    // The entries of the section under `header`: thumbnails, starred
    // messages and profile entries one by one, never the section's bottom
    // line; 0 for null or a header not in the list.
    int GetSectionEntryCount(CChatMsgInfoClassifiedTagItem* header) const;
    // Selects the contact-profile row (no focus, no selection event) when
    // `reason` is 1.
    void SelectContactProfileItem(int reason);
    // Clicks the header at `index` when its section is collapsed and
    // `expand` is true, or open and `expand` is false; otherwise nothing.
    void ToggleSectionAt(int index, bool expand);
    // Gives the row at `index` the focus; a bottom line passes it on to the
    // row after it (moving down) or before it (moving up), and the focus
    // stays put when there is none. Nothing for an index outside the rows.
    void FocusItemAt(int index, bool movingDown);
    // Whether the controller's up and down keys go round at the ends.
    void SetWrapAround(bool wrap) { wrap_ = wrap; }
    bool IsWrapAround() const { return wrap_; }
    // The member rows refresh their alert bell: all, or those in `ids`
    // (exact ids; null refreshes none). The scan ends past the members.
    void RefreshMemberItems(bool all, const std::vector<Text>* ids);
    // The conversation's members button: the members section opens (the
    // panel's content is loaded and the panel shown first when hidden); an
    // open section on a shown panel is highlighted for 3000 ms. The close
    // button takes the focus. Nothing unless the panel's controller is the
    // info controller of a conversation.
    void ShowMembersSection();
    // The highlight of the members and contact-profile sections; the value
    // is kept, so the controller applies it again after a rebuild.
    void SetMembersSectionHighlight(int on);
    void SetContactProfileHighlight(int on);
    int GetMembersSectionHighlight() const { return membersHighlighted_; }
    int GetContactProfileHighlight() const { return profileHighlighted_; }
    // The member the context menu was opened for.
    void SetMenuTargetId(const Text& id) { menuTarget_ = id; }
    Text GetMenuTargetId() const { return menuTarget_; }
    // The row whose focus target has the keyboard focus, or null.
    CChatMsgInfoItemBase* GetSelectedItem() const;
    // The extended list's docking of headers and the floating hover
    // element: the panel's list is a plain list, so both do nothing.
    void AddHeaderRow(CChatMsgInfoClassifiedTagItem* header) { (void)header; }
    void HideFloatingHoverElement() {}

    // The named controls (null when the layout lacks them).
    DuiLib::CListUI* GetList() const { return list_; }
    DuiLib::CButtonUI* GetCloseButton() const { return closeButton_; }
    DuiLib::CControlUI* GetBottomLine() const { return bottomLine_; }
    DuiLib::CLabelUI* GetHeaderLabel() const { return headerLabel_; }

    // IMessageFilterUI: the arrow keys and Ctrl+C of the rows.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Cmm::CTimerProc: the end of the members highlight.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    void FindControls();
    bool OnControlNotify(void* param);
    void OnListScrolled(WPARAM code);
    void OnItemSelected(int index, int previous);
    void AnswerCloseButtonName(DuiLib::TNotifyUI& msg);
    // Key handlers of MessageHandler; each says whether it took the key.
    bool OnLeftKey();
    bool OnRightKey();
    bool OnUpDownKey(bool down);
    bool OnCopyKey();
    // Whether the keyboard focus is on a control of this panel.
    bool HasKeyboardFocus() const;
    CChatMsgInfoItemBase* CurrentRow(int& index) const;
    CChatMsgInfoStarredMessagesList* FindStarredList() const;
    CChatMsgInfoSharedImageWall* FindImageWall() const;
    CChatMsgInfoItemBase* FindFocusedRowOfKind(int kind) const;
    void FocusHeaderOf(int section);
    // Puts the highlight images on a section's header and content rows.
    void ApplySectionHighlight(int section, int contentKind, bool on);

    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    DuiLib::CControlUI* privateChannelIcon_ = nullptr;
    DuiLib::CLabelUI* headerLabel_ = nullptr;
    DuiLib::CButtonUI* closeButton_ = nullptr;
    DuiLib::CControlUI* bottomLine_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    CChatMsgInfoPanelEventHandler* infoEventHandler_ = nullptr;
    CChatMsgInfoPanelDataSource* infoDataSource_ = nullptr;
    IDrawMenuSink* menuSink_ = nullptr;
    Text sessionId_, headerText_, menuTarget_;
    UINT_PTR highlightTimer_ = 0;
    bool initialised_ = false;
    bool subscribed_ = false;
    int membersHighlighted_ = 0;
    int profileHighlighted_ = 0;
    bool privateTag_ = false;
    bool wrap_ = false;
};
