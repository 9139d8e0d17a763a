#include "chat/page/ChatTextScale.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/CmmString.h"
#include "chat/services/CChatDataManager.h"

void ReadChatTextScaleOnce(CChatDataManager& data) {
    if (!data.IsChatScaleUnread()) return;
    Cmm::CStringT<wchar_t> text;
    bool locked = false, recommended = false;
    int64_t percent = 0;
    Cmm::QueryStringPolicyValueFromMemory(232, text, locked, recommended);
    if (!text.IsEmpty() && Cmm::StringToInt64(text, percent)) {
        data.SetChatScale(static_cast<int>(percent));
    } else {
        Cmm::UpdateUserSettingAsString(232, Cmm::CStringT<wchar_t>(L"100"), 0, nullptr);
        data.SetChatScale(100);
    }
}
