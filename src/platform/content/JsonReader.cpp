/*
 * Reads typed values out of a parsed JSON document and keeps the first thing that was wrong. Each
 * step down gives a new cursor with its own node and path, while all cursors from one document
 * share the state that holds the file name, the document and the error. A step that finds nothing
 * gives a cursor without a node, whose reads return defaults and add no error. Loaders can
 * therefore chain steps and read everything before checking validity once.
 */
#include "platform/content/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tuvelo {

namespace {

using Json = nlohmann::json;

/// A member name as a JSON pointer token: "~" and "/" are escaped.
std::string PointerToken(std::string_view name) {
    // A member "a/b~c" becomes "a~1b~0c". Working character by character keeps the "~" of an
    // escape from being escaped again.
    std::string token;
    token.reserve(name.size());
    for (char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string ArrayExpectation(std::size_t minCount, std::size_t maxCount) {
    // Equal limits are tested first, so 0 and 0 reads as "an array of 0 items".
    if (minCount == maxCount) {
        return "expected an array of " + std::to_string(minCount) + " items";
    }
    if (minCount == 0) {
        return "expected an array of at most " + std::to_string(maxCount) + " items";
    }
    return "expected an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
           " items";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// "#rrggbb" or "#rrggbbaa" into `color`; false when it is neither.
bool ParseHexColor(const std::string& text, Color& color) {
    // The two accepted lengths leave 6 or 8 digits after the "#", so the loop below can read them
    // in pairs without passing the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // The pair "80" is 8 * 16 + 0 = 128, which gives about 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written after every digit has been checked, so a refused text leaves the caller's colour
    // untouched.
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

constexpr std::string_view kColorExpectation =
    "expected a colour: 3 or 4 numbers from 0 to 1, or \"#rrggbb\" or \"#rrggbbaa\"";

}  // namespace

JsonReader::JsonReader(std::string fileName, nlohmann::json document)
    : JsonReader(std::move(fileName), std::make_shared<const Json>(std::move(document))) {}

// `_node` is taken before the body moves the pointer into the state. The move leaves the JSON
// value where it is, so `_node` stays valid for as long as the state lives.
JsonReader::JsonReader(std::string fileName, std::shared_ptr<const nlohmann::json> document)
    : _state(std::make_shared<State>()), _node(document.get()) {
    _state->fileName = std::move(fileName);
    _state->document = std::move(document);
}

// The token must already be escaped. The path grows even when `node` is null, and the child
// reports into the same shared state as its parent.
JsonReader JsonReader::Child(const nlohmann::json* node, std::string_view token) const {
    std::string path;
    path.reserve(_path.size() + 1 + token.size());
    path += _path;
    path += '/';
    path += token;
    return JsonReader(_state, node, std::move(path));
}

void JsonReader::Fail(std::string_view expectation) const {
    // Later failures are often consequences of the first, so the first is kept.
    if (!_state->error.empty()) {
        return;
    }
    std::string& error = _state->error;
    error = _state->fileName;
    error += ": ";
    if (!_path.empty()) {
        error += _path;
        error += ": ";
    }
    error += expectation;
}

JsonReader JsonReader::Member(std::string_view name) const {
    const Json* member = nullptr;
    // Without a node an earlier step has already failed, so there is nothing new to report.
    if (_node != nullptr) {
        if (!_node->is_object()) {
            Fail("expected an object");
        } else if (auto it = _node->find(name); it != _node->end()) {
            member = &*it;
        } else {
            Fail("expected a member \"" + std::string(name) + "\"");
        }
    }
    return Child(member, PointerToken(name));
}

bool JsonReader::Has(std::string_view name) const {
    return _node != nullptr && _node->is_object() && _node->contains(name);
}

JsonReader JsonReader::Index(std::size_t index) const {
    const Json* element = nullptr;
    if (_node != nullptr) {
        if (!_node->is_array()) {
            Fail("expected an array");
        } else if (index < _node->size()) {
            element = &(*_node)[index];
        } else {
            // Index 5 in an array of 3 asks for "at least 6 items".
            Fail("expected an array of at least " + std::to_string(index + 1) + " items");
        }
    }
    return Child(element, std::to_string(index));
}

// An empty array within the limits also returns 0; `IsValid()` tells the two cases apart.
std::size_t JsonReader::Array(std::size_t minCount, std::size_t maxCount) const {
    if (_node == nullptr) {
        return 0;
    }
    if (!_node->is_array()) {
        Fail(ArrayExpectation(minCount, maxCount));
        return 0;
    }
    std::size_t count = _node->size();
    if (count < minCount || count > maxCount) {
        Fail(ArrayExpectation(minCount, maxCount) + ", found " + std::to_string(count));
        return 0;
    }
    return count;
}

std::string JsonReader::NonEmptyString() const {
    std::string text = String();
    if (IsValid() && text.empty())
        Fail("expected a non-empty string");
    return text;
}

bool JsonReader::OnlyMembers(std::initializer_list<std::string_view> allowed) const {
    // The extra 8 leaves room for "_" notes: with 2 allowed keys, up to 10 members are looked at.
    // Beyond that `MemberNames` records an error and returns no names, so the loop is skipped and
    // the result is false.
    for (const std::string& name : MemberNames(allowed.size() + 8)) {
        if (name.starts_with("_") ||
            std::find(allowed.begin(), allowed.end(), name) != allowed.end())
            continue;
        std::string expected;
        std::size_t i = 0;
        for (std::string_view key : allowed) {
            // Three keys are joined as "a", "b" or "c", and two as "a" or "b".
            expected += i == 0 ? "" : (i + 1 == allowed.size() ? " or " : ", ");
            expected += "\"" + std::string(key) + "\"";
            ++i;
        }
        Fail("unexpected member \"" + name + "\" (expected " + expected + ")");
        break;
    }
    return IsValid();
}

std::vector<std::string> JsonReader::MemberNames(std::size_t maxCount) const {
    std::vector<std::string> names;
    if (_node == nullptr) {
        return names;
    }
    if (!_node->is_object()) {
        Fail("expected an object");
        return names;
    }
    // Checked before the names are copied, so an oversized object costs no storage.
    if (_node->size() > maxCount) {
        Fail("expected an object of at most " + std::to_string(maxCount) + " members, found " +
             std::to_string(_node->size()));
        return names;
    }
    names.reserve(_node->size());
    for (const auto& item : _node->items()) {
        names.push_back(item.key());
    }
    return names;
}

std::string JsonReader::String() const {
    if (_node == nullptr) {
        return {};
    }
    if (!_node->is_string()) {
        Fail("expected a string");
        return {};
    }
    return _node->get_ref<const Json::string_t&>();
}

std::vector<std::string> JsonReader::Strings(std::size_t maxCount) const {
    std::vector<std::string> strings;
    // A wrong type or too many elements gives 0 here, so the loop is skipped and an empty list
    // returned with the error already recorded.
    std::size_t count = Array(maxCount);
    strings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& element = (*_node)[i];
        if (!element.is_string()) {
            // The failure is recorded through a child cursor so that its path names the element,
            // such as /words/2, and not the whole array.
            Child(&element, std::to_string(i)).Fail("expected a string");
            return {};
        }
        strings.push_back(element.get_ref<const Json::string_t&>());
    }
    return strings;
}

int JsonReader::Int(int min, int max) const {
    if (_node == nullptr) {
        return 0;
    }
    // Spelled out only on a failure: content has thousands of numbers that read fine.
    auto expectation = [min, max] {
        std::string text = "expected an integer";
        // The range is mentioned when the caller narrowed at least one end; the full int range
        // would tell a content author nothing.
        if (min != std::numeric_limits<int>::min() || max != std::numeric_limits<int>::max()) {
            text += " from " + std::to_string(min) + " to " + std::to_string(max);
        }
        return text;
    };
    if (!_node->is_number_integer()) {
        Fail(expectation());
        return 0;
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed. Each is
    // compared in its own type, so a value above the signed 64-bit range is not mistaken for a
    // negative number.
    if (_node->is_number_unsigned()) {
        auto value = _node->get<std::uint64_t>();
        // Negative limits would become huge when cast to unsigned, so a negative `max` refuses at
        // once and a negative `min` counts as 0. With limits -5 and 10, the value 7 is compared
        // with 0 and 10 and accepted.
        if (max < 0 || value < static_cast<std::uint64_t>(std::max(min, 0)) ||
            value > static_cast<std::uint64_t>(max)) {
            Fail(expectation() + ", found " + std::to_string(value));
            return 0;
        }
    } else {
        auto value = _node->get<std::int64_t>();
        if (value < min || value > max) {
            Fail(expectation() + ", found " + std::to_string(value));
            return 0;
        }
    }
    // The value is known to lie between two ints by now, so the narrowing loses nothing.
    return static_cast<int>(_node->get<std::int64_t>());
}

float JsonReader::Float(float min, float max) const {
    if (_node == nullptr) {
        return 0;
    }
    auto expectation = [min, max] {
        std::string text = "expected a number";
        if (min != std::numeric_limits<float>::lowest() ||
            max != std::numeric_limits<float>::max()) {
            text += " from " + FormatNumber(min) + " to " + FormatNumber(max);
        }
        return text;
    };
    if (!_node->is_number()) {
        Fail(expectation());
        return 0;
    }
    // Kept as a double until the range is checked, so 1e39 is refused and reported as written
    // instead of overflowing a float.
    const double value = _node->get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(value >= min && value <= max)) {
        Fail(expectation() + ", found " + FormatNumber(value));
        return 0;
    }
    return static_cast<float>(value);
}

bool JsonReader::Bool() const {
    if (_node == nullptr) {
        return false;
    }
    // There is no conversion: 0, 1 and "true" are errors.
    if (!_node->is_boolean()) {
        Fail("expected true or false");
        return false;
    }
    return _node->get<bool>();
}

tuvelo::Vector3 JsonReader::Vector3() const {
    if (_node == nullptr) {
        return {};
    }
    float xyz[3] = {0, 0, 0};
    bool valid = _node->is_array() && _node->size() == 3;
    for (std::size_t i = 0; valid && i < 3; ++i) {
        const Json& element = (*_node)[i];
        // The size is checked as a double before the element is read as a float, so a coordinate
        // too large for a float is refused. The first bad element ends the loop, and the error is
        // recorded at the array.
        valid = element.is_number() &&
                std::abs(element.get<double>()) <= std::numeric_limits<float>::max();
        xyz[i] = valid ? element.get<float>() : 0;
    }
    if (!valid) {
        Fail("expected an array of 3 numbers");
        return {};
    }
    return {xyz[0], xyz[1], xyz[2]};
}

tuvelo::Color JsonReader::Color() const {
    if (_node == nullptr) {
        return {};
    }
    tuvelo::Color color;
    if (_node->is_string()) {
        if (!ParseHexColor(_node->get_ref<const Json::string_t&>(), color)) {
            Fail(kColorExpectation);
            return {};
        }
        return color;
    }
    // The fourth channel keeps its 1 when the array has 3 numbers, which makes the colour opaque.
    float channels[4] = {1, 1, 1, 1};
    // The length check also keeps the loop within the 4 channels, since a wrong count stops it
    // before the first element.
    bool valid = _node->is_array() && (_node->size() == 3 || _node->size() == 4);
    for (std::size_t i = 0; valid && i < _node->size(); ++i) {
        const Json& element = (*_node)[i];
        valid = element.is_number() && element.get<double>() >= 0 && element.get<double>() <= 1;
        channels[i] = valid ? element.get<float>() : 0;
    }
    if (!valid) {
        Fail(kColorExpectation);
        return {};
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace tuvelo
