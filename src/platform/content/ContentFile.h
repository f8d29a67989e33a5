#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Result.h"
#include "platform/content/ContentDir.h"
#include "platform/content/JsonReader.h"

namespace tuvelo {

/// One parsed JSON content file, or the reason it could not be had. Nothing is logged here:
/// the loader that asked logs `Error()` once, next to what it could not build.
class ContentFile {
public:
    /// Files above this size are refused before anything is read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    /// Deeper nesting is refused before parsing; no shipped file comes near it.
    static constexpr int kMaxDepth = 64;

    /// Reads `relativePath` below `root`. The path must stay inside the folder (no "..", not
    /// absolute); messages name the file by `relativePath`.
    static ContentFile Load(std::string_view relativePath,
                            const std::filesystem::path& root = DefaultContentDir());
    /// The text of `relativePath` below `root`, checked as `Load` checks it, not parsed: for
    /// readers that know a faster way through a large file.
    static Result<std::string> ReadText(std::string_view relativePath,
                                        const std::filesystem::path& root = DefaultContentDir());
    /// Parses text already in memory; `name` is what messages call it.
    static ContentFile Parse(std::string name, std::string_view text);

    bool IsValid() const { return _error.empty(); }
    /// "levels.json: line 3, column 7: syntax error ..." or "" when valid.
    const std::string& Error() const { return _error; }
    const std::string& Name() const { return _name; }
    /// Null when the file is not valid.
    const nlohmann::json& Document() const { return *_document; }
    /// A cursor at the top of the document (it shares the document, so it may outlive this).
    JsonReader Reader() const { return JsonReader(_name, _document); }

private:
    ContentFile(std::string name, nlohmann::json document, std::string error)
        : _name(std::move(name)),
          _document(std::make_shared<const nlohmann::json>(std::move(document))),
          _error(std::move(error)) {}

    std::string _name;
    std::shared_ptr<const nlohmann::json> _document;
    std::string _error;
};

/// The one loader shape of content files: reads `relativePath` below `root` and hands it to
/// `read` (`Result<T>(const ContentFile&)`, which checks every value with the shared reader and
/// logs nothing); a broken file is logged here, once, and gives none.
template <class Read>
auto LoadContentFile(std::string_view relativePath, const std::filesystem::path& root, Read&& read)
    -> std::optional<std::remove_cvref_t<decltype(*read(std::declval<const ContentFile&>()))>> {
    auto result = read(ContentFile::Load(relativePath, root));
    if (!result) {
        Log::Error(result.Error());
        return std::nullopt;
    }
    return std::move(result).TakeValue();
}

}  // namespace tuvelo
