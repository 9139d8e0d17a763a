#pragma once

#include "Cmm/CmmString.h"

// What a mention list row stands for; handed unchanged to the sink.
enum AtListItemKind {
    kAtListItemNone = 0,     // not filled yet
    kAtListItemCommand = 1,  // the sink's own kind: no avatar, no refresh
    kAtListItemAll = 2,      // the conversation's "all" row
    kAtListItemMember = 3,   // a member of the group
    kAtListItemChannel = 4,  // a channel ("#name")
};

// Told which row the user picked in a compose box's mention list; the
// compose box's input helper implements it.
class IAtListWndSink {
public:
    virtual ~IAtListWndSink() = default;
    // `key` is the row's JID (the conversation id for "all", the group id
    // for a channel), `name` its shown name; `kind` is never null.
    virtual void OnAtListItemSelected(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& name,
                                      const AtListItemKind* kind) = 0;
};
