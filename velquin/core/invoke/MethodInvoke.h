#pragma once

#include <windows.h>

#include <tuple>
#include <type_traits>
#include <utility>

// A member-function call packed with copies of its arguments, to run later
// on the UI thread (see CMethodInvokeManager). Once posted the object
// belongs to the deferred-call window, which runs it once and deletes it, or
// deletes it unrun when its target has dropped its queued calls.
class MethodInvoke {
public:
    // Calls the stored member on the target with the stored arguments.
    virtual void Invoke() = 0;
    // Virtual so that deleting through the base frees the argument copies.
    virtual ~MethodInvoke() = default;

    // Address of the complete target object; calls are dropped by it.
    const void* Owner() const { return owner_; }

protected:
    explicit MethodInvoke(const void* owner) : owner_(owner) {}

private:
    const void* owner_;
};

namespace method_invoke_detail {
template <class T>
const void* CompleteObject(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
        return target ? dynamic_cast<const void*>(target) : nullptr;
    } else {
        return target;
    }
}
}  // namespace method_invoke_detail

// One template serves every arity: MethodInvoke0..4 below name the instances
// the module uses. Stored argument types may differ from the parameter types
// (an int stored for an unsigned parameter, a window handle for void*);
// reference parameters get a copy that lives for the duration of the call.
template <class T, class Member, class... Stored>
class MethodInvokeN : public MethodInvoke {
public:
    MethodInvokeN(T* target, Member member, Stored... args)
        : MethodInvoke(method_invoke_detail::CompleteObject(target)),
          target_(target),
          member_(member),
          args_(std::move(args)...) {}

    void Invoke() override {
        if (!target_ || !member_) return;
        std::apply([this](auto&... args) { (target_->*member_)(args...); }, args_);
    }

private:
    T* target_;
    Member member_;
    std::tuple<Stored...> args_;
};

template <class T, class Member>
using MethodInvoke0 = MethodInvokeN<T, Member>;
template <class T, class Member, class A1>
using MethodInvoke1 = MethodInvokeN<T, Member, A1>;
template <class T, class Member, class A1, class A2>
using MethodInvoke2 = MethodInvokeN<T, Member, A1, A2>;
template <class T, class Member, class A1, class A2, class A3>
using MethodInvoke3 = MethodInvokeN<T, Member, A1, A2, A3>;
template <class T, class Member, class A1, class A2, class A3, class A4>
using MethodInvoke4 = MethodInvokeN<T, Member, A1, A2, A3, A4>;

// Builds a call object with the stored types given explicitly, e.g.
// NewMethodInvoke<CString>(this, &C::Open, text); null when memory runs out.
template <class... Stored, class T, class Member, class... Args>
MethodInvoke* NewMethodInvoke(T* target, Member member, Args&&... args) {
    if constexpr (sizeof...(Stored) == 0) {
        return new (std::nothrow)
            MethodInvokeN<T, Member, std::decay_t<Args>...>(target, member, std::forward<Args>(args)...);
    } else {
        return new (std::nothrow) MethodInvokeN<T, Member, Stored...>(target, member, Stored(std::forward<Args>(args))...);
    }
}
