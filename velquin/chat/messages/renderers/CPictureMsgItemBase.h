#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/renderers/PictureOverlay.h"

class IMessageContextMenuSink;

// What the picture and GIF rows share: their ids, the picture with its
// mask, the menu and hover reports to the list, the accessible text and the
// picture fitted to the list. Row kinds derive from it.
class CPictureMsgItemBase : public CMessageItemWithHeaderAndAvatar {
public:
    Text GetAccessibleText() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    // An empty id leaves the row's as it is.
    void SetSessionId(const Text& id) override;
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return senderId_; }
    // The picture plays while the row is in view.
    void OnViewportVisibilityChanged(bool visible) override;
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    DuiLib::CControlUI* CreateRowControl(LPCTSTR className) override;
    void HoverItem(bool bHover) override;
    // The header's setting, and the same for the failure bar's buttons.
    void SetKeyboardNavigable(bool navigable) override;
    // The accessible text, after the failure when the send failed.
    Text GetAccessibleName();
    // What screen readers hear: the accessible name.
    DuiLib::CDuiString GetAccDisplayName() override { return GetAccessibleName().c_str(); }

    CChatImageUI* GetPicture() const { return overlay_.picture; }
    DuiLib::CControlUI* GetPictureContainer() const { return overlay_.container; }
    DuiLib::CControlUI* GetWaitingMask() const { return overlay_.mask; }
    DuiLib::CControlUI* GetLoadingPanel() const { return overlay_.loading; }
    DuiLib::CControlUI* GetFailurePanel() const { return overlay_.failure; }
    DuiLib::CGifAnimUI* GetSpinner() const { return overlay_.spinner; }

protected:
    // `word` names the kind to screen readers (" Image").
    CPictureMsgItemBase(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                        IMessageContextMenuSink* menuSink, const wchar_t* word);
    // Builds layout `id` as the row's body and finds the picture's parts.
    void BuildPictureBody(UINT id);
    // Whether the row lies in a list; the list's width and height then.
    bool GetListSize(SIZE& out);
    // The picture's display size fitted to the list (less the row's frame
    // and hover slot) and to `heightLimit`, in device pixels.
    SIZE FitPictureToList(const SIZE& listSize, int heightLimit);
    bool IsOwnMessage();

    PictureOverlay overlay_;
    DuiLib::CControlUI* body_ = nullptr;
    Text sessionId_;
    Text senderId_;
    Text messageId_;
    Text accessibleText_;

private:
    IMessageContextMenuSink* menuSink_;  // borrowed
    const wchar_t* word_;
};
