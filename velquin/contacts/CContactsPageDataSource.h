#pragma once

#include "bases/CPTUIDataSourceBase.h"

// The contacts page view's data source: it asks nothing beyond the base
// queries, which answer 0.
class CContactsPageDataSource : public CPTUIDataSourceBase {};
