/*
 * Turns the runtime type of a value into readable text, falling back to the raw name if demangling
 * fails.
 */
#pragma once
// Readable type names for log lines.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace eng {

inline std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

template <class T>
std::string TypeName(const T& value) {
  return Demangle(typeid(value).name());
}

}  // namespace eng
