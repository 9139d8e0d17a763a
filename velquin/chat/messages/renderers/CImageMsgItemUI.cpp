#include "chat/messages/renderers/CImageMsgItemUI.h"

CImageMsgItemUI::CImageMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IImageMessageItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {}

CMessageItemBase::Text CImageMsgItemUI::GetAccessibleText() { return Text(); }

bool CImageMsgItemUI::OnImageDownloaded(const Text&, const Text&, const Text&, bool) { return false; }

void CImageMsgItemUI::SetDisplayStateByPresence() {}

void CImageMsgItemUI::UpdateDisplay() {}
