#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/messages/list/MessageItemSinks.h"

// A link row of a message list (kind 3: the load-more link at the top).
// Until the message list's renderers land it is a plain container that
// keeps its kind, text and time; a "link" notification from it (its link
// label's, once it has one) goes to its link-action sink.
class CLinkActionItem : public DuiLib::CContainerUI {
public:
    static constexpr int kLoadMore = 3;
    // `callback` makes the row's controls, `sink` hears its link (all
    // borrowed, null allowed).
    CLinkActionItem(DuiLib::IDialogBuilderCallback* callback = nullptr, DuiLib::CPaintManagerUI* manager = nullptr,
                    ILinkActionItemSink* sink = nullptr)
        : builderCallback(callback), paintManager(manager), linkSink(sink) {
        OnNotify += DuiLib::MakeDelegate(this, &CLinkActionItem::OnOwnNotify);
    }
    void SetText(const Cmm::CStringT<wchar_t>& value) { text = value; }
    // The row's place among the message rows' times (1: before every one).
    void SetTime(int64_t value) { time = value; }
    void SetLinkSink(ILinkActionItemSink* sink) { linkSink = sink; }

    int linkKind = 0;
    int64_t time = 0;
    Cmm::CStringT<wchar_t> text;
    DuiLib::IDialogBuilderCallback* builderCallback;
    DuiLib::CPaintManagerUI* paintManager;
    ILinkActionItemSink* linkSink;

private:
    bool OnOwnNotify(void* param) {
        auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
        if (msg && msg->sType == L"link" && linkSink) linkSink->OnLinkActionClicked(this);
        return true;
    }
};
