#pragma once

#include <stdexcept>

// The three runtime errors that the window's own code raises. None is handled inside the
// window: each leaves Form_Activate, and the platform reports it and ends the program.
enum class RuntimeErrorKind {
    subscript_out_of_range, // a frame-table index outside 0 to 23
    failed_call,            // a show or the parting call reported failure
    floating_point,         // the mouse speed product was invalid or overflowed
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(RuntimeErrorKind kind, const char* what)
        : std::runtime_error(what)
        , m_kind(kind)
    {
    }

    RuntimeErrorKind kind() const { return m_kind; }

private:
    RuntimeErrorKind m_kind;
};
