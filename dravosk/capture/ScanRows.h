#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

// The rows of a shared area in binary-subdivision order: the first rows
// examined split the area in halves, then quarters, so a change anywhere
// is met after few single-row reads.
class ScanList {
public:
    static constexpr int kSlots = 5000;

    // Builds the order of rows top..bottom-1 (monitor-relative). The order
    // is placed in a table of kSlots slots and nothing is written past it:
    // an area whose order needs more slots (taller than 4096 rows) gives no
    // list. False, with the list empty, when it does not hold every row.
    bool Build(int top, int bottom);
    void Clear() { rows_.clear(); }
    bool Empty() const { return rows_.empty(); }
    size_t Size() const { return rows_.size(); }
    int At(size_t i) const { return rows_[i]; }
    const std::vector<int>& Rows() const { return rows_; }
    // Highest slot written by the last Build (-1 when none), for tests.
    int HighestSlot() const { return highestSlot_; }

private:
    void Order(int a, int b, int64_t c, int depth, int16_t* table);
    static int64_t Slot(int64_t c, int depth);

    std::vector<int> rows_;
    int highestSlot_ = -1;
    bool overflow_ = false;
};

// Up to three rows where changes were found lately, each with the time it
// was (last) found; examined after the scan row and the cursor row.
class HotRows {
public:
    struct Entry {
        int row;
        DWORD time;
    };

    // Records a change at `row`: a known row is refreshed; a row near one
    // of three known rows adds nothing; else the oldest of three makes room.
    void Add(int row, DWORD now);
    // The next row to examine, or -1: after three rows the walk restarts
    // (giving none), and an entry at or below `bottom` is dropped.
    int Next(int bottom);
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Cursor() const { return cursor_; }

private:
    std::vector<Entry> entries_;
    size_t cursor_ = 0;
};

// Where the row chooser takes its candidates from; each gives a row or -1.
class IRowSource {
public:
    virtual int ScanRow() = 0;
    virtual int CaretRow() = 0;
    virtual int CursorRow() = 0;
    virtual int HotRow() = 0;
    virtual int HintRow() = 0;

protected:
    ~IRowSource() = default;
};

// Gives the rows of one capture step in priority order: the next scan row,
// the cursor row, up to three hot rows, the caret row and the hint row;
// a row already given in this step is skipped.
class RowChooser {
public:
    enum State { kScan = 10, kCaret = 11, kCursor = 12, kHot = 13, kHint = 14, kDone = 15 };

    // The next row, or -1 once every source has been asked.
    int Next(IRowSource* source);
    int CurrentState() const { return state_; }

private:
    bool Visit(int row);

    int state_ = kScan;
    std::vector<int> visited_;
};
