#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatMessageItem.h"

struct AppNotice;

// One desktop toast as it was asked for: kinds 1 one-to-one message, 3
// contact notice, 4 group message, 2 other notices, 7 chat toasts.
struct ToastRequest {
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> picture;
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
    int kind = 0;
    int64_t meetingNumber = 0;
    // The custom emoji of a message's text, by their positions in it.
    std::vector<ChatEmojiRange> emojiRanges;
};

// The list of toasts (a function-local singleton). The toast windows come
// with the notifications subsystem; until then the list keeps the toasts it
// is asked to show, so that what the chat announces can be read back.
class CToasterManager {
public:
    void SetReminderEnabled(bool value) { reminderEnabled_ = value; }
    bool IsReminderEnabled() const { return reminderEnabled_; }

    // The toasts shown and not closed, oldest first.
    const std::vector<ToastRequest>& Toasts() const { return toasts_; }
    // Shows the toast, or updates the one with the same key.
    void Show(const ToastRequest& toast);
    void Show(ToastRequest&& toast);
    // Closes the toast of `key`; every toast of `kind`; the first one of a
    // meeting number (with a close code); true when one was closed.
    bool CloseByKey(const Cmm::CStringT<wchar_t>& key);
    void CloseKind(int kind);
    bool CloseByMeetingNumber(int64_t meetingNumber, int closeCode);

private:
    bool reminderEnabled_ = false;
    std::vector<ToastRequest> toasts_;
};

CToasterManager& GetToasterList();

// The module's toast operations on a list.
inline void ShowToaster(CToasterManager& list, const ToastRequest& toast) { list.Show(toast); }
inline void ShowToaster(CToasterManager& list, ToastRequest&& toast) { list.Show(std::move(toast)); }
// An app-template notice as a toast of kind 2.
void ShowAppToast(CToasterManager& list, const AppNotice& notice);
inline void CloseReminderToasts(CToasterManager& list) { list.CloseKind(7); }
inline void CloseToastByKey(CToasterManager& list, const Cmm::CStringT<wchar_t>& key) { list.CloseByKey(key); }
inline void CloseCallWindow(CToasterManager& list, int64_t number, int closeCode) {
    list.CloseByMeetingNumber(number, closeCode);
}
