#include "sinks/GeographicId.h"

// Not looked up yet: the id stays unknown.
int LookupUserGeographicId() {
    return -1;
}
