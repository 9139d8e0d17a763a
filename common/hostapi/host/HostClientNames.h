#pragma once

// Message-queue client names of the host's two interfaces.
#define HV_CLIENT_PTAPP "com.zovura.module.PTApp"
#define HV_CLIENT_CONFAPP "com.zovura.module.ConfApp"
