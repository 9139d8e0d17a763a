#include "managers/CQumoSipcallDownloadingHelper.h"

void CQumoSipcallDownloadingHelper::OnProgress(double done, double total) {
    lock_.Lock();
    done_ = done;
    total_ = total;
    lock_.Unlock();
}
