#pragma once

#include <string>
#include <utility>

namespace tuvelo {

/// One named text value of a notepad. Numbers are kept as their decimal text without grouping,
/// lists as texts joined by "|".
class Note {
public:
    Note() = default;
    Note(std::string announcerID, std::string text)
        : title(std::move(announcerID)), message(std::move(text)) {}
    Note(std::string announcerID, int number)
        : title(std::move(announcerID)), message(std::to_string(number)) {}

    /// The note's ID.
    const std::string& Title() const { return title; }
    const std::string& Message() const { return message; }
    std::string ToString() const { return title + ": " + message; }

    bool operator==(const Note&) const = default;

    std::string title;
    std::string message;
};

}  // namespace tuvelo
