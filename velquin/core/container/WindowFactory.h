#pragma once

#include <functional>
#include <new>
#include <utility>

// Where the window container builds its window objects. By default each is
// `new T(args...)` (null when memory runs out); a test may put a maker of
// its own in place for one class and argument list, so a class whose
// subsystem has not built it yet can be watched through a double.
template <class T, class... Args>
struct WindowFactory {
    using Maker = std::function<T*(Args...)>;
    static Maker& Override() {
        static Maker maker;
        return maker;
    }
};

template <class T, class... Args>
T* NewWindowObject(Args... args) {
    auto& maker = WindowFactory<T, Args...>::Override();
    if (maker) return maker(std::move(args)...);
    return new (std::nothrow) T(std::move(args)...);
}
