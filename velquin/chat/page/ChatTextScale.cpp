#include "chat/page/ChatTextScale.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/CmmString.h"
#include "chat/services/CChatDataManager.h"
#include "services/PolicyIds.h"

void ReadChatTextScaleOnce(CChatDataManager& data) {
    if (!data.IsChatScaleUnread()) return;
    Cmm::CStringT<wchar_t> text;
    bool locked = false, recommended = false;
    int64_t percent = 0;
    Cmm::QueryStringPolicyValueFromMemory(PolicyId::ChatTextScale, text, locked, recommended);
    if (!text.IsEmpty() && Cmm::StringToInt64(text, percent)) {
        data.SetChatScale(static_cast<int>(percent));
    } else {
        Cmm::UpdateUserSettingAsString(PolicyId::ChatTextScale, Cmm::CStringT<wchar_t>(L"100"), 0, nullptr);
        data.SetChatScale(100);
    }
}
