#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"

CSessionGiphyMsgItemUI::CSessionGiphyMsgItemUI(DuiLib::CPaintManagerUI* manager,
                                               DuiLib::IDialogBuilderCallback* callback, IGiphyMessageItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {}

CMessageItemBase::Text CSessionGiphyMsgItemUI::GetAccessibleText() { return Text(); }

void CSessionGiphyMsgItemUI::SetGiphyState(int state) { giphyState_ = state; }

void CSessionGiphyMsgItemUI::OnGiphyDownloaded(const Text&, const Text&) {}
