#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatMessageItem.h"

struct AppNotice;

// One desktop toast as it was asked for: kinds 1 one-to-one message, 3
// contact notice, 4 group message, 2 other notices, 7 chat toasts.
struct ToastRecord {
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
class CToasterList {
public:
    void SetTimedOut(bool value) { timedOut_ = value; }
    bool IsTimedOut() const { return timedOut_; }

    // The toasts shown and not closed, oldest first.
    const std::vector<ToastRecord>& Toasts() const { return toasts_; }
    // Shows the toast, or updates the one with the same key.
    void Show(const ToastRecord& toast);
    void Show(ToastRecord&& toast);
    // Closes the toast of `key`; every toast of `kind`; the first one of a
    // meeting number (with a close code); true when one was closed.
    bool CloseByKey(const Cmm::CStringT<wchar_t>& key);
    void CloseKind(int kind);
    bool CloseByMeetingNumber(int64_t meetingNumber, int closeCode);
    void DestroyAllToasts() { toasts_.clear(); }  // seam: the toast windows replace it

private:
    bool timedOut_ = false;
    std::vector<ToastRecord> toasts_;
};

CToasterList& GetToasterList();

// The module's toast operations on a list.
inline void ShowToaster(CToasterList& list, const ToastRecord& toast) { list.Show(toast); }
inline void ShowToaster(CToasterList& list, ToastRecord&& toast) { list.Show(std::move(toast)); }
// An app-template notice as a toast of kind 2.
void ShowAppToast(CToasterList& list, const AppNotice& notice);
inline void CloseChatToasts(CToasterList& list) { list.CloseKind(7); }
inline void CloseToastByKey(CToasterList& list, const Cmm::CStringT<wchar_t>& key) { list.CloseByKey(key); }
inline void CloseToastByMeetingNumber(CToasterList& list, int64_t number, int closeCode) {
    list.CloseByMeetingNumber(number, closeCode);
}
