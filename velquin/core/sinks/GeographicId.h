#pragma once

// The user's geographic id as the main UI object caches it (45 for one
// region, 244 for another), or -1 when it is not known.
int LookupUserGeographicId();
