#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tuvelo {

/// A typed cursor into a parsed content document. Every read checks the type and range it
/// expects; the first failure is kept with the file name and the JSON pointer of the value,
/// e.g. `levels.json: /levels/7/emojis/0/words/2: expected a string`; later failures do not
/// replace it. A failed read answers zero, "", false or white. A loader reads everything it needs,
/// then checks `IsValid()`. Cursors are cheap to copy, share one error and keep the document alive.
class JsonReader {
public:
    /// A cursor at the top of `document`, reporting against `fileName`.
    JsonReader(std::string fileName, nlohmann::json document);
    JsonReader(std::string fileName, std::shared_ptr<const nlohmann::json> document);

    /// The named member of an object; a missing one is an error at this object.
    JsonReader Member(std::string_view name) const;
    /// Whether this is an object holding `name` (no error either way).
    bool Has(std::string_view name) const;
    /// Element `index` of an array; an index past the end is an error at this array.
    JsonReader Index(std::size_t index) const;

    /// The element count of an array of `minCount` to `maxCount` elements, or 0 with an error.
    /// Loaders size their storage from this, never from a count written in the file.
    std::size_t Array(std::size_t maxCount) const { return Array(0, maxCount); }
    std::size_t Array(std::size_t minCount, std::size_t maxCount) const;
    /// The member names of an object of at most `maxCount` members, sorted.
    std::vector<std::string> MemberNames(std::size_t maxCount) const;

    std::string String() const;
    /// A string that is not empty ("expected a non-empty string" otherwise).
    std::string NonEmptyString() const;
    /// Refuses, at this object, the first member not in `allowed` ("unexpected member \"x\"
    /// (expected \"a\" or \"b\")"), so a misspelt key is an error instead of a silent default.
    /// Members starting with "_" are notes for the file's reader and always pass. False when this
    /// cursor (or an earlier read) has failed.
    bool OnlyMembers(std::initializer_list<std::string_view> allowed) const;
    /// An array of at most `maxCount` strings.
    std::vector<std::string> Strings(std::size_t maxCount) const;
    /// A whole number from `min` to `max` (both included); 2.0 is not a whole number here.
    int Int(int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    /// Any number from `min` to `max` (both included), as a float.
    float Float(float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max()) const;
    bool Bool() const;
    /// An array of exactly 3 numbers.
    tuvelo::Vector3 Vector3() const;
    /// An array of 3 or 4 numbers from 0 to 1 (alpha 1 when left out), or "#rrggbb" / "#rrggbbaa".
    tuvelo::Color Color() const;

    /// Records `expectation` at this cursor's path, unless an earlier error is kept. Loaders use it
    /// for checks of their own: `reader.Member("id").Fail("expected an ID not used before")`.
    void Fail(std::string_view expectation) const;

    bool IsValid() const { return _state->error.empty(); }
    /// The first error, "file: /pointer: expected ..." ("file: expected ..." at the top), or "".
    const std::string& Error() const { return _state->error; }
    /// The JSON pointer of this cursor ("" at the top).
    const std::string& Path() const { return _path; }
    /// The value under the cursor, or null when an earlier step failed to find it.
    const nlohmann::json* Node() const { return _node; }

private:
    struct State {
        std::string fileName;
        std::shared_ptr<const nlohmann::json> document;
        std::string error;
    };

    JsonReader(std::shared_ptr<State> state, const nlohmann::json* node, std::string path)
        : _state(std::move(state)), _node(node), _path(std::move(path)) {}
    JsonReader Child(const nlohmann::json* node, std::string_view token) const;

    std::shared_ptr<State> _state;
    const nlohmann::json* _node;
    std::string _path;
};

}  // namespace tuvelo
