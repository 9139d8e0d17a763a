#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// A row of the all-files views and the shared-files window: the id of the
// host file object, the key its time is asked with (a session id), and what
// the views keep besides.
struct SharedFileRow {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> texts[2];
    int32_t values[5] = {0, 0, 0, 0, 0};
};

// The rows' order, newest first: true when `a` comes before `b`. Each row's
// time is its file's time under its own key; equal times put the greater id
// (ignoring case) first; a row whose file object is gone goes after every
// other.
bool CompareSessionsByTimeThenName(const SharedFileRow& a, const SharedFileRow& b);
