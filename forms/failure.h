#ifndef FORMS_FAILURE_H
#define FORMS_FAILURE_H

#include <stdexcept>

namespace forms {

// Raised when the forms runtime cannot carry out an operation (an overflow
// in a conversion, a call it cannot honour).
class Failure : public std::runtime_error {
  using runtime_error::runtime_error;
};

}  // namespace forms

#endif
