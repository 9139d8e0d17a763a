#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

// One owning window slot of the container: the object, and its window when
// the class has one (GetHWND).
template <class T, class = void>
struct SlotHasWindow : std::false_type {};
template <class T>
struct SlotHasWindow<T, std::void_t<decltype(std::declval<T&>().GetHWND())>> : std::true_type {};

template <class T>
HWND SlotWindow(T* object) {
    if constexpr (SlotHasWindow<T>::value) {
        return object ? object->GetHWND() : nullptr;
    } else {
        (void)object;
        return nullptr;
    }
}

// Destroys the slot's window when it has one, deletes the object and clears
// the slot.
template <class T>
void CloseSlot(T*& slot) {
    if (!slot) return;
    const HWND window = SlotWindow(slot);
    if (window && IsWindow(window)) DestroyWindow(window);
    delete slot;
    slot = nullptr;
}

// Destroys the slot's window only; the object stays for reuse.
template <class T>
void DestroySlotWindow(T* slot) {
    const HWND window = SlotWindow(slot);
    if (window && IsWindow(window)) DestroyWindow(window);
}
