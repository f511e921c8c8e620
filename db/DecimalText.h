#pragma once
// Exact reading of a plain decimal text ("-12.3456", "1e-2", "7") as Currency.
#include "platform/Currency.h"
#include <optional>

namespace orlavo::db::detail {

std::optional<Currency> parseDecimalText(const char* text, int size);

} // namespace orlavo::db::detail
