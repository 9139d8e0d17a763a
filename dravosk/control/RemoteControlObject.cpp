#include "RemoteControlObject.h"

#include "control/RemoteControlFactory.h"

IRemoteControl* CreateRemoteControlObject() {
    return new dvk_remote_control();
}

dvk_remote_control::dvk_remote_control(PlaybackSystem* system)
    : system_(system ? system : &PlaybackSystem::Default()) {}

dvk_remote_control::~dvk_remote_control() {
    Stop();
}

BOOL dvk_remote_control::Start(IRemoteControlOwner* owner) {
    if (!owner || thread_) return FALSE;
    std::unique_ptr<ThreadObject> thread(new ThreadObject(PlaybackThreadProc, this));
    if (!thread->Start(L"playback thread")) return FALSE;
    // The thread's queue exists once a post to it succeeds.
    while (!PostThreadMessageW(thread->GetId(), WM_PLAYBACK_MOUSE, 0, 0)) {
        if (WaitForSingleObject(thread->GetHandle(), 10) == WAIT_OBJECT_0) return FALSE;
    }
    thread_ = std::move(thread);
    owner_ = owner;
    owner_->AddRef();
    owner_->SetRemoteControlRunning(TRUE);
    remoteLayout_ = reinterpret_cast<HKL>(static_cast<INT_PTR>(0x04090409));
    return TRUE;
}

BOOL dvk_remote_control::Stop() {
    if (!thread_) return FALSE;
    PostThreadMessageW(thread_->GetId(), WM_PLAYBACK_QUIT, 0, 0);
    thread_->Stop();
    thread_.reset();
    owner_->SetRemoteControlRunning(FALSE);
    owner_->Release();
    owner_ = nullptr;
    return TRUE;
}

BOOL dvk_remote_control::InjectMouse(long type, long x, long y, long data, long data2, long flags) {
    if (!thread_) return FALSE;
    // Moves and releases pass unchecked, so a drag that leaves the shared
    // area still ends with its release.
    bool unchecked = type == kMouseMove || type == kMouseLeftUp || type == kMouseRightUp || type == kMouseMiddleUp;
    if (!unchecked && !owner_->IsPointShared(POINT{x, y}, type == kMouseLeftDown)) return FALSE;
    MouseRecord* record = new MouseRecord{static_cast<int32_t>(type), static_cast<int32_t>(x), static_cast<int32_t>(y),
                                          static_cast<int32_t>(data), static_cast<int32_t>(data2),
                                          static_cast<int32_t>(flags)};
    if (PostThreadMessageW(thread_->GetId(), WM_PLAYBACK_MOUSE, reinterpret_cast<WPARAM>(record), 0)) return TRUE;
    delete record;
    return FALSE;
}

bool dvk_remote_control::PostKeys(long count, long action, long key, long scan, long flags, const wchar_t* text) {
    if (!thread_) return false;
    KeyRecord* record = new KeyRecord;
    record->action = action;
    record->key = TranslateKey(key, scan, flags);
    record->scan = scan;
    record->flags = flags;
    if (text && count > 0) record->text.assign(text, count);
    if (PostThreadMessageW(thread_->GetId(), WM_PLAYBACK_KEYS, reinterpret_cast<WPARAM>(record), 0)) return true;
    delete record;
    return false;
}

unsigned __stdcall dvk_remote_control::PlaybackThreadProc(void* self) {
    static_cast<dvk_remote_control*>(self)->RunPlayback();
    return 0;
}

void dvk_remote_control::RunPlayback() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_PLAYBACK_QUIT) break;
        if (PlaybackFilter(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DropQueued();
}

void dvk_remote_control::DropQueued() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_PLAYBACK_MOUSE, WM_PLAYBACK_KEYS, PM_REMOVE)) {
        if (msg.message == WM_PLAYBACK_MOUSE) delete reinterpret_cast<MouseRecord*>(msg.wParam);
        if (msg.message == WM_PLAYBACK_KEYS) delete reinterpret_cast<KeyRecord*>(msg.wParam);
    }
}

bool dvk_remote_control::PlaybackFilter(const MSG& message) {
    if (message.hwnd) return false;
    if (message.message == WM_PLAYBACK_MOUSE) {
        std::unique_ptr<MouseRecord> record(reinterpret_cast<MouseRecord*>(message.wParam));
        if (!record) return true;
        bool press = record->type == kMouseLeftDown || record->type == kMouseRightDown;
        bool frameHit = press && IsClientFrameHit(POINT{record->x, record->y}, record->type == kMouseLeftDown);
        PlayMouse(*record);
        if (frameHit) {
            // A press on the meeting client's own caption buttons must not
            // stay held: release it at once.
            record->type = record->type == kMouseLeftDown ? kMouseLeftUp : kMouseRightUp;
            PlayMouse(*record);
        }
        return true;
    }
    if (message.message == WM_PLAYBACK_KEYS) {
        std::unique_ptr<KeyRecord> record(reinterpret_cast<KeyRecord*>(message.wParam));
        if (record) PlayKeys(*record);
        return true;
    }
    return message.message == WM_PLAYBACK_QUIT;
}
