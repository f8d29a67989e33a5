/*
 * Turns a content file's name into a parsed JSON document or an error message that starts with
 * that name. Loading checks the path and size, reads the text, then passes it to the same parse
 * step used for text already in memory. That step measures nesting before the JSON library sees
 * the text. Failures are carried in the returned object, so callers check validity before using
 * the document.
 */
#include "platform/content/ContentFile.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace tuvelo {

namespace {

std::string WithName(const std::string& name, std::string_view problem) {
    return name + ": " + std::string(problem);
}

/// Only paths below the content folder: content names other files, and a name must not be able
/// to reach outside it.
bool StaysInside(const std::filesystem::path& path) {
    // An absolute path has to be refused because joining it to the content folder with `/` would
    // discard the folder.
    if (path.empty() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Whole path components are compared, so a file named "a..b" is still accepted.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

/// The position where nesting first passes `maxDepth`, as "line L, column C", or "". Checked
/// before parsing so that nothing recursive ever meets a hostile depth.
std::string FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    int column = 0;
    // Brackets inside a string are text and must not count as nesting; the two flags track where a
    // string really ends.
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        } else if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 65th bracket open at once is the one reported.
            if (++depth > maxDepth) {
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers do not take the depth below zero, or they would make room for
            // deeper nesting later. The parser reports them.
            --depth;
        }
    }
    return {};
}

/// nlohmann's message without its "[json.exception.parse_error.101] parse error at " lead-in.
std::string ParseProblem(const char* what) {
    std::string_view message = what;
    if (auto end = message.find("] ");
        message.starts_with("[json.exception.") && end != std::string_view::npos) {
        message.remove_prefix(end + 2);
    }
    if (message.starts_with("parse error at ")) {
        message.remove_prefix(std::string_view("parse error at ").size());
    }
    return std::string(message);
}

}  // namespace

Result<std::string> ContentFile::ReadText(std::string_view relativePath,
                                          const std::filesystem::path& root) {
    std::string name(relativePath);
    std::filesystem::path path(relativePath);
    // Both forms are needed: "a/../b.json" normalises to "b.json", which would pass, so the path
    // as written is checked too.
    if (!StaysInside(path.lexically_normal()) || !StaysInside(path))
        return Failure{WithName(name, "expected a path inside the content folder")};
    std::filesystem::path full = root / path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error)) {
        std::string reason = error ? error.message() : "not a file";
        return Failure{WithName(name, "cannot be read (" + reason + ")")};
    }
    std::uintmax_t size = std::filesystem::file_size(full, error);
    if (error)
        return Failure{WithName(name, "cannot be read (" + error.message() + ")")};
    if (size > kMaxFileBytes) {
        return Failure{WithName(name, "larger than " + std::to_string(kMaxFileBytes >> 20) +
                                          " MiB (" + std::to_string(size) + " bytes)")};
    }
    std::ifstream in(full, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after it was measured fails here instead of giving text padded with zero
    // bytes.
    if (!in || in.gcount() != static_cast<std::streamsize>(size))
        return Failure{WithName(name, "cannot be read (read failed)")};
    return text;
}

ContentFile ContentFile::Load(std::string_view relativePath, const std::filesystem::path& root) {
    Result<std::string> text = ReadText(relativePath, root);
    // `ReadText` has already put the name in its message, so it is passed on unchanged.
    if (!text)
        return ContentFile(std::string(relativePath), nullptr, text.Error());
    return Parse(std::string(relativePath), *text);
}

ContentFile ContentFile::Parse(std::string name, std::string_view text) {
    if (std::string where = FindTooDeep(text, kMaxDepth); !where.empty()) {
        std::string problem =
            where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return ContentFile(name, nullptr, WithName(name, problem));
    }
    try {
        // Parsing finishes before `name` is moved below, so the handler can still use it when the
        // text is malformed.
        nlohmann::json document = nlohmann::json::parse(text);
        return ContentFile(std::move(name), std::move(document), {});
    } catch (const nlohmann::json::exception& e) {
        std::string problem = ParseProblem(e.what());
        return ContentFile(name, nullptr, WithName(name, problem));
    }
}

}  // namespace tuvelo
