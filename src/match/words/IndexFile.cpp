/*
 * Reads a word index in one pass over nlohmann's SAX events, filling an IndexFile without building
 * a JSON document. Load checks the path and the size, reads the whole file and hands its text to
 * Parse, which runs the event handler. The handler tracks where it is in a small state machine,
 * and its first failure sets the file's error and stops the parser. Finish then checks what no
 * single event can show, such as missing members.
 */
#include "match/words/IndexFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/content/ContentFile.h"

namespace tuvelo {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kMembers = "id, alphabets, idList, wordNumbers, groups";

/// Builds an IndexFile from the parser's events. Every event checks that it fits the place it
/// comes at; the first that does not ends the reading with a message naming that place.
class IndexFileEvents final : public nlohmann::json_sax<Json> {
public:
    IndexFileEvents(IndexFile& file, std::string name) : _file(file), _name(std::move(name)) {}

    bool null() override { return WrongValue(); }
    bool boolean(bool) override { return WrongValue(); }
    // The parser sends negative whole numbers here and the others to number_unsigned. The cast may
    // lose digits for a value out of range, but WholeNumber uses it only when the range test
    // passed.
    bool number_integer(number_integer_t value) override {
        return WholeNumber(value >= 1 && value <= IndexFile::kMaxWordTiles, std::to_string(value),
                           static_cast<int>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return WholeNumber(value >= 1 && value <= IndexFile::kMaxWordTiles, std::to_string(value),
                           static_cast<int>(value));
    }
    // Even 5.0 arrives here, so a length written with a fraction is refused with the message that
    // asks for an integer.
    bool number_float(number_float_t, const string_t&) override {
        if (_place == Place::Member && _member == "wordNumbers") {
            return Fail("/wordNumbers", WordNumbersExpectation());
        }
        return WrongValue();
    }
    bool binary(binary_t&) override { return WrongValue(); }

    bool string(string_t& text) override {
        switch (_place) {
            case Place::Member:
                if (_member == "id" || _member == "alphabets" || _member == "idList") {
                    MemberText() = std::move(text);
                    _place = Place::Top;
                    return true;
                }
                return WrongValue();
            case Place::Group:
                // The first string of a group is its key and the rest are its words: ["k", "a",
                // "b"] gives id "k", words "a" and "b", and leaves _item at 3.
                if (_item == 0) {
                    _file.groups.back().id = std::move(text);
                } else if (_item <= IndexFile::kMaxGroupWords) {
                    _file.groups.back().words.push_back(std::move(text));
                } else {
                    return Fail(GroupPath(), GroupExpectation());
                }
                ++_item;
                return true;
            default:
                return WrongValue();
        }
    }

    // Only the outermost value may be an object. That is why end_object can go straight to Done
    // without asking which object ended.
    bool start_object(std::size_t) override {
        if (_place == Place::Start) {
            _place = Place::Top;
            return true;
        }
        return WrongValue();
    }
    bool key(string_t& name) override {
        _member = std::move(name);
        if (!IsMember(_member)) {
            return Fail("/" + Token(_member),
                        "unknown member; expected one of " + std::string(kMembers));
        }
        // The slashes on both sides keep names whole: looking for "/id/" does not match
        // "/idList/".
        _seen += "/" + _member + "/";
        _place = Place::Member;
        return true;
    }
    bool end_object() override {
        _place = Place::Done;
        return true;
    }

    // Two levels of array are allowed: the value of "groups", then one array for each group.
    // Anything deeper, or in another place, is a wrong value.
    bool start_array(std::size_t) override {
        if (_place == Place::Member && _member == "groups") {
            _place = Place::Groups;
            return true;
        }
        if (_place == Place::Groups) {
            // Tested before the new group is added, so the list never grows past kMaxGroups.
            if (_file.groups.size() >= IndexFile::kMaxGroups) {
                return Fail("/groups", "expected an array of at most " +
                                           std::to_string(IndexFile::kMaxGroups) + " items");
            }
            _file.groups.emplace_back();
            _item = 0;
            _place = Place::Group;
            return true;
        }
        return WrongValue();
    }
    bool end_array() override {
        if (_place == Place::Group) {
            // A group needs at least its key; a key without words is accepted, and so is an empty
            // "groups" array.
            if (_item == 0) {
                return Fail(GroupPath(), GroupExpectation() + ", found 0");
            }
            _place = Place::Groups;
            return true;
        }
        _place = Place::Top;  // the end of "groups"
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        std::string_view message = problem.what();
        // Without nlohmann's "[json.exception.parse_error.101] parse error at " lead-in.
        if (auto end = message.find("] ");
            message.starts_with("[json.exception.") && end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
        if (message.starts_with("parse error at ")) {
            message.remove_prefix(std::string_view("parse error at ").size());
        }
        _file.error = _name + ": " + std::string(message);
        return false;
    }

    /// Checks what only the whole file shows: the members that must be there.
    void Finish() {
        // An earlier error explains the failure better than the members left unread because of it,
        // so it is kept.
        if (!_file.error.empty()) {
            return;
        }
        for (const char* member : {"id", "alphabets", "idList", "wordNumbers", "groups"}) {
            if (_seen.find("/" + std::string(member) + "/") == std::string::npos) {
                Fail("", "expected a member \"" + std::string(member) + "\"");
                return;
            }
        }
        if (_file.alphabets.empty()) {
            Fail("/alphabets", "expected the path of a content file");
        } else if (_file.idList.empty()) {
            Fail("/idList", "expected the path of a content file");
        }
    }

private:
    // A good file goes from Start to Top, then to Member at each key and back to Top after its
    // value. For "groups" the way back leads through Groups, and through Group for each inner
    // array. The closing brace leads to Done.
    enum class Place { Start, Top, Member, Groups, Group, Done };

    static bool IsMember(std::string_view name) {
        for (std::string_view member : {"id", "alphabets", "idList", "wordNumbers", "groups"}) {
            if (name == member) {
                return true;
            }
        }
        return false;
    }

    /// A value of the wrong kind, described for its place.
    bool WrongValue() {
        switch (_place) {
            case Place::Start:
                return Fail("", "expected an object");
            case Place::Member:
                if (_member == "wordNumbers") {
                    return Fail("/wordNumbers", WordNumbersExpectation());
                }
                if (_member == "groups") {
                    return Fail("/groups", "expected an array of at most " +
                                               std::to_string(IndexFile::kMaxGroups) + " items");
                }
                return Fail("/" + _member, "expected a string");
            case Place::Groups:
                // The unfit item has not been added, so the size is its index: after two good
                // groups it is "/groups/2". GroupPath subtracts one because the group it names is
                // already in the list.
                return Fail("/groups/" + std::to_string(_file.groups.size()), GroupExpectation());
            case Place::Group:
                return Fail(GroupPath() + "/" + std::to_string(_item), "expected a string");
            default:
                return Fail("", "expected an object");
        }
    }
    /// A whole number: `inRange` tells whether it is a word length, `value` is it then.
    bool WholeNumber(bool inRange, const std::string& found, int value) {
        if (_place != Place::Member || _member != "wordNumbers") {
            return WrongValue();
        }
        if (!inRange) {
            return Fail("/wordNumbers", WordNumbersExpectation() + ", found " + found);
        }
        _file.wordNumbers = value;
        _place = Place::Top;
        return true;
    }
    // Returns a reference so that string() can move the text into place. Any name other than the
    // first two falls to idList, so callers must first make sure that the member is one of the
    // three texts.
    std::string& MemberText() {
        return _member == "id" ? _file.id : _member == "alphabets" ? _file.alphabets : _file.idList;
    }
    static std::string WordNumbersExpectation() {
        return "expected an integer from 1 to " + std::to_string(IndexFile::kMaxWordTiles);
    }
    static std::string GroupExpectation() {
        // One more than kMaxGroupWords, because the key counts as an item.
        return "expected an array of 1 to " + std::to_string(IndexFile::kMaxGroupWords + 1) +
               " items";
    }
    std::string GroupPath() const { return "/groups/" + std::to_string(_file.groups.size() - 1); }
    // Escapes a name as JSON Pointer does, so that a slash in it does not look like another level:
    // "a/b~" becomes "a~1b~0".
    static std::string Token(std::string_view name) {
        std::string token;
        for (char c : name) {
            token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        }
        return token;
    }
    // Always returns false, so a handler can return the call itself and thereby stop the parser.
    // An empty path stands for the whole document and is left out of the message.
    bool Fail(const std::string& path, const std::string& expectation) {
        _file.error = _name + ": " + (path.empty() ? "" : path + ": ") + expectation;
        return false;
    }

    IndexFile& _file;
    std::string _name;
    Place _place = Place::Start;
    std::string _member;
    std::string _seen;  // "/id//groups/..." of the members met
    // Position of the next item in the current group, key included; start_array sets it back to 0.
    std::size_t _item = 0;
};

/// Only paths below the content folder, as for every content file.
bool StaysInside(const std::filesystem::path& path) {
    // Judges only the written path and never asks the file system, so symbolic links are not
    // resolved here.
    if (path.empty() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

IndexFile IndexFile::Parse(std::string name, std::string_view text) {
    IndexFile file;
    file.name = name;
    // The handler writes into `file` by reference, so `file` must be declared first and outlive
    // it. The name was copied above because this line moves it away.
    IndexFileEvents events(file, std::move(name));
    // The result can be dropped: both ways of failing, Fail and parse_error, leave a message in
    // file.error.
    Json::sax_parse(text, &events);
    events.Finish();
    if (!file.IsValid()) {
        // Groups read before the error are dropped, so an invalid file offers no partial list; the
        // other members keep what was read.
        file.groups.clear();
    }
    return file;
}

IndexFile IndexFile::Load(std::string_view relativePath, const std::filesystem::path& root) {
    IndexFile file;
    const std::string name(relativePath);
    file.name = name;
    const std::filesystem::path path(relativePath);
    // The path is tested as written too, because normalising hides inner steps: "a/../b.json"
    // becomes "b.json" and passes the first test, while the second finds the "..".
    if (!StaysInside(path.lexically_normal()) || !StaysInside(path)) {
        file.error = name + ": expected a path inside the content folder";
        return file;
    }
    const std::filesystem::path full = root / path;
    std::error_code error;
    // The overload with an error code reports a missing file here instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(full, error);
    if (error) {
        file.error = name + ": cannot be read (" + error.message() + ")";
        return file;
    }
    // Comes before the buffer is made, so an oversized file costs no memory.
    if (size > ContentFile::kMaxFileBytes) {
        file.error = name + ": larger than " + std::to_string(ContentFile::kMaxFileBytes >> 20) +
                     " MiB (" + std::to_string(size) + " bytes)";
        return file;
    }
    std::ifstream in(full, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Fewer bytes than file_size reported, for instance because the file shrank in between, count
    // as a failed read, so Parse never sees a half-filled buffer.
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        file.error = name + ": cannot be read (read failed)";
        return file;
    }
    return Parse(name, text);
}

}  // namespace tuvelo
