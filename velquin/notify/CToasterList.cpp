#include "notify/CToasterList.h"

#include <algorithm>

#include "chat/services/ChatNoticeRecords.h"

CToasterList& GetToasterList() {
    static CToasterList list;
    return list;
}

void ShowAppToast(CToasterList& list, const AppNotice& notice) {
    ToastRecord toast;
    toast.key = notice.key;
    toast.name = notice.title;
    toast.text = notice.text;
    toast.sessionId = notice.sessionId;
    toast.kind = 2;
    list.Show(std::move(toast));
}

void CToasterList::Show(const ToastRecord& toast) { Show(ToastRecord(toast)); }

void CToasterList::Show(ToastRecord&& toast) {
    for (ToastRecord& shown : toasts_) {
        if (!toast.key.IsEmpty() && shown.key == toast.key) {
            shown = std::move(toast);
            return;
        }
    }
    toasts_.push_back(std::move(toast));
}

bool CToasterList::CloseByKey(const Cmm::CStringT<wchar_t>& key) {
    const auto it = std::find_if(toasts_.begin(), toasts_.end(), [&](const ToastRecord& t) { return t.key == key; });
    if (it == toasts_.end()) return false;
    toasts_.erase(it);
    return true;
}

void CToasterList::CloseKind(int kind) {
    toasts_.erase(std::remove_if(toasts_.begin(), toasts_.end(), [&](const ToastRecord& t) { return t.kind == kind; }),
                  toasts_.end());
}

bool CToasterList::CloseByMeetingNumber(int64_t meetingNumber, int /*closeCode*/) {
    const auto it = std::find_if(toasts_.begin(), toasts_.end(),
                                 [&](const ToastRecord& t) { return t.meetingNumber == meetingNumber; });
    if (it == toasts_.end()) return false;
    toasts_.erase(it);
    return true;
}
