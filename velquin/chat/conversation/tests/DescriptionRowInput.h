// What the description row's tests do to it as the user and the messenger
// would: where its edit link is, and the messenger's notice that a group's
// information changed. The row's tests on a bare list and through the real
// info panel share these.
#pragma once

#include <windows.h>

#include "CRichEditUI.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/info/CChannelDescriptionUI.h"
#include "sinks/MessengerHostRecords.h"
#include "notification/CNotificationCenter.h"

namespace infotest {

// A point on the edit link at the end of the row's text (client
// coordinates of the row's window), where a click lands on the link.
inline POINT EditLinkPoint(CChannelDescriptionUI* row) {
    DuiLib::CRichEditUI* edit = row->GetEdit();
    const DuiLib::CDuiPoint first = edit->GetCharPos(edit->GetTextLength() - 2);
    return POINT{first.x + 1, first.y + 4};
}

// The messenger's notice that the information of `group` changed
// (GroupDescriptionChanged), with its result (0: refused).
inline void SendGroupInfoChanged(const wchar_t* group, int result) {
    ns_qumo_messager::qGroupRecord record;
    record.result = result;
    record.texts[2] = group;
    SendRecord<NotifyCode::GroupDescriptionChanged>(record);
}

}  // namespace infotest
