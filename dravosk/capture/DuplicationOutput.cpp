#include "capture/DuplicationOutput.h"

#include "capture/DesktopDuplication.h"
#include "support/SystemUtils.h"

int ChooseDuplicationOutput(const std::vector<DuplicationOutputFacts>& outputs, const std::wstring& deviceName,
                            const RecordedAdapterFn& recordedAdapter, size_t* chosen) {
    int result = kDupFailed;
    int skippedAdapter = -1;  // an adapter already found to be the wrong one
    for (size_t i = 0; i < outputs.size(); ++i) {
        const DuplicationOutputFacts& o = outputs[i];
        if (o.adapter == skippedAdapter) continue;
        if (!o.attached || !CompareStringNoCase(o.deviceName.c_str(), deviceName.c_str())) continue;
        std::wstring recorded;
        if (recordedAdapter(o.deviceName, &recorded) &&
            CompareStringNoCase(recorded.c_str(), o.adapterDescription.c_str())) {
            *chosen = i;
            result = kDupOk;
        } else {
            if (result != kDupOk) result = kDupWrongAdapter;
            skippedAdapter = o.adapter;
        }
    }
    return result;
}
