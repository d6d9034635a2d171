#pragma once
// The shop's shipping as the screens watch it: the options of the method form, the
// methods with their fulfilment, and the shipping settings. Each lives while a screen
// watches it, so each opening fetches it anew; a screen reloads one with refresh(),
// which keeps the shown value until the new one lands.
#include "core/async/async_value.h"
#include "features/seller/operations/models/shipping_models.h"

#include <memory>

class Scope;

using ShippingOptionsHolder = AsyncValue<ShippingOptionsData>;
using ShippingMethodsHolder = AsyncValue<ShippingMethodsPage>;
using ShippingSettingsHolder = AsyncValue<ShippingSettingsData>;

std::shared_ptr<ShippingOptionsHolder> shippingOptionsProvider(Scope &scope);
std::shared_ptr<ShippingMethodsHolder> shippingMethodsProvider(Scope &scope);
std::shared_ptr<ShippingSettingsHolder> shippingSettingsProvider(Scope &scope);
