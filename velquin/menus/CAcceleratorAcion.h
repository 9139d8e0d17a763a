#pragma once

#include <windows.h>

#include <map>

#include "Cmm/CmmString.h"

namespace qpref {
class IPolicyUpdateObserver;
}

// The command ids of the chat windows' text-size keys (Ctrl with plus or
// minus); the main frame passes them on only on its chat page.
namespace ShortcutCommand {
constexpr int EnlargeChatText = 0xC087;
constexpr int ReduceChatText = 0xC088;
}  // namespace ShortcutCommand

// The keyboard-shortcut manager. No shortcuts are configured yet, so it never
// takes a message; it already keeps the policy observer the module attaches
// at sign-in.
class CAcceleratorAcion {
public:
    // True when `message` is one of its shortcuts and it acted on it.
    bool TranslateMessage(HWND /*mainFrame*/, const MSG* /*message*/) { return false; }
    // Sign-in: records the observer for the shortcut policies and (once
    // shortcuts exist) loads them. Sign-out: forgets the observer and drops
    // the accelerator table.
    void Attach(qpref::IPolicyUpdateObserver* observer) { observer_ = observer; }
    void Detach() { observer_ = nullptr; }
    // The observer attached, null when signed out.
    qpref::IPolicyUpdateObserver* GetObserver() const { return observer_; }

    // Policy changes. The shortcuts' keys come with the shortcut settings;
    // until then the manager keeps what the policies say: the value of each
    // shortcut policy (by its 16-bit id) and how often all were reloaded.
    void ReloadShortcuts() { ++reloads_; }
    void ApplyAll(int flag) { appliedFlag_ = flag; }
    void UpdateShortcut(int id, const Cmm::CStringT<wchar_t>& value) { values_[id & 0xFFFF] = value; }
    // A global hot key of the main window arrived (its id); the shortcut
    // actions come with the shortcut settings.
    void OnGlobalHotKey(WPARAM id) { lastHotKey_ = id; }
    WPARAM GetLastHotKey() const { return lastHotKey_; }
    // Runs a shortcut action through the manager's sink (the actions come
    // with the shortcut settings; until then the last one is kept).
    void NotifySink(int action) { lastAction_ = action; }
    int GetLastAction() const { return lastAction_; }
    int GetReloadCount() const { return reloads_; }
    int GetAppliedFlag() const { return appliedFlag_; }
    // The value a shortcut policy last gave; empty when none did.
    Cmm::CStringT<wchar_t> GetShortcutValue(int id) const {
        auto found = values_.find(id);
        return found == values_.end() ? Cmm::CStringT<wchar_t>() : found->second;
    }

private:
    qpref::IPolicyUpdateObserver* observer_ = nullptr;
    std::map<int, Cmm::CStringT<wchar_t>> values_;
    int reloads_ = 0;
    int appliedFlag_ = -1;
    WPARAM lastHotKey_ = 0;
    int lastAction_ = 0;
};

// The manager (a function-local static).
CAcceleratorAcion& GetAcceleratorAction();

// The shortcut action of a keyboard command id; 0 for none. The table comes
// with the shortcut settings; until then no command has an action.
inline int FindShortcutCommand(int /*commandId*/) { return 0; }
