#pragma once

// The user's geographic id, looked up once and cached: 45 or 244 from the
// region name on Windows 10 and later, else the system's nation id.
int LookupUserGeographicId();
// 45 for "CN", 244 for "US" (exact case), -1 for any other name.
int GeographicIdOfRegionName(const wchar_t* name);
