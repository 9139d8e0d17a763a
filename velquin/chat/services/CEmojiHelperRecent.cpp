// The recent emoji and the skin tone, kept in the per-user "client.config"
// (section "emoji.recent") and in policy 146. Saves are gathered into at
// most one write a minute for each.
#include <cwchar>

#include "Cmm/CmmPolicy.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/EmojiCodes.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "services/PolicyIds.h"

namespace {

const wchar_t kSection[] = L"emoji.recent";
constexpr size_t kMaxRecent = 16;
constexpr UINT kSaveDelayMs = 60000;
// Values are read up to 256 characters; a longer one is not ours and is
// left unread rather than cut into a different key.
constexpr DWORD kMaxValue = 256;

bool ReadValue(const Cmm::CStringT<wchar_t>& path, const wchar_t* key, Cmm::CStringT<wchar_t>& out) {
    wchar_t buffer[kMaxValue + 2] = {};
    const DWORD length = GetPrivateProfileStringW(kSection, key, L"", buffer, kMaxValue + 2, path.c_str());
    if (length > kMaxValue) return false;
    out = buffer;
    return true;
}

}  // namespace

Cmm::CStringT<wchar_t> CEmojiHelper::GetPreferencesPath() const {
    CChatDataManager* data = GetChatDataManager();
    return data ? data->GetChatConfigPath() : WideText();
}

bool CEmojiHelper::AddRecentEmoji(const WideText& key) {
    bool present = false;
    for (auto it = recentEmoji.begin(); it != recentEmoji.end(); ++it) {
        if (_wcsicmp(it->c_str(), key.c_str()) == 0) {
            recentEmoji.erase(it);
            present = true;
            break;
        }
    }
    recentEmoji.push_front(key);
    if (recentEmoji.size() > kMaxRecent) recentEmoji.pop_back();
    if (!recentTimerId) SetTimerOn(recentTimerId, kSaveDelayMs, this);
    WideText sent(key);
    SendRecord<NotifyCode::RecentEmojiChanged>(sent, present ? 1 : 0);
    return present;
}

void CEmojiHelper::LoadRecentEmoji() {
    const WideText path = GetPreferencesPath();
    if (path.IsEmpty()) return;
    recentEmoji.clear();
    for (size_t i = 0; i < kMaxRecent; ++i) {
        WideText key, value;
        key.Format(L"%u", static_cast<unsigned>(i));
        if (ReadValue(path, key.c_str(), value) && !value.IsEmpty()) recentEmoji.push_back(value);
    }
}

void CEmojiHelper::SaveRecentEmoji() {
    if (recentEmoji.empty()) return;
    const WideText path = GetPreferencesPath();
    if (path.IsEmpty()) return;
    size_t i = 0;
    for (const WideText& value : recentEmoji) {
        if (i >= kMaxRecent) break;
        WideText key;
        key.Format(L"%u", static_cast<unsigned>(i++));
        WritePrivateProfileStringW(kSection, key.c_str(), value.c_str(), path.c_str());
    }
}

bool CEmojiHelper::SetSkinTone(const WideText& tone, int persist) {
    if (tone == skinTone) return false;
    skinTone = tone;
    if (!skinToneTimerId) SetTimerOn(skinToneTimerId, kSaveDelayMs, this);
    WideText sent(skinTone);
    SendRecord<NotifyCode::SkinToneChanged>(sent);
    if (persist) {
        const int index = FindSkinToneIndex(skinTone);
        CChatUIManager* chat = GetChatUIManagerImpl();
        qpref::IPolicyUpdateObserver* observer = chat ? chat->callbackManager : nullptr;
        Cmm::UpdateUserSettingAsInt32(PolicyId::EmojiSkinTone, index < 0 ? 0 : index + 1, 1, observer);
    }
    return true;
}

void CEmojiHelper::LoadSkinTone() {
    int value = 0;
    bool locked = false, recommended = false;
    if (Cmm::QueryInt32PolicyValueFromMemory(PolicyId::EmojiSkinTone, value, locked, recommended)) {
        SetSkinTone(SkinToneFromPolicy(value), 0);
        return;
    }
    const WideText path = GetPreferencesPath();
    if (path.IsEmpty()) return;
    WideText tone;
    if (ReadValue(path, L"skintone", tone)) SetSkinTone(tone, 1);
}

void CEmojiHelper::SaveSkinTone() {
    const WideText path = GetPreferencesPath();
    if (!path.IsEmpty()) WritePrivateProfileStringW(kSection, L"skintone", skinTone.c_str(), path.c_str());
}

void CEmojiHelper::SavePendingPreferences() {
    if (recentTimerId) OnSaveTimer(recentTimerId);
    if (skinToneTimerId) OnSaveTimer(skinToneTimerId);
}

void CEmojiHelper::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) { OnSaveTimer(timerId); }

void CEmojiHelper::OnSaveTimer(UINT_PTR timerId) {
    if (!timerId) return;
    if (timerId == skinToneTimerId) {
        KillTimerOf(skinToneTimerId);
        SaveSkinTone();
    } else if (timerId == recentTimerId) {
        KillTimerOf(recentTimerId);
        SaveRecentEmoji();
    }
}
