#pragma once
#include <functional>
#include <string>
#include <vector>

// What the duplication set-up knows of one output while it walks the
// adapters and their outputs.
struct DuplicationOutputFacts {
    int adapter;                      // adapter index
    std::wstring adapterDescription;
    std::wstring deviceName;          // the output's device name
    bool attached;                    // attached to the desktop
};

// Looks up the adapter description the display topology records for a
// display device; false when the device is unknown.
typedef std::function<bool(const std::wstring& deviceName, std::wstring* adapterDescription)> RecordedAdapterFn;

// Picks the output to duplicate for `deviceName` from `outputs` (in
// enumeration order): an attached output of that name on the adapter the
// topology records for it. Sets *chosen to its index and returns 0; -17
// when outputs of that name exist only on other adapters; -20 when none.
// An adapter is left at its first output of the name on the wrong adapter;
// a later match wins over an earlier one.
int ChooseDuplicationOutput(const std::vector<DuplicationOutputFacts>& outputs, const std::wstring& deviceName,
                            const RecordedAdapterFn& recordedAdapter, size_t* chosen);
