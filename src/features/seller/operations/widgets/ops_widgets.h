#pragma once
// The operations forms' readers of integer fields and of the server's field messages:
// the seller forms' own ones under the names the operations code uses.
#include "features/seller/widgets/field_errors.h"
#include "features/seller/widgets/int_field.h"

// The starting text of an integer field: empty for none, else ASCII digits.
inline constexpr auto &opsIntText = intFieldText;

// The first message of one field (or of the first key below it).
inline std::optional<QString> opsFieldError(const FieldErrors &errors, const QString &key)
{
    return errors(key);
}
