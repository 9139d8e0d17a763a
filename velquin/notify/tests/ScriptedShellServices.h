#pragma once

#include <deque>
#include <string>
#include <vector>

#include "notify/ShellServices.h"

// A shell that tests script: it keeps the icons added like the notification
// area does, refuses what it is told to, records every call and never waits.
// Put in place for its lifetime.
class ScriptedShellServices : public IShellServices {
public:
    struct IconCall {
        DWORD message;
        DWORD size;  // cbSize as given
        HWND window;
        UINT id;
        HICON icon;
        UINT callback;
        std::wstring tip;
        BOOL result;
    };
    struct Refusal {
        DWORD message;  // the call refused (NIM_ADD, NIM_MODIFY...)
        DWORD error;    // the last error it leaves
    };

    ScriptedShellServices() { before_ = SetShellServices(this); }
    ~ScriptedShellServices() override { SetShellServices(before_); }

    // The next call of `message` fails with `error`; queued refusals are used
    // in order, each once.
    void RefuseNext(DWORD message, DWORD error = ERROR_TIMEOUT) { refusals_.push_back({message, error}); }
    // Every add fails until it is allowed again (Explorer not started yet).
    void RefuseAdds(bool refuse) { refuseAdds_ = refuse; }
    // A new Explorer: the icons added before are gone.
    void RestartShell() { shown_.clear(); }

    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) override {
        BOOL ok = TRUE;
        lastError_ = 0;
        const Key key{data ? data->hWnd : nullptr, data ? data->uID : 0};
        if (TakeRefusal(message) || (message == NIM_ADD && refuseAdds_)) {
            ok = FALSE;
        } else if (message == NIM_ADD) {
            if (Find(key) != shown_.end()) ok = Fail(ERROR_ALREADY_EXISTS);
            else shown_.push_back(key);
        } else if (message == NIM_MODIFY || message == NIM_DELETE) {
            auto it = Find(key);
            if (it == shown_.end()) ok = Fail(ERROR_NOT_FOUND);
            else if (message == NIM_DELETE) shown_.erase(it);
        }
        if (data) {
            calls.push_back({message, data->cbSize, data->hWnd, data->uID, data->hIcon, data->uCallbackMessage,
                             data->szTip, ok});
            if (ok && message != NIM_DELETE) lastIcon = data->hIcon;
        }
        return ok;
    }
    DWORD LastNotifyIconError() override { return lastError_; }
    UINT_PTR AppBarMessage(DWORD message, APPBARDATA* data) override {
        appBarCalls.push_back({message, data ? data->cbSize : 0, data ? data->hWnd : nullptr,
                               data ? data->uCallbackMessage : 0});
        return appBarResult;
    }
    void Sleep(DWORD milliseconds) override { sleeps.push_back(milliseconds); }
    void MoveMouseByZero() override { ++zeroMoves; }
    BOOL ForceForeground(HWND window, bool attachInput) override {
        foregrounds.push_back({window, attachInput});
        return window != nullptr;
    }

    // Whether the shell shows an icon of this window now.
    bool Shows(HWND window) const {
        for (const Key& key : shown_)
            if (key.window == window) return true;
        return false;
    }

    struct AppBarCall {
        DWORD message;
        DWORD size;
        HWND window;
        UINT callback;
    };
    struct ForegroundCall {
        HWND window;
        bool attachInput;
    };
    std::vector<IconCall> calls;
    HICON lastIcon = nullptr;  // the icon last added or modified with success
    std::vector<AppBarCall> appBarCalls;
    UINT_PTR appBarResult = TRUE;
    std::vector<DWORD> sleeps;
    int zeroMoves = 0;
    std::vector<ForegroundCall> foregrounds;

private:
    struct Key {
        HWND window;
        UINT id;
    };
    std::vector<Key>::iterator Find(const Key& key) {
        for (auto it = shown_.begin(); it != shown_.end(); ++it)
            if (it->window == key.window && it->id == key.id) return it;
        return shown_.end();
    }
    BOOL Fail(DWORD error) {
        lastError_ = error;
        return FALSE;
    }
    bool TakeRefusal(DWORD message) {
        for (auto it = refusals_.begin(); it != refusals_.end(); ++it) {
            if (it->message != message) continue;
            lastError_ = it->error;
            refusals_.erase(it);
            return true;
        }
        if (message == NIM_ADD && refuseAdds_) lastError_ = ERROR_TIMEOUT;
        return false;
    }

    IShellServices* before_ = nullptr;
    std::deque<Refusal> refusals_;
    bool refuseAdds_ = false;
    std::vector<Key> shown_;
    DWORD lastError_ = 0;
};
