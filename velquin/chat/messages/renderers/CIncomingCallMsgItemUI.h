#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IMessageContextMenuSink;

// A call-log message (kind 6): a missed, incoming or outgoing call, with the
// usual header, a call picture and a text (layout 264 as its body).
class CIncomingCallMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    // The record's message type is the call's kind (50-55).
    static constexpr int kMissedCall = 50;
    static constexpr int kOutgoingCall = 55;

    CIncomingCallMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    void DoInit() override;
    // The list element's hover, then the sink hears when the state changed.
    void HoverItem(bool bHover) override;

    int GetItemKind() override;
    // The call text, a space, the time and CR LF; empty without either label.
    Text GetAccessibleText() override;
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    // Also the avatar's user, and a hand over the sender's name unless the
    // sender is the signed-in user.
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return senderId_; }
    bool CanReplyInThread() override { return false; }
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    SIZE MeasureBody() override;

    // The call's text ("lb_msgtext").
    void SetCallText(const Text& text);
    // The kind (50-55) and its picture: outgoing for 55, missed for 50,
    // incoming otherwise.
    void SetCallType(int type);
    int GetCallType() const { return callType_; }
    // The message the menu is for (GetMessageId stays empty).
    void SetCallMessageId(const Text& id) { messageId_ = id; }
    const Text& GetCallMessageId() const { return messageId_; }
    void SetMenuSink(IMessageContextMenuSink* sink) { menuSink_ = sink; }
    DuiLib::CLabelUI* GetCallTextLabel() const { return text_; }
    DuiLib::CControlUI* GetCallPicture() const { return picture_; }

private:
    void FindBodyParts();

    IMessageContextMenuSink* menuSink_ = nullptr;  // the list helper; outlives its rows
    Text messageId_;
    Text sessionId_;
    Text senderId_;
    DuiLib::CControlUI* messageArea_ = nullptr;
    DuiLib::CControlUI* picture_ = nullptr;
    DuiLib::CLabelUI* text_ = nullptr;
    Text accText_;
    int callType_ = 53;
    bool initDone_ = false;
};
