#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace tuvelo {

/// Why something could not be had, in one line that names the file or path and the reason:
/// "levels.json: /levels/7/emojis/0/words/2: expected a string".
struct Failure {
    std::string message;
};

/// A value, or the one line saying why there is none. Returned by everything that reads outside
/// data (content, save files, pictures, sounds, folders); nothing is logged by the reader, the
/// caller logs `Error()` once where it knows what could not be built.
///     Result<LevelContent> levels = ReadLevelContent(file);
///     if (!levels) return Failure{levels.Error()};
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(Failure failure) : _error(std::move(failure.message)) { assert(!_error.empty()); }

    bool IsValid() const { return _value.has_value(); }
    explicit operator bool() const { return IsValid(); }
    /// "" when there is a value.
    const std::string& Error() const { return _error; }

    /// The value; only when `IsValid()`.
    T& operator*() & { return *_value; }
    const T& operator*() const& { return *_value; }
    T&& operator*() && { return std::move(*_value); }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }
    /// The value as an optional (none when refused), for callers that keep only the value.
    std::optional<T> TakeValue() && { return std::move(_value); }

private:
    std::optional<T> _value;
    std::string _error;
};

/// Success, or the line saying why not ("/x/game.data: cannot write: No space left on device").
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _error(std::move(failure.message)) { assert(!_error.empty()); }

    bool IsValid() const { return _error.empty(); }
    explicit operator bool() const { return IsValid(); }
    const std::string& Error() const { return _error; }

private:
    std::string _error;
};

using Status = Result<void>;

}  // namespace tuvelo
