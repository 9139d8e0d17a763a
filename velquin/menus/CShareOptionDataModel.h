#pragma once

#include "bases/CPTUIDataModelBase.h"
#include "menus/IPTShareOptionDataModel.h"

// The share-option data model of the data-model manager; the option itself
// lives in the host.
class CShareOptionDataModel : public IPTShareOptionDataModel, public CPTUIDataModelBase {
public:
    int GetShareSound(bool& locked) override;
    void SetShareSound(int state) override;
};
