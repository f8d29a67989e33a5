#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace tuvelo {

/// The optional object a bus message carries. Patterns compare contents by identity (the very
/// same object), so a content is a shared reference, never a copy.
class MessageContent {
public:
    MessageContent() = default;

    /// A content the message owns (a text, a list of tile IDs, a copied message).
    template <typename T>
    static MessageContent Own(T value) {
        return MessageContent(std::make_shared<T>(std::move(value)), typeid(T));
    }
    /// A content that refers to an object owned elsewhere (a tile of the scene).
    template <typename T>
    static MessageContent Ref(T* object) {
        return MessageContent(std::shared_ptr<void>(std::shared_ptr<void>(), object), typeid(T));
    }
    static MessageContent Text(std::string text) { return Own(std::move(text)); }

    bool HasValue() const { return _object != nullptr; }
    /// The content as a `T`, or none when it is something else.
    template <typename T>
    T* As() const {
        return _object && _type == typeid(T) ? static_cast<T*>(_object.get()) : nullptr;
    }
    /// The content when it is a text, else none.
    const std::string* AsText() const { return As<std::string>(); }
    bool SameObject(const MessageContent& other) const { return _object == other._object; }

private:
    MessageContent(std::shared_ptr<void> object, std::type_index type)
        : _object(std::move(object)), _type(type) {}

    std::shared_ptr<void> _object;
    std::type_index _type = typeid(void);
};

/// One message of the bus: a title, a description text and an optional content. As a pattern
/// (in scene-configured reactions) its compare flags say what `Equals` looks at.
class Message {
public:
    Message(std::string t, std::string d, MessageContent c = {})
        : title(std::move(t)), description(std::move(d)), content(std::move(c)) {}

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const MessageContent& Content() const { return content; }

    /// This message taken as the pattern: titles equal (if compareTitle), contents the very
    /// same object (if compareContent), descriptions equal (if compareDescription).
    bool Equals(const Message& other) const {
        if (compareTitle && title != other.title)
            return false;
        if (compareContent && !content.SameObject(other.content))
            return false;
        if (compareDescription && description != other.description)
            return false;
        return true;
    }

    std::string title;
    std::string description;
    MessageContent content;
    bool compareTitle = true;
    bool compareContent = true;
    bool compareDescription = true;
};

}  // namespace tuvelo
