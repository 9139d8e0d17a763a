#pragma once

#include <vector>

#include "mainframe/MeetingInfoRecord.h"

// Receives the calendar events a fetch produced (result 0: success).
class IQumoCalendarSinkInterface {
public:
    virtual ~IQumoCalendarSinkInterface() = default;
    virtual void OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) = 0;
};

// A completion event of the host's calendar requests.
class IQumoCalendarSink {
public:
    virtual ~IQumoCalendarSink() = default;
    virtual void OnCalendarEvent(int code, int result, int reserved) = 0;
};

// The events of the last successful fetch.
class QMCalendarListDataHelper {
public:
    virtual ~QMCalendarListDataHelper() = default;
    std::vector<MeetingInfoRecord> events;
};

// The calendar integration object of the meeting-list manager. The Google
// and Outlook sources come with the home page's calendar; until then there
// is no source: a fetch starts nothing and host events go nowhere.
class QMCalendarHelper : public IQumoCalendarSinkInterface {
public:
    explicit QMCalendarHelper(IQumoCalendarSinkInterface* outer) : outer_(outer) {}
    ~QMCalendarHelper() override { outer_ = nullptr; }
    QMCalendarHelper(const QMCalendarHelper&) = delete;
    QMCalendarHelper& operator=(const QMCalendarHelper&) = delete;

    // Starts fetching events; false when no fetch was started.
    bool FetchEvents() { return false; }
    bool IsFetching() { return false; }
    // Passes a host completion event to the current source.
    void ForwardEvent(int code, int result, int reserved) {
        if (source_) source_->OnCalendarEvent(code, result, reserved);
    }
    QMCalendarListDataHelper* GetListData() { return &listData_; }

    // A result 0 replaces the list data; every result reaches the outer sink.
    void OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) override {
        if (result == 0 && events) listData_.events = *events;
        if (outer_) outer_->OnCalendarEventsReady(result, events);
    }

private:
    IQumoCalendarSink* source_ = nullptr;
    QMCalendarListDataHelper listData_;
    IQumoCalendarSinkInterface* outer_;
};

// Whether the event starts today (local time). The calendar's date rule
// comes with the home page's calendar; until then every event counts.
inline bool IsEventToday(const MeetingInfoRecord&) { return true; }
