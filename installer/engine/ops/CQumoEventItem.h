#pragma once
#include <vector>

#include "IQumoACIDEvent.h"

// A node of the job tree: operations and child nodes in order.
class IQumoEventItem {
public:
    virtual ~IQumoEventItem() = default;
    virtual void AddEvent(IQumoACIDEvent* event) = 0;
    virtual void AddItem(IQumoEventItem* item) = 0;
};

class CQumoEventItem : public IQumoEventItem {
public:
    // An owning node (reference false) deletes its operations and children,
    // in list order, when destroyed; a reference node only points at them.
    explicit CQumoEventItem(bool reference) : m_reference(reference ? 1 : 0) {}
    ~CQumoEventItem() override;
    CQumoEventItem(const CQumoEventItem&) = delete;
    CQumoEventItem& operator=(const CQumoEventItem&) = delete;

    void AddEvent(IQumoACIDEvent* event) override;  // null is ignored
    void AddItem(IQumoEventItem* item) override;    // null is ignored

    const std::vector<IQumoACIDEvent*>& Events() const { return m_events; }
    const std::vector<IQumoEventItem*>& Items() const { return m_items; }
    // Operations in this node and below.
    int CountEvents() const;

private:
    int m_reference;
    std::vector<IQumoEventItem*> m_items;
    std::vector<IQumoACIDEvent*> m_events;
};

// A new owning node, or null when memory runs out.
CQumoEventItem* CreateEventItem();
