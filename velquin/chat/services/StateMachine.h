#pragma once

#include <cstdint>
#include <vector>

// An event handed to a state machine; the machine owns and deletes it.
class STEvent {
public:
    virtual ~STEvent() = default;
};

// Row values beside a target state: the event is ignored in that state, or
// cannot happen there. Either way the state stays and the event is dropped.
constexpr uint8_t ROW_IGNORE = 0xFE;
constexpr uint8_t ROW_FORBIDDEN = 0xFF;

// A table-driven machine over its owner: each event brings a row with one
// target state per current state; the machine moves to the row's entry for
// its current state and runs that state's entry action with the event.
template <class Owner>
class StateMachine {
public:
    using EntryAction = void (Owner::*)(STEvent*);
    struct StateEntry {
        EntryAction action = nullptr;
        int32_t ownerAdjustment = 0;
    };
    static constexpr int kRowLength = 12;

    StateMachine(Owner* owner, int32_t maxStates) : owner_(owner), maxStates_(maxStates) {}
    virtual ~StateMachine() { delete pendingEvent_; }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    virtual const std::vector<StateEntry>& GetStateEntries() const { return stateEntries_; }
    uint8_t GetCurrentState() const { return currentState_; }

    // Raises an event: reads the row's entry for the current state and
    // moves by it. Takes `event` (may be null).
    void RaiseEvent(const uint8_t (&values)[kRowLength], STEvent* event) {
        row_.assign(values, values + kRowLength);
        row_.push_back(0);
        TransitByRow(row_[currentState_], event);
    }

    // Moves to `value` and runs its entry action, or drops the event for
    // ROW_IGNORE and ROW_FORBIDDEN. Takes `event`.
    void TransitByRow(uint8_t value, STEvent* event) {
        if (value == ROW_IGNORE || value == ROW_FORBIDDEN) {
            delete event;
            return;
        }
        currentState_ = value;
        delete pendingEvent_;
        pendingEvent_ = event;
        eventGenerated_ = true;
        RunEntry();
    }

    // Inside an entry action: the state the next event is routed from. No
    // entry action runs for it.
    void SetNextState(uint8_t state) {
        currentState_ = state;
        pendingEvent_ = nullptr;
        eventGenerated_ = true;
    }

protected:
    void AddStateEntry(EntryAction action) { stateEntries_.push_back({action, 0}); }

private:
    void RunEntry() {
        if (!eventGenerated_ || !owner_) return;
        STEvent* event = pendingEvent_;
        pendingEvent_ = nullptr;
        if (currentState_ < stateEntries_.size() && stateEntries_[currentState_].action)
            (owner_->*stateEntries_[currentState_].action)(event);
        delete event;
    }

    uint8_t currentState_ = 0;
    std::vector<StateEntry> stateEntries_;
    std::vector<uint8_t> row_;
    Owner* owner_ = nullptr;
    int32_t maxStates_ = 12;
    STEvent* pendingEvent_ = nullptr;
    bool eventGenerated_ = false;
};
