#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CDialogBuilder.h"

// Base of every controller: owns its child controllers by integer id and
// creates its view on demand. It is the layout builder's callback while its
// view is built from XML. UI thread only.
class CPTUIControllerBase : public DuiLib::IDialogBuilderCallback {
public:
    // The layout builder's callback: no custom controls by default.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        (void)className;
        return nullptr;
    }

    // `parent` is not owned (null for a root controller).
    CPTUIControllerBase(CPTUIControllerBase* parent, int32_t id);
    // Deletes the whole subtree.
    virtual ~CPTUIControllerBase();
    CPTUIControllerBase(const CPTUIControllerBase&) = delete;
    CPTUIControllerBase& operator=(const CPTUIControllerBase&) = delete;

    // The child with `id`, creating it when this controller knows the id;
    // null otherwise.
    virtual CPTUIControllerBase* GetOrCreateChildController(int32_t id) = 0;
    // Creates the view once and (re)binds it to this controller; returns the
    // DuiLib control or window to insert.
    virtual void* CreateView(DuiLib::CPaintManagerUI* paintManager) = 0;
    // The view created by CreateView, or null.
    virtual void* GetView() = 0;

    // The first child with `id` (null entries skipped), or null.
    CPTUIControllerBase* FindChild(int32_t id) const;
    // Appends `child` and takes it over; 0 (and nothing kept) for null or a
    // duplicate id, in which case the caller still owns the child.
    int AddChild(CPTUIControllerBase* child);
    // Deletes the child with `id` and its subtree; 0 when there is none.
    int RemoveChild(int32_t id);
    // Deletes every child in order, then empties the list.
    void DestroyChildren();
    // Takes the child with `id` out of the list without deleting it; the
    // caller owns it then. Null when there is none.
    CPTUIControllerBase* TakeChild(int32_t id);

    int32_t GetId() const { return id_; }
    // A controller handed between parents (a conversation docked out and
    // back) takes the id its new place gives it: called while no parent
    // lists it (after TakeChild, before AddChild), as parents find their
    // children by the id they were added with.
    void SetId(int32_t id) { id_ = id; }
    CPTUIControllerBase* GetParent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }

private:
    void Unlist(CPTUIControllerBase* child);

    std::vector<CPTUIControllerBase*> children_;             // in the order added
    std::unordered_map<int32_t, CPTUIControllerBase*> byId_;  // the same children by id
    CPTUIControllerBase* parent_;
    int32_t id_;
};
