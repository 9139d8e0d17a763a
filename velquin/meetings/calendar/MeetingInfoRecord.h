#pragma once

// The calendar-event record is the host's: its meeting helper fills it.
#include "host/HostRecords.h"
