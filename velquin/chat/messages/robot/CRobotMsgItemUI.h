#pragma once

#include <memory>

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class CRobotMsgSubItem;
class IMessageContextMenuSink;
class TiXmlDocument;
class TiXmlElement;

// The row of a robot message (kind 7): the usual header and, as its body
// (layout 750), one card chosen by the document's template. The robot's
// actions run in the row's session on behalf of its sender. A light row
// (see the frame) keeps the parsed document and makes its frame and card
// when it comes near the view or is measured after the page's first paint;
// until then it stands at the height the last whole card row had. UI
// thread only.
class CRobotMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CRobotMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback, bool light = false);
    ~CRobotMsgItemUI() override;

    // Keeps `messageId`, parses the unpacked robot document and shows it as
    // its template's card. False when the row already has a card (only the
    // id changes then), the document does not parse or nests too deep, or
    // the card cannot be made or placed.
    bool SetRobotXml(const Text& messageId, const Text& document);
    // The same with the document already parsed (white space kept), as
    // ExtractRobotMessageXml hands it over.
    bool SetRobotDocument(const Text& messageId, std::unique_ptr<TiXmlDocument> document);

    void DoInit() override;
    // The list element's hover, then the sink hears when the state changed.
    void HoverItem(bool bHover) override;

    int GetItemKind() override;
    // Sender name, time, and the card's plain text; empty when all are.
    Text GetAccessibleText() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    // An empty id is not taken.
    void SetSessionId(const Text& id) override;
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return senderId_; }
    bool CanReplyInThread() override { return false; }
    bool CanReact() override { return false; }
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    void SetKeyboardNavigable(bool navigable) override;
    // The card's height at the row's width (capped) less 70, DPI-scaled.
    SIZE MeasureBody() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void RecalcHeight() override;

    void SetMenuSink(IMessageContextMenuSink* sink) { menuSink_ = sink; }
    // The card (a light row is made whole first).
    CRobotMsgSubItem* GetCard() {
        EnsureWhole();
        return card_;
    }

protected:
    void BuildRowBody() override;
    void ReplayRecorded() override;

private:
    void FindSubContainer();
    // Makes the card of the document's template, adds and loads it.
    bool PlaceCard(const TiXmlElement* root);
    // Whether the light row's measuring waits for the page's paint.
    bool DefersMeasure();
    // The last whole card row's height (of this DPI), else a first guess.
    int ProvisionalRowHeight();

    IMessageContextMenuSink* menuSink_ = nullptr;  // the list helper; outlives its rows
    DuiLib::CPaintManagerUI* manager_;
    DuiLib::IDialogBuilderCallback* callback_;
    Text messageId_;
    Text senderId_;
    Text sessionId_;
    DuiLib::CContainerUI* subContainer_ = nullptr;
    CRobotMsgSubItem* card_ = nullptr;  // owned by the sub container once added
    Text accText_;
    bool initDone_ = false;
    // A light row's document, until its card is made.
    std::unique_ptr<TiXmlDocument> pendingDocument_;
    bool keyboardRecorded_ = false;
    bool keyboardNavigable_ = false;
    bool measureWaiting_ = false;
};
