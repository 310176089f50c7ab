// Markwell's one way of reporting failure: an Error carries the one-line reason a user reads, and travels as a
// result (Status for operations that give nothing back, Result for those that do), never as an exception.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orvan::markwell {

struct Error {
  std::string message;  // one line, without the file name
};

// Empty when the operation succeeded: if (auto error = operation()) return error;
using Status = std::optional<Error>;

// "page 3: " + the reason: the same failure, told where it happened.
inline Error Within(const std::string& where, Error error) {
  return Error{where + ": " + std::move(error.message)};
}

template <class T>
class Result {
public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Error& error() const { return error_; }

private:
  std::optional<T> value_;
  Error error_;
};

}  // namespace orvan::markwell
