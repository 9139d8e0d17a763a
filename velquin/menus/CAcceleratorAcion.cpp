#include "menus/CAcceleratorAcion.h"

CAcceleratorAcion& GetAcceleratorAction() {
    static CAcceleratorAcion action;
    return action;
}
