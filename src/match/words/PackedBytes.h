#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tuvelo::packed {

// Plain values and arrays of them written as their bytes, for files that the build makes and
// the same build reads (so in this machine's byte order; a header's magic number tells another).

template <class T>
void Put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// The count (64 bits), then the elements.
template <class T>
void PutArray(std::string& out, const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(out, static_cast<std::uint64_t>(values.size()));
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

/// The length (32 bits), then the characters.
inline void PutText(std::string& out, std::string_view text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

/// Reads what the functions above wrote, front to back; every read checks that the bytes are
/// there, and a failed read leaves the reader failed (each later read fails too).
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Take(sizeof(T)))
            return false;
        std::memcpy(&value, _taken.data(), sizeof(T));
        return true;
    }
    /// An array of at most `maxCount` elements.
    template <class T>
    bool GetArray(std::vector<T>& values, std::uint64_t maxCount) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint64_t count = 0;
        if (!Get(count) || count > maxCount || count > _rest.size() / sizeof(T))
            return Fail();
        values.resize(static_cast<std::size_t>(count));
        if (!Take(values.size() * sizeof(T)))
            return false;
        std::memcpy(values.data(), _taken.data(), _taken.size());
        return true;
    }
    bool GetText(std::string_view& text) {
        std::uint32_t size = 0;
        if (!Get(size) || !Take(size))
            return false;
        text = _taken;
        return true;
    }

    bool Ok() const { return _ok; }
    bool AtEnd() const { return _ok && _rest.empty(); }
    std::string_view Rest() const { return _rest; }

private:
    bool Take(std::size_t size) {
        if (!_ok || size > _rest.size())
            return Fail();
        _taken = _rest.substr(0, size);
        _rest.remove_prefix(size);
        return true;
    }
    bool Fail() {
        _ok = false;
        return false;
    }

    std::string_view _rest;
    std::string_view _taken;
    bool _ok = true;
};

}  // namespace tuvelo::packed
