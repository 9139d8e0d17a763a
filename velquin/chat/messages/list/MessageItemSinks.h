#pragma once

#include "chat/messages/items/IMessageContextMenuSink.h"

// What the rows of each kind report to their list besides the menu: opening
// pictures and GIFs, playing voice, code snippets and file actions. The list
// helper implements all of them over one shared menu sink. The rows that call
// them come with their own renderers; until then they add nothing.
class IFileTransferItemSink : public virtual IMessageContextMenuSink {};
class IVoiceMessageItemSink : public virtual IMessageContextMenuSink {};
class IImageMessageItemSink : public virtual IMessageContextMenuSink {};
class IGiphyMessageItemSink : public virtual IMessageContextMenuSink {};
class ICodeSnippetMessageItemSink : public virtual IMessageContextMenuSink {};

class CLinkActionItem;

// Clicks on the link rows of a list (the load-more link and its kin).
class ILinkActionItemSink {
public:
    virtual ~ILinkActionItemSink() = default;
    virtual void OnLinkActionClicked(CLinkActionItem* /*item*/) {}
};
