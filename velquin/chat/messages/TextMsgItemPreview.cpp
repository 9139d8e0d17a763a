#include "chat/messages/TextMsgItemPreview.h"

void OnTextMsgItemLinkPreview(const Cmm::CStringT<wchar_t>& /*url*/, int /*kind*/, void* /*context*/,
                              int /*complete*/) {}
