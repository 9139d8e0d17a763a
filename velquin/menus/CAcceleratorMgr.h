#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

namespace qpref {
class IPolicyUpdateObserver;
}
class CAcceleratorAcionSink;

// The chat shortcuts' ids. 220-227 are at the same time the ids of the
// shortcut policies and of the user settings written back; the two font
// shortcuts have neither.
namespace ShortcutId {
constexpr uint16_t EnlargeFont = 218;
constexpr uint16_t ReduceFont = 219;
constexpr uint16_t Screenshot = 220;
constexpr uint16_t SwitchViewMode = 221;
constexpr uint16_t CloseChat = 222;
constexpr uint16_t PreviousSession = 223;
constexpr uint16_t NextSession = 224;
constexpr uint16_t JumpToSession = 225;
constexpr uint16_t Search = 226;
constexpr uint16_t AddNewLine = 227;
}  // namespace ShortcutId

// The command ids the accelerator table sends to the main window; the
// font ones are shared by the main keyboard and the keypad keys.
namespace ShortcutCommand {
constexpr int First = 0xC07F;
constexpr int EnlargeChatText = 0xC087;
constexpr int ReduceChatText = 0xC088;
constexpr int Last = 0xC088;
}  // namespace ShortcutCommand

// One shortcut as the manager holds it.
struct ShortcutEntry {
    uint16_t id = 0;
    bool global = false;
    bool canEdit = false;
    bool canGlobal = false;
    uint8_t fVirt = 0;
    uint16_t key = 0;
    uint16_t cmd = 0;
    HWND window = nullptr;
    bool registered = false;
    ATOM atom = 0;
    Cmm::CStringT<wchar_t> keyName;
    uint32_t modifiers = 0;

    void Reset() { *this = ShortcutEntry(); }
};

// The hot-key modifiers of accelerator flags (FVIRTKEY adds nothing).
uint32_t ShortcutModifiers(uint8_t fVirt);
// "Ctrl+", "Alt+", "Shift+" (in that order, as the flags say) and the key
// as one character when there is one.
Cmm::CStringT<wchar_t> ShortcutDisplayText(uint8_t fVirt, uint16_t key);

constexpr int kShortcutRows = 12;
// The twelve default rows; the manager's entries keep these positions.
const ShortcutEntry& ShortcutDefault(int row);

// The chat shortcuts: local ones in one accelerator table that the module's
// message filter translates against the main window, global ones as hot
// keys of the main window. Follows the shortcut policies after sign-in and
// writes each shortcut's state back as a user setting. UI thread only.
class CAcceleratorMgr {
public:
    CAcceleratorMgr() = default;
    ~CAcceleratorMgr();
    CAcceleratorMgr(const CAcceleratorMgr&) = delete;
    CAcceleratorMgr& operator=(const CAcceleratorMgr&) = delete;

    // Sign-in: watches the shortcut policies with `observer`, keeps `sink`,
    // loads the shortcuts (the defaults when the policies do not read) and
    // writes the settings back. Sign-out and exit: Stop.
    void Start(qpref::IPolicyUpdateObserver* observer, CAcceleratorAcionSink* sink);
    void Stop();

    // True when the accelerator table translated `message` for `window`.
    bool TranslateShortcut(HWND window, MSG* message);
    // WM_HOTKEY: runs the shortcut whose atom is `hotKeyId`.
    void OnHotKey(WPARAM hotKeyId);
    // The shortcut id of a command id (first row that carries it), else 0.
    uint16_t FindShortcutByCommand(int cmd) const;
    // Hands the shortcut to the sink (nothing for 0 or without a sink).
    void InvokeAction(uint16_t id);

    // Policy 189: every shortcut back to its default, then written back.
    void ResetToDefaults();
    void SaveAllShortcutSettings(bool all);
    // One shortcut policy (220-227) changed; `value` is the changed value's
    // text, empty to read the stored policy.
    void OnShortcutPolicyChanged(int id, const Cmm::CStringT<wchar_t>& value);

    // True when a command from the accelerator table is to be ignored:
    // another window is active, or the search detail view or the shared
    // profile card covers the main window.
    bool IsShortcutCommandBlocked();

    // What tests and the settings read.
    const ShortcutEntry& GetEntry(int row) const { return entries_[row]; }
    HACCEL GetAcceleratorTable() const { return table_; }
    // The accelerator entries of the table, in order; empty without one.
    int CopyAcceleratorTable(ACCEL* out, int capacity) const;
    qpref::IPolicyUpdateObserver* GetObserver() const { return observer_; }
    CAcceleratorAcionSink* GetSink() const { return sink_; }

private:
    bool LoadFromPolicy();
    bool LoadShortcutFromPolicy(const Cmm::CStringT<wchar_t>* value, int id, ShortcutEntry& entry, bool* stored);
    bool ApplyShortcut(ShortcutEntry& entry, const Cmm::CStringT<wchar_t>& value, bool& stored);
    bool BuildAcceleratorTable();
    void DestroyAcceleratorTable();
    bool RegisterGlobalHotKey(ShortcutEntry& entry, bool on);
    void RegisterAllGlobalHotKeys();
    void ClearAll();
    bool SaveShortcutSetting(const ShortcutEntry& entry, bool result);
    bool IsScreenshotShortcutAvailable();
    void PushAllTexts();
    int RowOf(const ShortcutEntry& entry) const { return static_cast<int>(&entry - entries_); }

    HACCEL table_ = nullptr;
    ShortcutEntry entries_[kShortcutRows];
    qpref::IPolicyUpdateObserver* observer_ = nullptr;
    CAcceleratorAcionSink* sink_ = nullptr;
    // "register_result" as the last full load read it, per row.
    bool storedResults_[kShortcutRows] = {};
};

// The manager (created on first use, stopped at process exit).
CAcceleratorMgr& GetAcceleratorMgr();
