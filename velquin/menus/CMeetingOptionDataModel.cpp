#include "menus/CMeetingOptionDataModel.h"

#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"

int64_t CMeetingOptionDataModel::GetPersonalMeetingNumber() {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    return service ? service->GetPersonalMeetingNumber() : 0;
}
