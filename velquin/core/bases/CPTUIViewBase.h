#pragma once

#include <cstdint>

class CPTUIControllerBase;
class CPTUIEventHandlerBase;
class CPTUIDataSourceBase;

// The part every view shares: its id (its controller's) and the controller,
// event handler and data source its controller binds to it (none owned).
class CPTUIViewBase {
public:
    explicit CPTUIViewBase(int32_t id) : id_(id) {}
    virtual ~CPTUIViewBase() = default;

    // Tells the event handler the view is ready (event 0); no handler, no call.
    void NotifyInit();
    // Tells the event handler the view is going (event 1).
    void NotifyDestroy();

    // Called by the controller's CreateView.
    void Bind(CPTUIControllerBase* controller, CPTUIEventHandlerBase* handler, CPTUIDataSourceBase* source) {
        controller_ = controller;
        eventHandler_ = handler;
        dataSource_ = source;
    }
    int32_t GetId() const { return id_; }
    CPTUIControllerBase* GetController() const { return controller_; }
    CPTUIEventHandlerBase* GetEventHandler() const { return eventHandler_; }
    CPTUIDataSourceBase* GetDataSource() const { return dataSource_; }

private:
    int32_t id_;
    CPTUIControllerBase* controller_ = nullptr;
    CPTUIEventHandlerBase* eventHandler_ = nullptr;
    CPTUIDataSourceBase* dataSource_ = nullptr;
};
