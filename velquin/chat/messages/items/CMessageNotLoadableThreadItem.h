#pragma once

#include <cstdint>

#include "chat/messages/items/CMessageThreadItem.h"

class IMessageContextMenuSink;

// Stands in the list for a thread root that cannot be shown (layout 15371):
// a fixed picture in place of the avatar, one line saying why, the time,
// and the thread's replies bar and comments, so the comments of a deleted
// message stay reachable. UI thread only.
class CMessageNotLoadableThreadItem : public CMessageThreadItem {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CMessageNotLoadableThreadItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    // 1: the root was deleted; any other value: it could not be loaded.
    void SetNotLoadableKind(int kind);
    int GetNotLoadableKind() const { return kind_; }
    // The list's sink for the menu and hover (borrowed; null: neither).
    void SetMenuSink(IMessageContextMenuSink* sink) { menuSink_ = sink; }
    // Any value but 0 shows the date with the time.
    void SetTimeMode(int mode) { timeMode_ = mode; }
    void SetMessageId(const Text& id) { messageId_ = id; }

    void DoInit() override;
    int GetItemKind() override;
    void SetTimes(int64_t seconds, int64_t sortMs) override;
    Text GetAccessibleText() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    void RecalcHeight() override;
    void ShowContextMenu(int flags) override;
    int GetContextMenuItemCount(int flags) override;
    DuiLib::CControlUI* GetMenuContainer() override { return menuContainer_; }
    bool HasFocusWithin() override;
    void SetKeyboardNavigable(bool navigable) override;
    bool IsAvatarFocused() override;
    void AttachThreadArea() override;
    void DetachThreadArea(bool autoDestroy) override;
    DuiLib::CControlUI* GetMessageContainer() override { return messagePart_; }
    void HoverItem(bool bHover) override;
    DuiLib::CDuiString GetAccDisplayName() override;

    DuiLib::CControlUI* GetTimeLabel() const { return timeLabel_; }
    DuiLib::CControlUI* GetMessageLabel() const { return messageLabel_; }
    DuiLib::CControlUI* GetFakeAvatar() const { return fakeAvatar_; }

private:
    void FindControls();
    void UpdateTimeLabel(bool withDate);

    Text sessionId_;
    Text messageId_;
    IMessageContextMenuSink* menuSink_ = nullptr;
    DuiLib::CControlUI* fakeAvatar_ = nullptr;
    DuiLib::CContainerUI* allArea_ = nullptr;
    DuiLib::CContainerUI* messagePart_ = nullptr;
    DuiLib::CContainerUI* mainRow_ = nullptr;
    DuiLib::CControlUI* messageLabel_ = nullptr;
    DuiLib::CControlUI* menuContainer_ = nullptr;
    int32_t kind_ = 0;
    DuiLib::CControlUI* timeLabel_ = nullptr;
    int32_t timeFlags_ = 0;
    int32_t timeMode_ = 0;
    Text spareText_;
};
