#include "notify/CNotificationSettingsHelper.h"

CNotificationSettingsHelper& GetNotificationSettingsHelper() {
    static CNotificationSettingsHelper helper;
    return helper;
}
