#pragma once

#include <vector>

#include "meetings/calendar/MeetingInfoRecord.h"
#include "sinks/AppEvents.h"

// The calendar integration of the meeting-list manager: a source per
// connected calendar (Google or Outlook), read by the host's meeting helper;
// the events of the last successful fetch; and the sink that hears every
// fetch's result. UI thread only.

// Fetching and choosing the calendar.
class IQumoCalendarInterface {
public:
    // Starts a fetch; false when none was started (one is running, or there
    // is no source).
    virtual bool FetchEvents() = 0;
    // The new source for `type`, or null.
    virtual IQumoCalendarInterface* SetCalendarType(int type) = 0;
    virtual bool IsFetching() = 0;
    virtual ~IQumoCalendarInterface() = default;
};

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

// One calendar read through the host's meeting helper. Busy from an accepted
// request to its completion event, which it answers by collecting the host's
// events (sorted by their sort key, the user's own scheduled meetings left
// out: the meeting list has them) and handing them to its sink.
class QMQumoCalendarType : public IQumoCalendarInterface, public IQumoCalendarSink {
public:
    explicit QMQumoCalendarType(IQumoCalendarSinkInterface* sink) : sink_(sink) {}
    bool FetchEvents() override;
    IQumoCalendarInterface* SetCalendarType(int) override { return nullptr; }
    bool IsFetching() override { return busy_ != 0; }
    void OnCalendarEvent(int code, int result, int reserved) override;

protected:
    // The host's request and query of this calendar, and its completion code.
    virtual int Request() = 0;
    virtual bool Query(std::vector<MeetingInfoRecord>& out) = 0;
    virtual int CompletionCode() const = 0;

private:
    void Collect(std::vector<MeetingInfoRecord>& out);

    IQumoCalendarSinkInterface* sink_;
    int32_t busy_ = 0;
};

class QMQumoGoogleCalendar : public QMQumoCalendarType {
public:
    using QMQumoCalendarType::QMQumoCalendarType;

protected:
    int Request() override;
    bool Query(std::vector<MeetingInfoRecord>& out) override;
    int CompletionCode() const override { return HostEvent::GoogleCalendarReady; }
};

class QMQumoOutlookCalendar : public QMQumoCalendarType {
public:
    using QMQumoCalendarType::QMQumoCalendarType;

protected:
    int Request() override;
    bool Query(std::vector<MeetingInfoRecord>& out) override;
    int CompletionCode() const override { return HostEvent::OutlookCalendarReady; }
};

// The meeting-list manager's calendar object: owns the current source and
// the list data; the outer sink (the manager) hears every result.
class QMCalendarHelper : public IQumoCalendarInterface, public IQumoCalendarSinkInterface {
public:
    explicit QMCalendarHelper(IQumoCalendarSinkInterface* outer) : outer_(outer) {}
    ~QMCalendarHelper() override;
    QMCalendarHelper(const QMCalendarHelper&) = delete;
    QMCalendarHelper& operator=(const QMCalendarHelper&) = delete;

    bool FetchEvents() override { return source_ && source_->FetchEvents(); }
    // Type 1 Google, 2 and 3 Outlook, anything else no source. Drops the
    // current source and the stored events first.
    IQumoCalendarInterface* SetCalendarType(int type) override;
    bool IsFetching() override { return source_ && source_->IsFetching(); }
    // Passes a host completion event to the current source.
    void ForwardEvent(int code, int result, int reserved) {
        if (source_) source_->OnCalendarEvent(code, result, reserved);
    }
    QMCalendarListDataHelper* GetListData() { return &listData_; }
    QMQumoCalendarType* GetSource() const { return source_; }

    // A result 0 replaces the list data; every result reaches the outer sink.
    void OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) override;

private:
    QMQumoCalendarType* source_ = nullptr;
    QMCalendarListDataHelper listData_;
    IQumoCalendarSinkInterface* outer_;
};

// Whether the event starts between today's local midnight and tomorrow's,
// both included; false when its start is no ISO-8601 time.
bool IsEventToday(const MeetingInfoRecord& event);
