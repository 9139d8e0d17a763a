#include "menus/CAcceleratorMgr.h"

#include <json/json.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/QPrefPolicy.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "mainframe/main/CMainFrameController.h"
#include "managers/JsonText.h"
#include "menus/CAcceleratorAcion.h"
#include "registry/PTUIAccessors.h"
#include "services/PolicyIds.h"

namespace {

ShortcutEntry DefaultRow(uint16_t id, const wchar_t* name, bool global, bool canEdit, bool canGlobal, uint8_t fVirt,
                         uint16_t key, uint16_t cmd) {
    ShortcutEntry e;
    e.id = id;
    e.keyName = name;
    e.global = global;
    e.canEdit = canEdit;
    e.canGlobal = canGlobal;
    e.fVirt = fVirt;
    e.key = key;
    e.cmd = cmd;
    e.modifiers = ShortcutModifiers(fVirt);
    return e;
}

const ShortcutEntry* DefaultShortcutRows() {
    static const ShortcutEntry rows[kShortcutRows] = {
        DefaultRow(ShortcutId::Screenshot, L"im_screenshothotkey", true, true, true, 0x15, 'T', 0xC07F),
        DefaultRow(ShortcutId::SwitchViewMode, L"im_switchviewmodehotkey", false, true, false, 0x11, 'L', 0xC080),
        DefaultRow(ShortcutId::CloseChat, L"im_closecurrentchathotkey", false, true, false, 0x09, 'W', 0xC081),
        DefaultRow(ShortcutId::PreviousSession, L"im_switchsessionuphotkey", false, true, false, 0x09, VK_UP, 0xC082),
        DefaultRow(ShortcutId::NextSession, L"im_switchsessiondownhotkey", false, true, false, 0x09, VK_DOWN, 0xC083),
        DefaultRow(ShortcutId::JumpToSession, L"im_jumptosessionhotkey", false, true, false, 0x09, 'T', 0xC084),
        DefaultRow(ShortcutId::Search, L"im_searchhotkey", false, true, false, 0x09, 'F', 0xC085),
        DefaultRow(ShortcutId::AddNewLine, L"im_addnewlinehotkey", false, false, false, 0x11, VK_RETURN, 0xC086),
        DefaultRow(ShortcutId::EnlargeFont, L"im_enlargefontsizehotkey", false, false, false, 0x09, VK_OEM_PLUS, 0xC087),
        DefaultRow(ShortcutId::ReduceFont, L"im_reducefontsizehotkey", false, false, false, 0x09, VK_OEM_MINUS, 0xC088),
        DefaultRow(ShortcutId::EnlargeFont, L"im_enlargefontsizehotkey", false, false, false, 0x09, VK_ADD, 0xC087),
        DefaultRow(ShortcutId::ReduceFont, L"im_reducefontsizehotkey", false, false, false, 0x09, VK_SUBTRACT, 0xC088),
    };
    return rows;
}

bool IsFontShortcut(uint16_t id) { return id == ShortcutId::EnlargeFont || id == ShortcutId::ReduceFont; }

// A member of an object, null when the holder is no object: the policy
// texts come from outside, and jsoncpp throws where a non-object is indexed.
const Json::Value& ShortcutMember(const Json::Value& holder, const char* name) {
    static const Json::Value none;
    if (!holder.isObject()) return none;
    const Json::Value* found = holder.find(name, name + strlen(name));
    return found ? *found : none;
}

// A number that does not fit (or is no number at all) reads as missing, as
// jsoncpp reads a missing member: 0.
unsigned ShortcutNumber(const Json::Value& value) {
    if (value.isBool()) return value.asBool() ? 1u : 0u;
    if (value.isIntegral()) {
        if (value.isUInt()) return value.asUInt();
        if (value.isInt()) return static_cast<unsigned>(value.asInt());
        return 0;
    }
    if (value.isDouble()) {
        const double d = value.asDouble();
        return d >= INT_MIN && d <= UINT_MAX ? static_cast<unsigned>(static_cast<long long>(d)) : 0u;
    }
    return 0;
}

bool ShortcutFlag(const Json::Value& value) {
    if (value.isBool()) return value.asBool();
    if (value.isNumeric()) return ShortcutNumber(value) != 0 || (value.isDouble() && value.asDouble() != 0);
    return false;
}

}  // namespace

uint32_t ShortcutModifiers(uint8_t fVirt) {
    uint32_t modifiers = 0;
    if (fVirt & FALT) modifiers |= MOD_ALT;
    if (fVirt & FCONTROL) modifiers |= MOD_CONTROL;
    if (fVirt & FSHIFT) modifiers |= MOD_SHIFT;
    return modifiers;
}

Cmm::CStringT<wchar_t> ShortcutDisplayText(uint8_t fVirt, uint16_t key) {
    Cmm::CStringT<wchar_t> text;
    if (fVirt & FCONTROL) text += L"Ctrl+";
    if (fVirt & FALT) text += L"Alt+";
    if (fVirt & FSHIFT) text += L"Shift+";
    if (key) text += static_cast<wchar_t>(key);
    return text;
}

const ShortcutEntry& ShortcutDefault(int row) { return DefaultShortcutRows()[row]; }

CAcceleratorMgr& GetAcceleratorMgr() {
    static CAcceleratorMgr manager;
    return manager;
}

CAcceleratorMgr::~CAcceleratorMgr() { Stop(); }

void CAcceleratorMgr::Start(qpref::IPolicyUpdateObserver* observer, CAcceleratorAcionSink* sink) {
    qpref::IPolicyProvider* provider = qpref::GetPolicyProvider();
    if (provider && observer) {
        observer_ = observer;
        std::vector<int32_t> ids = {PolicyId::ShortcutsReset, PolicyId::ChatTextScale};
        for (int id = ShortcutId::EnlargeFont; id <= PolicyId::LastShortcut; ++id) ids.push_back(id);
        provider->RegisterObserver(observer, ids);
    }
    sink_ = sink;
    const bool loaded = LoadFromPolicy();
    if (!loaded) ResetToDefaults();
    SaveAllShortcutSettings(!loaded);
}

void CAcceleratorMgr::Stop() {
    qpref::IPolicyProvider* provider = qpref::GetPolicyProvider();
    if (provider && observer_) provider->UnregisterObserver(observer_);
    observer_ = nullptr;
    sink_ = nullptr;
    DestroyAcceleratorTable();
    ClearAll();
}

bool CAcceleratorMgr::TranslateShortcut(HWND window, MSG* message) {
    if (!window || !::IsWindow(window) || !message || !table_) return false;
    return ::TranslateAcceleratorW(window, table_, message) != 0;
}

void CAcceleratorMgr::OnHotKey(WPARAM hotKeyId) {
    for (const ShortcutEntry& entry : entries_) {
        if (entry.atom != 0 && entry.atom == hotKeyId) return InvokeAction(entry.id);
    }
}

uint16_t CAcceleratorMgr::FindShortcutByCommand(int cmd) const {
    const uint16_t command = static_cast<uint16_t>(cmd);
    for (const ShortcutEntry& entry : entries_) {
        if (entry.cmd == command) return entry.id;
    }
    return 0;
}

void CAcceleratorMgr::InvokeAction(uint16_t id) {
    if (sink_) sink_->OnShortcutAction(id);
}

int CAcceleratorMgr::CopyAcceleratorTable(ACCEL* out, int capacity) const {
    if (!table_) return 0;
    return ::CopyAcceleratorTableW(table_, out, out ? capacity : 0);
}

bool CAcceleratorMgr::IsScreenshotShortcutAvailable() {
    IPTUIChatDataManager* data = GetChatSubManager3();
    return data && data->IsScreenshotAvailable();
}

void CAcceleratorMgr::DestroyAcceleratorTable() {
    if (table_) ::DestroyAcceleratorTable(table_);
    table_ = nullptr;
}

bool CAcceleratorMgr::BuildAcceleratorTable() {
    DestroyAcceleratorTable();
    std::vector<ACCEL> accels;
    for (const ShortcutEntry& entry : entries_) {
        // A row the customization suppressed holds no shortcut.
        if (entry.global || entry.id == 0) continue;
        if (entry.id == ShortcutId::Screenshot && !IsScreenshotShortcutAvailable()) continue;
        accels.push_back(ACCEL{entry.fVirt, entry.key, entry.cmd});
    }
    if (accels.empty()) return true;
    table_ = ::CreateAcceleratorTableW(accels.data(), static_cast<int>(accels.size()));
    return table_ != nullptr;
}

void CAcceleratorMgr::PushAllTexts() {
    if (!sink_) return;
    for (const ShortcutEntry& entry : entries_) sink_->OnShortcutTextChanged(entry.id, entry.fVirt, entry.key);
}

bool CAcceleratorMgr::LoadFromPolicy() {
    DestroyAcceleratorTable();
    HWND mainFrame = GetMainFrameHwnd();
    if (!mainFrame) return false;
    ClearAll();
    for (int i = 0; i < kShortcutRows; ++i) {
        const ShortcutEntry& row = ShortcutDefault(i);
        int suppressed = 0;
        RunHook(Hooks::ShortcutDisabled, row.id, &suppressed);
        if (suppressed) continue;
        storedResults_[i] = false;
        ShortcutEntry& entry = entries_[i];
        if (IsFontShortcut(row.id)) {
            entry.fVirt = row.fVirt;
            entry.key = row.key;
            entry.cmd = row.cmd;
            entry.global = row.global;
            entry.modifiers = row.modifiers;
        } else if (!LoadShortcutFromPolicy(nullptr, row.id, entry, &storedResults_[i])) {
            return false;
        }
        entry.window = mainFrame;
        entry.keyName = row.keyName;
        entry.id = row.id;
        entry.canEdit = row.canEdit;
        entry.canGlobal = row.canGlobal;
    }
    if (!BuildAcceleratorTable()) return false;
    PushAllTexts();
    RegisterAllGlobalHotKeys();
    return true;
}

bool CAcceleratorMgr::LoadShortcutFromPolicy(const Cmm::CStringT<wchar_t>* value, int id, ShortcutEntry& entry,
                                             bool* stored) {
    Cmm::CStringT<wchar_t> text;
    if (value && !value->IsEmpty()) {
        text = *value;
    } else {
        bool locked = false, recommended = false;
        if (!Cmm::QueryStringPolicyValueFromMemory(id, text, locked, recommended)) return false;
    }
    Json::Value root;
    if (!ParseJsonText(Cmm::W2UTF8(text).str(), root) || !root.isObject()) return false;
    if (stored) *stored = ShortcutFlag(ShortcutMember(root, "register_result"));
    const Json::Value& shortcuts = ShortcutMember(root, "shortcuts");
    const Json::Value& accel = ShortcutMember(shortcuts, "accel");
    entry.fVirt = static_cast<uint8_t>(ShortcutNumber(ShortcutMember(accel, "fVirt")));
    entry.key = static_cast<uint16_t>(ShortcutNumber(ShortcutMember(accel, "key")));
    entry.cmd = static_cast<uint16_t>(ShortcutNumber(ShortcutMember(accel, "cmd")));
    entry.global = ShortcutFlag(ShortcutMember(shortcuts, "global"));
    entry.modifiers = ShortcutModifiers(entry.fVirt);
    return true;
}

void CAcceleratorMgr::ResetToDefaults() {
    DestroyAcceleratorTable();
    HWND mainFrame = GetMainFrameHwnd();
    if (!mainFrame) return;
    ClearAll();
    for (int i = 0; i < kShortcutRows; ++i) {
        entries_[i] = ShortcutDefault(i);
        entries_[i].window = mainFrame;
    }
    if (!BuildAcceleratorTable()) return;
    PushAllTexts();
    RegisterAllGlobalHotKeys();
}

bool CAcceleratorMgr::RegisterGlobalHotKey(ShortcutEntry& entry, bool on) {
    if (on) {
        if (!entry.global) return false;
        if (entry.id == ShortcutId::Screenshot && !IsScreenshotShortcutAvailable()) return false;
        entry.atom = ::GlobalAddAtomW(entry.keyName.c_str());
        entry.registered = ::RegisterHotKey(entry.window, entry.atom, entry.modifiers, entry.key) != 0;
        if (!entry.registered) {
            if (entry.atom) ::GlobalDeleteAtom(entry.atom);
            entry.atom = 0;
        }
        return entry.registered;
    }
    if (!entry.registered) return false;
    if (!::UnregisterHotKey(entry.window, entry.atom)) return false;
    entry.registered = false;
    ::GlobalDeleteAtom(entry.atom);
    entry.atom = 0;
    return true;
}

void CAcceleratorMgr::RegisterAllGlobalHotKeys() {
    for (ShortcutEntry& entry : entries_) RegisterGlobalHotKey(entry, true);
}

void CAcceleratorMgr::ClearAll() {
    for (ShortcutEntry& entry : entries_) {
        if (!RegisterGlobalHotKey(entry, false) && entry.registered && entry.atom) ::GlobalDeleteAtom(entry.atom);
        entry.Reset();
    }
}

bool CAcceleratorMgr::SaveShortcutSetting(const ShortcutEntry& entry, bool result) {
    // The font rows have no setting; a row the customization suppressed
    // holds no shortcut and has none either.
    if (entry.id == 0 || IsFontShortcut(entry.id)) return false;
    Json::Value setting(Json::objectValue);
    setting["group_name"] = "IM";
    setting["register_result"] = result;
    Json::Value& shortcuts = setting["shortcuts"];
    shortcuts["global"] = entry.global;
    shortcuts["can_edit"] = entry.canEdit;
    shortcuts["can_global"] = entry.canGlobal;
    shortcuts["accel"]["fVirt"] = entry.fVirt;
    shortcuts["accel"]["key"] = entry.key;
    shortcuts["accel"]["cmd"] = entry.cmd;
    const Cmm::CStringT<wchar_t> text = Cmm::UTF82W(Cmm::CStringT<char>(WriteCompactJson(setting)));
    return Cmm::UpdateUserSettingAsString(entry.id, text, 1, observer_) != 0;
}

void CAcceleratorMgr::SaveAllShortcutSettings(bool all) {
    for (int i = 0; i < kShortcutRows; ++i) {
        const ShortcutEntry& entry = entries_[i];
        const bool inEffect = entry.global ? entry.registered : table_ != nullptr;
        if (!entry.global && !table_) {
            SaveShortcutSetting(entry, false);
        } else if (all) {
            SaveShortcutSetting(entry, inEffect);
        } else if (entry.global && !entry.registered) {
            SaveShortcutSetting(entry, false);
        } else if (!storedResults_[i]) {
            SaveShortcutSetting(entry, true);
        }
    }
}

void CAcceleratorMgr::OnShortcutPolicyChanged(int id, const Cmm::CStringT<wchar_t>& value) {
    ShortcutEntry* entry = nullptr;
    for (ShortcutEntry& e : entries_) {
        if (e.id == id) {
            entry = &e;
            break;
        }
    }
    if (!entry) return;
    bool stored = false;
    if (ApplyShortcut(*entry, value, stored)) {
        if (!stored) SaveShortcutSetting(*entry, true);
        return;
    }
    bool savedWithLocals = false;
    if (!table_) {
        for (ShortcutEntry& e : entries_) {
            if (e.global) continue;
            SaveShortcutSetting(e, false);
            if (&e == entry) savedWithLocals = true;
        }
    }
    if (!savedWithLocals) SaveShortcutSetting(*entry, false);
}

bool CAcceleratorMgr::ApplyShortcut(ShortcutEntry& entry, const Cmm::CStringT<wchar_t>& value, bool& stored) {
    const bool wasGlobal = entry.global;
    const uint8_t oldVirt = entry.fVirt;
    const uint16_t oldKey = entry.key;
    if (IsFontShortcut(entry.id)) return true;
    if (!LoadShortcutFromPolicy(&value, entry.id, entry, &stored)) return false;
    if (!(wasGlobal && entry.global) && !BuildAcceleratorTable()) return false;
    if (entry.fVirt != oldVirt || entry.key != oldKey) {
        if (wasGlobal && entry.global) {
            // Registered under the old keys: off, then on with the new ones.
            if (entry.registered && !RegisterGlobalHotKey(entry, false)) return false;
            if (!RegisterGlobalHotKey(entry, true)) return false;
        }
        if (sink_) sink_->OnShortcutTextChanged(entry.id, entry.fVirt, entry.key);
    }
    if (wasGlobal != entry.global) {
        if (wasGlobal && entry.registered && !RegisterGlobalHotKey(entry, false)) return false;
        if (entry.global && !RegisterGlobalHotKey(entry, true)) return false;
    }
    return true;
}

bool CAcceleratorMgr::IsShortcutCommandBlocked() {
    HWND mainFrame = GetMainFrameHwnd();
    if (!mainFrame || ::GetActiveWindow() != mainFrame) return true;
    CMainFrameController* controller = GetMainFrameController();
    if (!controller) return true;
    if (controller->IsSearchDetailViewVisible()) return true;
    CChatProfileCardWnd* card = CHVWndContainer::GetInstance().GetProfileCard(Cmm::CStringT<wchar_t>(), true);
    return card && card->IsWindowVisible();
}
