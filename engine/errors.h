// Failures that the user sees in the standard error box: text that is no number and the three
// floating-point faults. Each carries the exact message the user reads.
#pragma once

#include <stdexcept>
#include <string>

namespace dewvane {

class DewvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that the number conversion does not accept.
class ConvertError : public DewvaneError {
public:
    explicit ConvertError(const std::string& text);
    // The text as it was given, embedded NULs and all: what() is a C string and stops at the
    // first NUL, so a display that shows the user's text builds it from this.
    const std::string& text() const { return text_; }
    // The message for the text as a display shows it.
    static std::string MessageFor(const std::string& shownText);

private:
    std::string text_;
};

// A floating-point fault: invalid operation, division by zero or overflow.
class FloatFault : public DewvaneError {
public:
    enum class Kind { Invalid, DivideByZero, Overflow };
    explicit FloatFault(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A value the program refuses on its own terms (for example a pressure outside the accepted
// range); the message is complete as it stands.
class RangeError : public DewvaneError {
public:
    using DewvaneError::DewvaneError;
};

inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kOverflowText = "Floating point overflow";

} // namespace dewvane
