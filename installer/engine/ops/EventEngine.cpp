#include "EventEngine.h"

#include "ErrorRecords.h"
#include "InstallerLog.h"

namespace {

void Step(QumoActionLoggerSinkHolder* holder) {
    if (holder && holder->sink) holder->sink->StepForward();
}

}  // namespace

bool __ExecuteEventTree(int* error, QumoActionLoggerSinkHolder* holder, IQumoEventItem* root) {
    if (!root) {
        *error = kErrNoObject;
        return false;
    }
    return __HandleEventItem(holder, root, 3, error);
}

bool __HandleEventItem(QumoActionLoggerSinkHolder* holder, IQumoEventItem* item, int retry, int* error) {
    auto* node = static_cast<CQumoEventItem*>(item);
    CQumoEventItem done(true);
    for (IQumoACIDEvent* e : node->Events()) {
        if (!__HandleEvent(holder, e, retry, error)) {
            __DoRollback(holder, &done);
            return false;
        }
        done.AddEvent(e);
    }
    for (IQumoEventItem* child : node->Items()) {
        if (!child || !__HandleEventItem(holder, child, retry, error)) {
            __DoRollback(holder, &done);
            return false;
        }
        done.AddItem(child);
    }
    return true;
}

bool __HandleEvent(QumoActionLoggerSinkHolder* holder, IQumoACIDEvent* event, int retry, int* error) {
    if (!holder || !event) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, 14, "NULL parameter", 0);
        return false;
    }
    if (retry == 0) {
        *error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, 14, "Retry times cannot be 0", 0);
        return false;
    }
    bool executed = false;
    if (!event->CheckSafety(error)) {
        LogLine(LOG_WARNING) << "[__HandleEvent] Failed to check event safety";
    } else {
        for (int round = 0; round < retry && !executed; ++round) {
            if (event->Execute(error)) {
                executed = true;
                Step(holder);
                break;
            }
            LogLine(LOG_WARNING) << "[__HandleEvent] Fail to execute event, now do rollback";
            event->Rollback();
            executed = event->Execute(error);
        }
    }
    if (!executed) LogLine(LOG_WARNING) << "[__HandleEvent] Failed to execute event after tried:" << retry << " times";
    if (event->IsOptional()) {
        Step(holder);
        *error = 0;
        return true;
    }
    return executed;
}

void __DoRollback(QumoActionLoggerSinkHolder* holder, IQumoEventItem* done) {
    LogLine(LOG_INFO) << "[__DoRollback]";
    auto* node = static_cast<CQumoEventItem*>(done);
    for (IQumoACIDEvent* e : node->Events()) e->Rollback();
    for (IQumoEventItem* child : node->Items()) {
        if (!child) break;
        __DoRollback(holder, child);
    }
}
