/*
 * Reads the tutorial's JSON into a TutorialContent and checks it on the way. The small readers
 * each take one part and report trouble through JsonReader::Fail; they carry on with empty values
 * instead of returning errors. ReadTutorialContent relies on the readers of one file sharing that
 * error state, and tests it at the end to choose between content and failure. Layouts are read
 * before the parts that name their widgets, because those names are looked up in them.
 */
#include "match/tutorial/TutorialContent.h"

#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {

namespace {

// Serves as both the lower and the upper bound of the array, since the script addresses its lists
// by index 0 to 3. kListNeedsTiles has one entry for each.
constexpr std::size_t kListCount = 4;
constexpr std::size_t kMessageCount = 6;
constexpr std::size_t kMaxTilesPerList = 14;  // a holder's capacity
/// A list the script spells or leads through needs tiles; the spare list may be empty.
constexpr bool kListNeedsTiles[kListCount] = {true, false, true, true};

// The text is tested only while the reader is still valid, so an empty result left by an earlier
// error does not raise a second one.
std::string NonEmpty(const JsonReader& reader) {
    std::string text = reader.String();
    if (reader.IsValid() && text.empty())
        reader.Fail("expected a non-empty string");
    return text;
}

/// A member that is a whole layout: read as a file of its own, its errors prefixed with where
/// it stands in this one.
UiLayoutSpec ReadLayout(const JsonReader& reader, const std::string& fileName,
                        SpriteRegistry& sprites) {
    // Without a node there is nothing to dump below; the empty layout returned here has no
    // widgets.
    if (reader.Node() == nullptr)
        return {};
    // The member is turned back into text and parsed anew, which lets ReadUiLayout handle it like
    // a separate layout file.
    const ContentFile file =
        ContentFile::Parse(fileName + " " + reader.Path(), reader.Node()->dump());
    Result<UiLayoutSpec> layoutSpec = ReadUiLayout(file, &sprites);
    if (!layoutSpec) {
        reader.Fail("expected a widget layout (" + layoutSpec.Error() + ")");
        return {};
    }
    // The layout is still returned after this error. That does no harm, as the failed reader makes
    // ReadTutorialContent drop the content.
    if (!layoutSpec->root.canvas)
        reader.Fail("expected a layout whose root is a canvas");
    return *layoutSpec;
}

// Silent once an error is recorded; otherwise a layout that failed to parse would also be reported
// as lacking its widgets.
void RequireWidget(const JsonReader& reader, const UiLayoutSpec& layout, std::string_view path) {
    if (reader.IsValid() && !HasWidget(layout.root, path))
        reader.Fail("expected a widget named \"" + std::string(path) + "\"");
}

TutorialContent::TileSpec ReadTile(const JsonReader& reader) {
    reader.OnlyMembers({"id", "position", "yaw"});
    TutorialContent::TileSpec tile;
    tile.id = NonEmpty(reader.Member("id"));
    // An ID must equal its own lower-case form: "a" passes, "A" fails because it becomes "a".
    if (reader.IsValid() && tile.id != ToLowerAscii(tile.id))
        reader.Member("id").Fail("expected a lower-case tile ID");
    tile.position = reader.Member("position").Vector3();
    // Optional; without it the tile keeps the default of 0 degrees.
    if (reader.Has("yaw"))
        tile.yaw = reader.Member("yaw").Float(-180, 180);
    return tile;
}

// Needs the overlay layout already read, because each list's panel place must name a widget in it.
// That holds for the spare list too, even when it has no tiles.
void ReadTileLists(const JsonReader& reader, const UiLayoutSpec& layout, TutorialContent& content) {
    reader.Array(kListCount, kListCount);
    for (std::size_t i = 0; i < kListCount && reader.IsValid(); ++i) {
        const JsonReader list = reader.Index(i);
        list.OnlyMembers({"panelPlace", "tiles"});
        TutorialContent::TileListSpec layoutSpec;
        layoutSpec.panelPlace = NonEmpty(list.Member("panelPlace"));
        RequireWidget(list.Member("panelPlace"), layout, layoutSpec.panelPlace);
        const JsonReader tiles = list.Member("tiles");
        // Lists 0, 2 and 3 take 1 to 14 tiles, list 1 takes 0 to 14. More would not fit in a
        // holder.
        const std::size_t count = tiles.Array(kListNeedsTiles[i] ? 1 : 0, kMaxTilesPerList);
        for (std::size_t t = 0; t < count; ++t)
            layoutSpec.tiles.push_back(ReadTile(tiles.Index(t)));
        content.tileLists.push_back(std::move(layoutSpec));
    }
}

void ReadHelp(const JsonReader& reader, const std::string& fileName, SpriteRegistry& sprites,
              TutorialContent::HelpValues& help) {
    reader.OnlyMembers({"notepad", "holderID", "disableColor", "enableColor",
                        "enableBlackTransparentColor", "duration", "layout"});
    help.notepad = NonEmpty(reader.Member("notepad"));
    help.holderID = NonEmpty(reader.Member("holderID"));
    help.disableColor = reader.Member("disableColor").Color();
    help.enableColor = reader.Member("enableColor").Color();
    help.enableBlackTransparentColor = reader.Member("enableBlackTransparentColor").Color();
    // The lower limit keeps the duration above zero.
    help.duration = reader.Member("duration").Float(0.01f, 60);
    const JsonReader layout = reader.Member("layout");
    help.layout = ReadLayout(layout, fileName, sprites);
    RequireWidget(layout, help.layout, TutorialContent::kBackground);
    for (const char* name : TutorialContent::kHelpImages)
        RequireWidget(layout, help.layout, name);
}

}  // namespace

// Walks down one name at a time from the root. For "Submit/Button" the first round finds "Submit"
// and leaves "Button"; the second finds no slash, takes the whole rest as the name and leaves an
// empty path, which ends the search with true. An empty path is true at once, as it means the
// root.
bool HasWidget(const UiElementSpec& root, std::string_view path) {
    const UiElementSpec* element = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const UiElementSpec* next = nullptr;
        // The loop runs through all children, so among siblings of the same name the last one is
        // followed, and the rest of the path is looked up below that one alone.
        for (const UiElementSpec& child : element->children) {
            if (child.name == name)
                next = &child;
        }
        if (next == nullptr)
            return false;
        element = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

Result<TutorialContent> ReadTutorialContent(const ContentFile& file, SpriteRegistry& sprites) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader top = file.Reader();
    top.OnlyMembers({"tileLists", "messages", "submitButton", "layout", "help"});
    TutorialContent content;

    const JsonReader layout = top.Member("layout");
    content.layout = ReadLayout(layout, file.Name(), sprites);
    // The panel places are not among these fixed names; each tile list brings its own, checked
    // when the lists are read.
    for (const char* path : {TutorialContent::kPanel, TutorialContent::kHand,
                             TutorialContent::kSubmitGroup, TutorialContent::kSubmitButton,
                             TutorialContent::kSubmitLabel, TutorialContent::kSubmitPlace}) {
        RequireWidget(layout, content.layout, path);
    }
    // Skipped after an earlier error, since places can't be checked against a layout that may be
    // empty.
    if (top.IsValid())
        ReadTileLists(top.Member("tileLists"), content.layout, content);

    const JsonReader messages = top.Member("messages");
    messages.Array(kMessageCount, kMessageCount);
    for (std::size_t i = 0; i < kMessageCount && messages.IsValid(); ++i)
        content.messages.push_back(ReadSprite(messages.Index(i), sprites));

    const JsonReader submit = top.Member("submitButton");
    submit.OnlyMembers(
        {"holderID", "enableColor", "disableColor", "labelEnableColor", "labelDisableColor"});
    content.submit.holderID = NonEmpty(submit.Member("holderID"));
    content.submit.enableColor = submit.Member("enableColor").Color();
    content.submit.disableColor = submit.Member("disableColor").Color();
    content.submit.labelEnableColor = submit.Member("labelEnableColor").Color();
    content.submit.labelDisableColor = submit.Member("labelDisableColor").Color();

    ReadHelp(top.Member("help"), file.Name(), sprites, content.help);
    // The one place where collected errors turn into a result; whatever was filled in before the
    // error is thrown away with the content.
    if (!top.IsValid())
        return Failure{top.Error()};
    return content;
}

std::optional<TutorialContent> LoadTutorialContent(SpriteRegistry& sprites,
                                                   std::string_view relativePath,
                                                   const std::filesystem::path& root) {
    return LoadContentFile(relativePath, root, [&](const ContentFile& file) {
        return ReadTutorialContent(file, sprites);
    });
}

}  // namespace tuvelo
