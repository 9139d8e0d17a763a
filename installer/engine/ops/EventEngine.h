#pragma once
#include "CQumoEventItem.h"

// Receives the job tree's progress.
class IQumoActionLoggerSink {
public:
    virtual ~IQumoActionLoggerSink() = default;
    virtual void StepForward() = 0;
    virtual void StepBack() = 0;
};

// Holds the sink the engine steps; the sink may be null (no progress).
struct QumoActionLoggerSinkHolder {
    IQumoActionLoggerSink* sink = nullptr;
};

// Runs a job tree with 3 tries per operation; on a failure that is not
// forgiven everything done so far is rolled back. *error is the failing
// operation's last code, 10001 for a missing root, 0 on success.
bool __ExecuteEventTree(int* error, QumoActionLoggerSinkHolder* holder, IQumoEventItem* root);
bool __HandleEventItem(QumoActionLoggerSinkHolder* holder, IQumoEventItem* item, int retry, int* error);
bool __HandleEvent(QumoActionLoggerSinkHolder* holder, IQumoACIDEvent* event, int retry, int* error);
// Rolls back the operations of `done` in the order they were done, then its
// children in order.
void __DoRollback(QumoActionLoggerSinkHolder* holder, IQumoEventItem* done);
