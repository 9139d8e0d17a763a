#include "chat/messages/renderers/CVoiceMsgItemUI.h"

CVoiceMsgItemUI::CVoiceMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IVoiceMessageItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {}

CMessageItemBase::Text CVoiceMsgItemUI::GetAccessibleText() { return Text(); }

void CVoiceMsgItemUI::SetVoiceData(const Text&, const Text&, int) {}

void CVoiceMsgItemUI::SetVoiceFileReady(bool ready) { fileReady_ = ready; }

void CVoiceMsgItemUI::SetPlayRequested(bool requested) { playRequested_ = requested; }
