// Feeds arbitrary bytes to the content parser and the typed reader, in the shapes the game's
// loaders use, and checks that every error names the file and every path leads to its value.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/content/ContentFile.h"

namespace {

using tuvelo::ContentFile;
using tuvelo::JsonReader;

constexpr std::string_view kName = "fuzz.json";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckError(const JsonReader& reader) {
    Check(reader.IsValid() || reader.Error().starts_with("fuzz.json: "));
}

/// The cursor's JSON pointer must lead back to the value it stands on.
void CheckPath(const ContentFile& file, const JsonReader& reader) {
    if (reader.Node() == nullptr) {
        return;
    }
    const auto& found = file.Document().at(nlohmann::json::json_pointer(reader.Path()));
    Check(&found == reader.Node());
}

/// Every typed read on one value, the way loaders read unknown data.
void ReadEveryWay(const JsonReader& value) {
    (void)value.String();
    (void)value.Int(0, 1000);
    (void)value.Int();
    (void)value.Float(0, 1);
    (void)value.Float();
    (void)value.Bool();
    (void)value.Vector3();
    (void)value.Color();
    (void)value.Strings(64);
    (void)value.MemberNames(64);
    (void)value.Array(1, 64);
}

/// Walks the document depth first, bounded, checking paths and reading each value every way.
void Walk(const ContentFile& file, const JsonReader& reader, int& budget) {
    if (--budget < 0 || reader.Node() == nullptr) {
        return;
    }
    CheckPath(file, reader);
    ReadEveryWay(reader);
    CheckError(reader);
    if (reader.Node()->is_object()) {
        for (const std::string& name : reader.MemberNames(256)) {
            Walk(file, reader.Member(name), budget);
        }
    } else if (reader.Node()->is_array()) {
        std::size_t count = reader.Array(256);
        for (std::size_t i = 0; i < count; ++i) {
            Walk(file, reader.Index(i), budget);
        }
        (void)reader.Index(count);  // one past the end
    }
}

void ReadLevels(const JsonReader& root) {
    JsonReader levels = root.Member("levels");
    std::size_t count = levels.Array(1, 500);
    for (std::size_t i = 0; i < count; ++i) {
        JsonReader level = levels.Index(i);
        (void)level.Member("name").String();
        (void)level.Member("time").Int(1, 3600);
        if (level.Has("tint")) {
            (void)level.Member("tint").Color();
        }
        JsonReader emojis = level.Member("emojis");
        std::size_t emojiCount = emojis.Array(1, 20);
        for (std::size_t e = 0; e < emojiCount; ++e) {
            (void)emojis.Index(e).Member("emoji").String();
            (void)emojis.Index(e).Member("words").Strings(10);
            (void)emojis.Index(e).Member("spawn").Vector3();
        }
    }
    CheckError(root);
}

void ReadIndexes(const JsonReader& root) {
    JsonReader byLength = root.Member("indexes");
    for (const std::string& length : byLength.MemberNames(16)) {
        JsonReader entries = byLength.Member(length);
        std::size_t count = entries.Array(100000);
        for (std::size_t i = 0; i < count && i < 64; ++i) {
            JsonReader entry = entries.Index(i);
            std::size_t ids = entry.Array(1, 32);
            for (std::size_t k = 0; k < ids; ++k) {
                (void)entry.Index(k).Int(0, 1 << 20);
            }
        }
    }
    CheckError(root);
}

void ReadTuning(const JsonReader& root) {
    (void)root.Member("words").Strings(200000);
    (void)root.Member("speed").Float(0, 100);
    (void)root.Member("enabled").Bool();
    (void)root.Member("background").Color();
    CheckError(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ContentFile file = ContentFile::Parse(std::string(kName), text);
    if (!file.IsValid()) {
        Check(file.Error().starts_with("fuzz.json: "));
        Check(file.Document().is_null());
        return 0;
    }
    // Each shape on its own reader, so one shape's first error does not hide another's paths.
    ReadLevels(file.Reader());
    ReadIndexes(file.Reader());
    ReadTuning(file.Reader());
    JsonReader root = file.Reader();
    int budget = 2000;
    Walk(file, root, budget);
    CheckError(root);
    return 0;
}
