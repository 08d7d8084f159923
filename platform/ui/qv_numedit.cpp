/*
 * Turns a typed text's reading into a validator state: foreign keys are refused, partial numbers
 * wait.
 */
#include "platform/ui/qv_numedit.h"

namespace qv {

QValidator::State TypedNumberState(const TTypedNumber &n, double minimum, double maximum, int decimals)
{
    switch (n.Kind) {
    case TTypedText::Foreign: return QValidator::Invalid;
    case TTypedText::Partial: return QValidator::Intermediate;
    case TTypedText::Number: break;
    }
    // E.g. 120 in 25..100 is Intermediate, not refused.
    const bool shown = n.Decimals <= decimals && n.Value >= minimum && n.Value <= maximum;
    return shown ? QValidator::Acceptable : QValidator::Intermediate;
}

} // namespace qv
