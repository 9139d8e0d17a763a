#pragma once

#include "richedit/CKVHLayoutUI.h"

// The handler of contact-information rows (profile card, contact details):
// their links (a number to call, an address to write to) and their copy
// menus. The contacts' own handling comes with the contacts page; until then
// a link or a menu request on a row does nothing more than the row itself
// does (an e-mail row opens its own address).
class ContactInfoEventHandler : public IKVHLayoutUIEventHandler {
public:
    virtual ~ContactInfoEventHandler() = default;
    void OnKVHLinkActivated(CLinkRichEditUI* /*value*/, int /*actionKind*/) override {}
    void OnKVHMenuRequested(CLinkRichEditUI* /*value*/) override {}
};
