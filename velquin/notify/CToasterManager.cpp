#include "notify/CToasterManager.h"

#include <algorithm>

#include "chat/services/ChatNoticeRecords.h"

CToasterManager& GetToasterList() {
    static CToasterManager list;
    return list;
}

void ShowAppToast(CToasterManager& list, const AppNotice& notice) {
    ToastRequest toast;
    toast.key = notice.key;
    toast.name = notice.title;
    toast.text = notice.text;
    toast.sessionId = notice.sessionId;
    toast.kind = 2;
    list.Show(std::move(toast));
}

void CToasterManager::Show(const ToastRequest& toast) { Show(ToastRequest(toast)); }

void CToasterManager::Show(ToastRequest&& toast) {
    for (ToastRequest& shown : toasts_) {
        if (!toast.key.IsEmpty() && shown.key == toast.key) {
            shown = std::move(toast);
            return;
        }
    }
    toasts_.push_back(std::move(toast));
}

bool CToasterManager::CloseByKey(const Cmm::CStringT<wchar_t>& key) {
    const auto it = std::find_if(toasts_.begin(), toasts_.end(), [&](const ToastRequest& t) { return t.key == key; });
    if (it == toasts_.end()) return false;
    toasts_.erase(it);
    return true;
}

void CToasterManager::CloseKind(int kind) {
    toasts_.erase(std::remove_if(toasts_.begin(), toasts_.end(), [&](const ToastRequest& t) { return t.kind == kind; }),
                  toasts_.end());
}

bool CToasterManager::CloseByMeetingNumber(int64_t meetingNumber, int /*closeCode*/) {
    const auto it = std::find_if(toasts_.begin(), toasts_.end(),
                                 [&](const ToastRequest& t) { return t.meetingNumber == meetingNumber; });
    if (it == toasts_.end()) return false;
    toasts_.erase(it);
    return true;
}
