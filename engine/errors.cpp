/*
 * Builds the error messages. ConvertError quotes its whole text and keeps it, and FloatFault maps
 * its kind to one fixed text.
 */
#include "errors.h"

namespace dewvane {

ConvertError::ConvertError(const std::string& text)
    : DewvaneError(MessageFor(text)), text_(text)
{
}

std::string ConvertError::MessageFor(const std::string& shownText)
{
    return "'" + shownText + "' is not a valid floating point value";
}

namespace {
const char* FaultText(FloatFault::Kind kind)
{
    switch (kind) {
    case FloatFault::Kind::Invalid: return kInvalidOperationText;
    case FloatFault::Kind::DivideByZero: return kDivisionByZeroText;
    case FloatFault::Kind::Overflow: return kOverflowText;
    }
    // This line is reached only for a Kind outside the three enumerators.
    return kInvalidOperationText;
}
} // namespace

FloatFault::FloatFault(Kind kind)
    : DewvaneError(FaultText(kind)), kind_(kind)
{
}

} // namespace dewvane
