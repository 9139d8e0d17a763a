#pragma once

// The list of toasts (a function-local singleton). Only its time-out flag,
// set when the connection timer expires, exists so far.
class CToasterList {
public:
    void SetTimedOut(bool value) { timedOut_ = value; }
    bool IsTimedOut() const { return timedOut_; }

private:
    bool timedOut_ = false;
};

CToasterList& GetToasterList();
