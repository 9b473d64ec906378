// Internal defects: programmer mistakes that must stop the computation. They are
// never script errors; the compute worker catches them and reports a stopped
// computation.
#pragma once

#include <stdexcept>
#include <string>

namespace ov {

class InternalDefect : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] inline void internal_defect(const std::string& what) { throw InternalDefect(what); }

}  // namespace ov
