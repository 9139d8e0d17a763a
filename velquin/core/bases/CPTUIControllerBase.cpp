#include "bases/CPTUIControllerBase.h"

#include <algorithm>

CPTUIControllerBase::CPTUIControllerBase(CPTUIControllerBase* parent, int32_t id)
    : parent_(parent), id_(id) {}

CPTUIControllerBase::~CPTUIControllerBase() {
    DestroyChildren();
}

CPTUIControllerBase* CPTUIControllerBase::FindChild(int32_t id) const {
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

int CPTUIControllerBase::AddChild(CPTUIControllerBase* child) {
    if (!child || !byId_.emplace(child->id_, child).second) return 0;
    children_.push_back(child);
    return 1;
}

void CPTUIControllerBase::Unlist(CPTUIControllerBase* child) {
    byId_.erase(child->id_);
    children_.erase(std::find(children_.begin(), children_.end(), child));
}

int CPTUIControllerBase::RemoveChild(int32_t id) {
    CPTUIControllerBase* child = FindChild(id);
    if (!child) return 0;
    Unlist(child);
    delete child;
    return 1;
}

CPTUIControllerBase* CPTUIControllerBase::TakeChild(int32_t id) {
    CPTUIControllerBase* child = FindChild(id);
    if (child) Unlist(child);
    return child;
}

void CPTUIControllerBase::DestroyChildren() {
    // Taken out first: a child's destructor may look its siblings up.
    std::vector<CPTUIControllerBase*> children;
    children.swap(children_);
    byId_.clear();
    for (CPTUIControllerBase* child : children) delete child;
}
