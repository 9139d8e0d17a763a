#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CRichEditUI;
}

// A group's description in the info panel: a rich edit that shows the text
// with an appended edit link (read mode) or edits it in place with cancel,
// save and an error line (edit mode). Saving goes to the host messenger.
// UI thread only.
class CChannelDescriptionUI : public CChatMsgInfoItemBase, public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Builds layout 15360 into the row with `manager` and `callback` and
    // subscribes to the group notifications (120, 128).
    CChannelDescriptionUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChannelDescriptionUI() override;

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    void SetSessionId(const Text& id) { sessionId_ = id; }
    const Text& GetSessionId() const { return sessionId_; }
    // The description as last loaded, trimmed.
    Text GetDescription() const { return description_; }
    bool IsEditing() const { return editing_; }
    // Whether the user may change the group's information.
    bool CanEdit() const;
    // Reads the group's description from the chat session service; a
    // missing group keeps the last one.
    void LoadDescription();
    // Puts the description into the edit and applies the mode: read-only
    // rich text with the edit link, or the plain editor with its buttons.
    void Refresh();
    // Hands the trimmed text to the messenger as the group's description;
    // accepted, the row leaves edit mode, refused, it stays there with the
    // error line and the typed text. Whether the messenger accepted it.
    bool SaveDescription(const Text& text);
    // The edit link's text for a description `text`.
    Text GetEditLinkText(const Text& text) const;

    DuiLib::CRichEditUI* GetEdit() const { return edit_; }
    DuiLib::CButtonUI* GetCancelButton() const { return cancelButton_; }
    DuiLib::CButtonUI* GetSaveButton() const { return saveButton_; }
    DuiLib::CControlUI* GetErrorBox() const { return errorBox_; }

    void DoInit() override;
    void SetFocus() override;
    void ReLayout() override;
    void SetPos(RECT rc, bool needInvalidate = true) override;

private:
    void FindControls();
    bool OnEditNotify(void* param);
    void StartEditing();
    void OnLinkClicked(const Text& linkText);
    void OnTextChanged();
    void ShowError(bool show);
    void AppendEditLink();
    void UseDefaultFormat();
    void FitHeight();
    void UpdateAccessibleName();
    // A group rather than a channel: the texts name it so.
    bool IsGroupKind() const;
    int Px(int logical) const;

    DuiLib::CRichEditUI* edit_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    DuiLib::CButtonUI* saveButton_ = nullptr;
    DuiLib::CControlUI* bar_ = nullptr;
    DuiLib::CControlUI* errorBox_ = nullptr;
    DuiLib::CLabelUI* errorLabel_ = nullptr;
    bool editing_ = false;
    // A refused save leaves the typed text for the next Refresh to keep.
    bool keepTyped_ = false;
    int laidOutWidth_ = -1;
    Text sessionId_;
    Text description_;
    Text shownText_;
};
