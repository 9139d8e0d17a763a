#include "menus/CShareOptionDataModel.h"

#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

int CShareOptionDataModel::GetShareSound(bool& locked) {
    locked = false;
    IHostMeetingOptions* options = GetHostMeetingOptions();
    return options ? options->GetShareSoundOption(locked) : 1;
}

void CShareOptionDataModel::SetShareSound(int state) {
    IHostMeetingOptions* options = GetHostMeetingOptions();
    if (!options || !options->SetShareSoundOption(state)) return;
    bool locked = false;
    const int now = options->GetShareSoundOption(locked);
    CNotificationCenter::GetInstance().Send(NotifyCode::ShareSoundOptionChanged, static_cast<UINT_PTR>(now),
                                            locked ? 0 : 1);
}
