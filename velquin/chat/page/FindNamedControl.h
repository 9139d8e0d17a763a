#pragma once

namespace DuiLib {
class CControlUI;
}
class CQUIWindowBaseImpl;

// Finds a control by name in the window's paint manager. When the window has
// no paint manager or no such control, `out` becomes null and the failure is
// written to the debugger output. True when found.
bool FindNamedControl(CQUIWindowBaseImpl* window, DuiLib::CControlUI*& out, const wchar_t* name);

// Writes the lookup failure to the debugger output.
void ReportMissingControl();

// The same for a typed control pointer; a control of another class counts as
// missing and is reported as such.
template <class T>
bool FindNamedControl(CQUIWindowBaseImpl* window, T*& out, const wchar_t* name) {
    DuiLib::CControlUI* found = nullptr;
    FindNamedControl(window, found, name);
    out = dynamic_cast<T*>(found);
    if (found && !out) ReportMissingControl();
    return out != nullptr;
}

// A control field of a window and the name it is found by, so that a window
// lists its controls once: found together when the layout is attached,
// checked together before use, forgotten together on WM_DESTROY.
class NamedControlSlot {
public:
    template <class T>
    NamedControlSlot(T*& field, const wchar_t* name)
        : field_(&field), name_(name), find_(&FindAs<T>), forget_(&ForgetAs<T>), found_(&FoundAs<T>) {}

    bool Find(CQUIWindowBaseImpl* window) const { return find_(window, field_, name_); }
    void Forget() const { forget_(field_); }
    bool IsFound() const { return found_(field_); }

private:
    template <class T>
    static bool FindAs(CQUIWindowBaseImpl* window, void* field, const wchar_t* name) {
        return FindNamedControl(window, *static_cast<T**>(field), name);
    }
    template <class T>
    static void ForgetAs(void* field) {
        *static_cast<T**>(field) = nullptr;
    }
    template <class T>
    static bool FoundAs(void* field) {
        return *static_cast<T**>(field) != nullptr;
    }

    void* field_;
    const wchar_t* name_;
    bool (*find_)(CQUIWindowBaseImpl*, void*, const wchar_t*);
    void (*forget_)(void*);
    bool (*found_)(void*);
};

// Finds every slot's control (each missing one is reported as above); true
// when all were found.
template <class Slots>
bool FindNamedControls(CQUIWindowBaseImpl* window, const Slots& slots) {
    bool all = true;
    for (const NamedControlSlot& slot : slots) all = slot.Find(window) && all;
    return all;
}

template <class Slots>
bool AllNamedControlsFound(const Slots& slots) {
    for (const NamedControlSlot& slot : slots)
        if (!slot.IsFound()) return false;
    return true;
}

template <class Slots>
void ForgetNamedControls(const Slots& slots) {
    for (const NamedControlSlot& slot : slots) slot.Forget();
}
