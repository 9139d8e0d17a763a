#pragma once

#include "bases/CPTUIDataModelBase.h"

// The share-option data model, created with its stored setting at 1.
class CShareOptionDataModel : public CPTUIDataModelBase {
public:
    explicit CShareOptionDataModel(int setting) : setting_(setting) {}
    int GetStoredSetting() const { return setting_; }
    // The share option for a direct share. The host's setting comes with the
    // menus; until then the stored one.
    int GetShareOption() const { return setting_; }

private:
    int setting_;
};
