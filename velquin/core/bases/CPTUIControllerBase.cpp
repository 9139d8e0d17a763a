#include "bases/CPTUIControllerBase.h"

#include <algorithm>

CPTUIControllerBase::CPTUIControllerBase(CPTUIControllerBase* parent, int32_t id)
    : parent_(parent), id_(id) {}

CPTUIControllerBase::~CPTUIControllerBase() {
    DestroyChildren();
}

CPTUIControllerBase* CPTUIControllerBase::FindChild(int32_t id) const {
    for (CPTUIControllerBase* child : children_) {
        if (child && child->id_ == id) return child;
    }
    return nullptr;
}

int CPTUIControllerBase::AddChild(CPTUIControllerBase* child) {
    if (!child || FindChild(child->id_)) return 0;
    children_.push_back(child);
    return 1;
}

int CPTUIControllerBase::RemoveChild(int32_t id) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [id](CPTUIControllerBase* c) { return c && c->id_ == id; });
    if (found == children_.end()) return 0;
    CPTUIControllerBase* child = *found;
    children_.erase(found);
    delete child;
    return 1;
}

CPTUIControllerBase* CPTUIControllerBase::TakeChild(int32_t id) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [id](CPTUIControllerBase* c) { return c && c->id_ == id; });
    if (found == children_.end()) return nullptr;
    CPTUIControllerBase* child = *found;
    children_.erase(found);
    return child;
}

void CPTUIControllerBase::DestroyChildren() {
    // Taken out first: a child's destructor may look its siblings up.
    std::vector<CPTUIControllerBase*> children;
    children.swap(children_);
    for (CPTUIControllerBase* child : children) delete child;
}
