#pragma once

#include "Cmm/CmmString.h"
#include "chat/messages/template/AppTemplateRecords.h"

namespace DuiLib {
class CControlUI;
}
class CAppTemplateMsgItemUI;
class CAppTemplateMsgParser;

// The mix-in of every element control of an app-template card (after its
// DuiLib base): what the element is, which message it belongs to and the
// item that owns it, with the questions the item asks of all elements.
class CAppTemplateElementBase {
public:
    using Text = Cmm::CStringT<wchar_t>;

    virtual ~CAppTemplateElementBase();
    // The element's text for screen readers, appended to nothing: `text`
    // is replaced (empty here).
    virtual void GetReadableText(Text& text);
    // Lets the keyboard reach the element's controls (nothing here).
    virtual void EnableKeyboardAccess(bool on);
    // Whether one of the element's controls has the keyboard focus.
    virtual bool HasKeyboardFocus();
    // Called once the owner is set: the element hooks itself to the item
    // (nothing here).
    virtual void BindToMessageItem();

    const Text& GetMessageId() const { return m_messageId; }
    // The owning item's text parser; null without an owner or when the
    // owner is no app-template item.
    CAppTemplateMsgParser* GetTextParser() const;
    // Scrolls the message list so the element is in view (vertically only),
    // laying its row and the window out first.
    void EnsureVisibleInList();
    // The same one message-loop turn later, for the elements' "setfocus":
    // SetFocus sends it at once, also from inside a layout pass (a row that
    // hands its keyboard over as it is placed), where laying the window out
    // again would re-enter it. Requests before that turn make one; none
    // comes for an element gone by then.
    void EnsureVisibleInListLater();
    // Has the card, and the row with it, lay the element out again: its
    // size may have changed (a picture arrived, a value grew or shrank).
    void RelayoutParent();
    // Tells the user the app refused an action: string 20422 with the
    // message's sender, as a main-frame tip. Silent when an object is
    // missing.
    void ShowActionFailedNotice();

    int m_elementKind = 0;  // AppTemplateElementKind, 0 until the sub-body sets it
    Text m_sessionId;
    Text m_messageId;
    DuiLib::CControlUI* m_ownerItem = nullptr;  // the owning CAppTemplateMsgItemUI, borrowed

private:
    // The row the element's card lies in; null outside one.
    CAppTemplateMsgItemUI* OwningRow() const;
    bool OnIntoViewNotice(void* param);

    DuiLib::CControlUI* m_intoViewSource = nullptr;  // the element's own control, once it listens
    bool m_intoViewPending = false;
};
