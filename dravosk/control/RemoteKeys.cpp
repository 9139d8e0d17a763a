// The main thread's side of remote keys: the owner's check, the remote
// modifier state, bringing the local modifiers in line, and queuing.
#include "RemoteControlObject.h"

#include <cwctype>

namespace {

bool IsExtendedKey(long key) {
    switch (key) {
        case VK_RMENU: case VK_RCONTROL: case VK_LWIN: case VK_RWIN: case VK_HOME: case VK_END: case VK_LEFT:
        case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_SNAPSHOT: case VK_INSERT: case VK_DELETE: case VK_PRIOR:
        case VK_NEXT: case VK_DIVIDE: return true;
        default: return false;
    }
}

// The remote modifier bits a modifier key stands for (0: not a modifier).
uint32_t ModifierBits(long key, long flags) {
    switch (key) {
        case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return kModShift;
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return kModCtrl;
        case VK_MENU: return (flags & kKeyExtended) ? kModAlt : kModAlt | kModLeftAlt;
        case VK_LMENU: return kModAlt | kModLeftAlt;
        case VK_RMENU: return kModAlt;
        case VK_LWIN: case VK_RWIN: return kModWin;
        default: return 0;
    }
}

// How one modifier is checked, pressed and released on the local keyboard.
struct LocalModifier {
    uint32_t bit;
    int press;  // the key pressed for a remote modifier that is up locally
    int left, right;
    long pressFlags, leftFlags, rightFlags;
};

const LocalModifier kLocalModifiers[] = {
    {kModCtrl, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, 0, 0, kKeyExtended},
    {kModAlt, VK_MENU, VK_LMENU, VK_RMENU, 0, 0, kKeyExtended},
    {kModShift, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, 0, 0, 0},
    {kModWin, VK_LWIN, VK_LWIN, VK_RWIN, kKeyExtended, kKeyExtended, kKeyExtended},
};

long UpperLatin(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c;
}

}  // namespace

BOOL dvk_remote_control::InjectKeys(long action, long key, long scan, long flags, const wchar_t* text, long length,
                                    bool check) {
    if (!thread_) return FALSE;
    // A release is never refused, like a mouse button's: a key the remote
    // side pressed must come up even after another window came to the front.
    if (action != kKeyUp && !owner_->CheckInputTarget(check ? 1 : 0)) return FALSE;
    if (IsExtendedKey(key)) flags |= kKeyExtended;
    switch (action) {
        case kKeyText:
            if (length < 1 || !text) return PostKeys(0, kKeyText, key, scan, flags, nullptr);
            if (length > 1) return PostKeys(length, kKeyText, key, scan, flags, text);
            return InjectChar(key, scan, flags, text[0]);
        case kKeyDown: {
            uint32_t pressed = 0;
            uint32_t bits = ModifierBits(key, flags);
            if (bits) modifiers_ |= bits;
            else SyncModifiers(&pressed);
            bool posted = PostKeys(0, kKeyDown, key, scan, flags, nullptr);
            ReleaseSyncedModifiers(pressed);
            return posted;
        }
        case kKeyUp:
            modifiers_ &= ~ModifierBits(key, flags);
            return PostKeys(0, kKeyUp, key, scan, flags, nullptr);
        default: return PostKeys(0, action, key, scan, flags, nullptr);
    }
}

BOOL dvk_remote_control::InjectChar(long key, long scan, long flags, wchar_t character) {
    uint32_t pressed = 0;
    SyncModifiers(&pressed);
    if (key == 0) {
        SHORT found = VkKeyScanExW(character, system_->ForegroundLayout());
        key = found > 0 ? (found & 0xFF) : 0;
    }
    bool posted = false;
    bool alt = (modifiers_ & kModAlt) != 0, leftAlt = (modifiers_ & kModLeftAlt) != 0;
    if (character < 0x20 || KeyProducesChar(key, character)) {
        posted = TypeKey(key, scan, flags);
    } else if (alt && !leftAlt && UpperLatin(character) != key) {
        // The remote AltGr makes a character this layout has elsewhere:
        // lift the alt and ctrl keys and send the character itself.
        PostKey(kKeyUp, VK_MENU, 0);
        PostKey(kKeyUp, VK_RMENU, kKeyExtended);
        PostKey(kKeyUp, VK_CONTROL, 0);
        posted = PostKeys(1, kKeyText, key, scan, flags, &character);
    } else if (alt || modifiers_ == kModWin) {
        posted = TypeKey(key, scan, flags);
    } else {
        posted = PostKeys(1, kKeyText, key, scan, flags, &character);
    }
    ReleaseSyncedModifiers(pressed);
    return posted;
}

bool dvk_remote_control::TypeKey(long key, long scan, long flags) {
    bool down = PostKeys(0, kKeyDown, key, scan, flags, nullptr);
    return PostKeys(0, kKeyUp, key, scan, flags, nullptr) && down;
}

void dvk_remote_control::SyncModifiers(uint32_t* pressed) {
    for (const LocalModifier& m : kLocalModifiers) SyncModifier(m.bit, pressed);
}

void dvk_remote_control::SyncModifier(uint32_t modifier, uint32_t* pressed) {
    for (const LocalModifier& m : kLocalModifiers) {
        if (m.bit != modifier) continue;
        bool leftDown = system_->IsKeyDown(m.left), rightDown = system_->IsKeyDown(m.right);
        if (modifiers_ & modifier) {
            bool localDown = modifier == kModWin ? leftDown || rightDown : system_->IsKeyDown(m.press);
            if (!localDown && PostKey(kKeyDown, m.press, m.pressFlags)) *pressed |= modifier;
        } else {
            if (leftDown) PostKey(kKeyUp, m.left, m.leftFlags);
            if (rightDown) PostKey(kKeyUp, m.right, m.rightFlags);
        }
    }
}

void dvk_remote_control::ReleaseSyncedModifiers(uint32_t pressed) {
    for (const LocalModifier& m : kLocalModifiers)
        if (pressed & m.bit) PostKey(kKeyUp, m.press, m.pressFlags);
}

bool dvk_remote_control::KeyProducesChar(long key, wchar_t character) {
    if (key <= 0 || key > 0xFF) return false;
    HKL layout = system_->ForegroundLayout();
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = (modifiers_ & kModShift) ? 0x80 : 0;
    state[VK_CONTROL] = (modifiers_ & kModCtrl) ? 0x80 : 0;
    state[VK_MENU] = (modifiers_ & kModAlt) ? 0x80 : 0;
    UINT scan = MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, layout);
    wchar_t out[8] = {};
    if (ToUnicodeEx(key, scan, state, out, 8, 0, layout) != 1) return false;
    return out[0] == character || std::towlower(out[0]) == std::towlower(character);
}

long dvk_remote_control::TranslateKey(long key, long scan, long flags) {
    if (!(flags & kKeyTranslate) || (flags & kKeyExtended) || (key >= VK_NUMPAD0 && key <= VK_DIVIDE)) return key;
    HKL local = system_->ForegroundLayout();
    UINT translated = 0;
    if (scan) {
        translated = MapVirtualKeyExW(scan, MAPVK_VSC_TO_VK, local);
    } else {
        UINT remoteScan = MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, remoteLayout_);
        if (remoteScan) translated = MapVirtualKeyExW(remoteScan, MAPVK_VSC_TO_VK, local);
    }
    return translated ? static_cast<long>(translated) : key;
}
