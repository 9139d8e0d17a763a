#pragma once
// One message filter or notifier per paint manager, shared by every member
// of a kind in that manager's window (every conversation panel, every
// compose box, every selectable list): a window may hold thousands of them,
// and every window message passes every filter of its manager and every
// notice every notifier, so the manager holds one entry however many join.
// UI thread only.
#include <map>
#include <memory>

#include "UIlib.h"

// Handler: a DuiLib::IMessageFilterUI or DuiLib::INotifyUI built from its
// manager, whose Empty() says that no member is left.
template <class Handler>
class CSharedManagerHandlers {
public:
    // The handler of `manager`, made and registered with it on first use.
    Handler& Join(DuiLib::CPaintManagerUI* manager) {
        std::unique_ptr<Handler>& handler = handlers_[manager];
        if (!handler) {
            handler.reset(new Handler(manager));
            Register(manager, handler.get());
        }
        return *handler;
    }

    // The handler of `manager`, or null.
    Handler* Find(DuiLib::CPaintManagerUI* manager) const {
        auto found = handlers_.find(manager);
        return found == handlers_.end() ? nullptr : found->second.get();
    }

    // Takes the handler of `manager` off it and deletes it once its last
    // member has left.
    void DropIfEmpty(DuiLib::CPaintManagerUI* manager) {
        auto found = handlers_.find(manager);
        if (found == handlers_.end() || !found->second->Empty()) return;
        Unregister(manager, found->second.get());
        handlers_.erase(found);
    }

private:
    static void Register(DuiLib::CPaintManagerUI* m, DuiLib::IMessageFilterUI* f) { m->AddMessageFilter(f); }
    static void Register(DuiLib::CPaintManagerUI* m, DuiLib::INotifyUI* n) { m->AddNotifier(n); }
    static void Unregister(DuiLib::CPaintManagerUI* m, DuiLib::IMessageFilterUI* f) { m->RemoveMessageFilter(f); }
    static void Unregister(DuiLib::CPaintManagerUI* m, DuiLib::INotifyUI* n) { m->RemoveNotifier(n); }

    std::map<DuiLib::CPaintManagerUI*, std::unique_ptr<Handler>> handlers_;
};
