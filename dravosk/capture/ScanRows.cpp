#include "capture/ScanRows.h"

#include <cstdlib>
#include <cstring>

namespace {
const int16_t kEmptySlot = 0x1111;
}

int64_t ScanList::Slot(int64_t c, int depth) {
    if (c == 0 || (c & 1)) return c;
    int64_t modulus = depth >= 62 ? c : c % (int64_t{1} << depth);
    return 2 * c - 3 * modulus - 2;
}

void ScanList::Order(int a, int b, int64_t c, int depth, int16_t* table) {
    int d = (a + b) >> 1;
    while (d != a) {
        int64_t slot = Slot(c, depth);
        // The table is fixed: an order that reaches past it is not kept.
        if (slot < 0 || slot >= kSlots) overflow_ = true;
        else {
            table[slot] = static_cast<int16_t>(d);
            if (slot > highestSlot_) highestSlot_ = static_cast<int>(slot);
        }
        ++depth;
        Order(a, d, 2 * c + 1, depth, table);
        c = 2 * c + 2;
        a = d;
        d = (d + b) >> 1;
    }
}

bool ScanList::Build(int top, int bottom) {
    rows_.clear();
    highestSlot_ = -1;
    overflow_ = false;
    // Row numbers fit the table's 16-bit slots only below 32768; the
    // subdivision stays shallow (about log2 of the height) for those.
    if (bottom <= top || top < 0 || bottom > 0x7FFF) return false;
    // Taller areas would need slots past the end of the table.
    if (bottom - top > 4096) return false;
    int16_t table[kSlots];
    memset(table, 0x11, sizeof(table));
    Order(top - 1, bottom, 0, 0, table);
    for (int i = 0; i < kSlots; ++i)
        if (table[i] != kEmptySlot) rows_.push_back(table[i]);
    if (overflow_ || static_cast<int>(rows_.size()) != bottom - top) {
        rows_.clear();
        return false;
    }
    return true;
}

void HotRows::Add(int row, DWORD now) {
    size_t remembered = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.row == row) {
            entries_.erase(entries_.begin() + static_cast<long>(i));
            entries_.push_back(Entry{row, now});
            return;
        }
        if (entries_.size() < 3) {
            entries_.push_back(Entry{row, now});
            return;
        }
        if (abs(e.row - row) <= 20) return;
        if (static_cast<LONG>(e.time - entries_[remembered].time) < 0) remembered = i;
    }
    if (!entries_.empty()) entries_.erase(entries_.begin() + static_cast<long>(remembered));
    entries_.push_back(Entry{row, now});
}

int HotRows::Next(int bottom) {
    if (cursor_ == 3) {
        cursor_ = 0;
        return -1;
    }
    if (cursor_ >= entries_.size()) return -1;
    int row = entries_[cursor_].row;
    if (row < bottom) {
        ++cursor_;
        return row;
    }
    entries_.erase(entries_.begin() + static_cast<long>(cursor_));
    cursor_ = 0;
    return -1;
}

bool RowChooser::Visit(int row) {
    if (row < 0) return false;
    for (int seen : visited_)
        if (seen == row) return false;
    visited_.push_back(row);
    return true;
}

int RowChooser::Next(IRowSource* source) {
    while (state_ != kDone) {
        int row = -1;
        switch (state_) {
            case kScan: row = source->ScanRow(), state_ = kCursor; break;
            case kCursor: row = source->CursorRow(), state_ = kHot; break;
            case kHot:
                row = source->HotRow();
                if (row < 0) state_ = kCaret;
                break;
            case kCaret: row = source->CaretRow(), state_ = kHint; break;
            case kHint: row = source->HintRow(), state_ = kDone; break;
            default: state_ = kDone; break;
        }
        if (Visit(row)) return row;
    }
    return -1;
}
