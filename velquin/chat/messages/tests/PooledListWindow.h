#pragma once
// A fresh message list in a window of its own, with its rich-edit pool, for
// tests of rows that take their edits from it.
#include <memory>

#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "list/CListUIEx.h"

namespace chattest {

// Replaces the window `host` held (and its list) by a new one `width` x
// `height` whose list is `list`; the handler paints through it.
inline std::shared_ptr<CMessageRichEditPool> OpenPooledList(std::unique_ptr<tktest::DuiHost>& host, CListUIEx*& list,
                                                            CAddMessageHandler& handler, int width, int height) {
    host.reset();
    list = new CListUIEx;
    list->EnableScrollBar(true, false);
    host.reset(new tktest::DuiHost(list, width, height));
    handler.paintManager = &host->pm;
    return CMessageRichEditPool::ForList(list);
}

}  // namespace chattest
