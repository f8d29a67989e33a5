#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/content/JsonReader.h"

namespace tuvelo {

/// Refuses (through the reader's error) any member of the object at `reader` that is not among
/// `known`: a misspelt key would otherwise be ignored and its default played silently. Keys
/// starting with "_" are notes for the reader of the file and always pass.
inline void CheckKnownKeys(const JsonReader& reader, std::initializer_list<std::string_view> known,
                           std::size_t maxMembers = 64) {
    for (const std::string& name : reader.MemberNames(maxMembers)) {
        if (name.starts_with("_"))
            continue;
        bool found = false;
        for (std::string_view k : known)
            found = found || k == name;
        if (found)
            continue;
        std::string list;
        for (std::string_view k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        reader.Member(name).Fail("unknown key; expected one of: " + list);
        return;
    }
}

}  // namespace tuvelo
