/*
 * Checks the reading of the ads content: the shipped file first, then texts written in the tests.
 * Read parses a text in memory and returns either the content or an error, and OneService builds
 * the text where a single service is enough. Errors name the file, the path of the faulty value
 * and what was expected, so the tests compare messages. The last test goes through LoadAdsContent
 * and a real folder, where a failure becomes a null pointer and a log line.
 */
#include <gtest/gtest.h>

#include <map>

#include "AdsFixture.h"
#include "ads/AdManager.h"
#include "ads/AdsContent.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo::test {
namespace {

// The text is parsed under the name "ads.json" without touching the disk, which is why expected
// errors begin with that name.
Result<std::unique_ptr<AdsContent>> Read(const std::string& text,
                                         const AdServiceTypes& types = DefaultAdServiceTypes()) {
    return ReadAdsContent(ContentFile::Parse("ads.json", text), types);
}

/// A file of one service with the given placements.
std::string OneService(const std::string& placements, const std::string& fakeAd = "false",
                       const std::string& type = "virtual") {
    // `fakeAd` is pasted in bare and `type` between quotes, so "true" becomes a JSON boolean and
    // "rocket" a string. `placements` goes inside the brackets, so several are passed joined by
    // commas.
    return R"({"fakeAd": )" + fakeAd + R"(, "services": [{"id": "s", "type": ")" + type +
           R"(", "gameID": "key", "placements": [)" + placements + "]}]}";
}

TEST(AdsContentTest, TheShippedFileNamesEveryPlacementOfTheGameWithTheKindItsUsersNeed) {
    const std::unique_ptr<AdsContent> content = LoadAdsContent();
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->services.Count(), 0);
    // Test mode works with virtual services alone, so a shipped file that turns it on may list no
    // other type.
    if (content->fakeAd) {
        for (const auto& service : content->services.Items())
            EXPECT_NE(dynamic_cast<VirtualAdService*>(service.get()), nullptr);
    }
    // Just the exceptions are listed; a placement name absent from this map is expected to be
    // rewarded.
    const std::map<std::string, std::string> kinds{
        {AdManager::Interstitial, "interstitial"},
        {AdManager::BottomBanner, "banner"},
    };
    for (const auto& service : content->services.Items()) {
        SCOPED_TRACE(service->ID());
        EXPECT_FALSE(service->adServiceDetails.GameID().empty());
        for (const char* name : AdManager::PlacementNames()) {
            SCOPED_TRACE(name);
            const PlacementDetails* p = service->adServiceDetails.Item(name);
            // A null here ends the test before the pointer is used below.
            ASSERT_NE(p, nullptr);
            const auto it = kinds.find(name);
            const std::string wanted = it == kinds.end() ? "rewarded" : it->second;
            // A placement stores two flags and no kind of its own, so interstitial is what remains
            // when neither flag is set.
            const std::string kind = p->IsRewarded() ? "rewarded"
                                     : p->IsBanner() ? "banner"
                                                     : "interstitial";
            EXPECT_EQ(kind, wanted);
        }
    }
}

TEST(AdsContentTest, ReadsServicesInOrderWithTheirAccountAndPlacements) {
    // The second service leaves out "on" and has an empty "gameID" and no placements; all three
    // are accepted. The member "gameID" itself is still required, as the broken files below show.
    const auto load = Read(R"({"fakeAd": false, "services": [
        {"id": "one", "type": "virtual", "on": false, "gameID": "key-1", "placements": [
            {"inGameID": "continue", "id": "zone-c", "kind": "rewarded"},
            {"inGameID": "bottom banner", "id": "zone-b", "kind": "banner"},
            {"inGameID": "interstitial", "id": "zone-i", "kind": "interstitial"}]},
        {"id": "two", "type": "virtual", "gameID": "", "placements": []}]})");
    ASSERT_TRUE(load.IsValid()) << load.Error();
    EXPECT_FALSE((*load)->fakeAd);
    EXPECT_EQ((*load)->services.GetIDs(), (std::vector<std::string>{"one", "two"}));
    const AdService& one = *(*load)->services.Item("one");
    EXPECT_FALSE(one.adServiceDetails.On());
    EXPECT_EQ(one.adServiceDetails.GameID(), "key-1");
    ASSERT_EQ(one.adServiceDetails.AdCount(), 3u);
    // The explicit type selects the lookup by position; a plain 0 could also be taken as a null
    // text pointer.
    const PlacementDetails& c = *one.adServiceDetails.Item(std::size_t{0});
    EXPECT_EQ(c.ID(), "zone-c");
    EXPECT_TRUE(c.IsRewarded());
    EXPECT_FALSE(c.IsBanner());
    EXPECT_TRUE(one.adServiceDetails.Item(std::size_t{1})->IsBanner());
    const PlacementDetails& i = *one.adServiceDetails.Item(std::size_t{2});
    EXPECT_FALSE(i.IsRewarded() || i.IsBanner());
    EXPECT_TRUE((*load)->services.Item("two")->adServiceDetails.On()) << "on by default";
}

TEST(AdsContentTest, ABrokenFileIsRefusedNamingWhereAndWhat) {
    const std::string c = R"({"inGameID": "continue", "id": "z", "kind": "rewarded"})";
    struct Case {
        std::string text;
        std::string error;
    };
    // Several rows hold more than one fault and so fix the order of checks: with "fakeAd" as 1 and
    // no services, the error is about "fakeAd", and an extra member is reported ahead of the empty
    // array. Positions in paths count from 0, so the repeated placement is reported at
    // /placements/1.
    const Case cases[] = {
        {"{", "ads.json: line 1"},
        {R"({"services": []})", "ads.json: expected a member \"fakeAd\""},
        {R"({"fakeAd": true, "services": []})", "ads.json: /services: expected an array of 1 to"},
        {R"({"fakeAd": 1, "services": []})", "ads.json: /fakeAd: expected true or false"},
        {R"({"fakeAd": false, "services": [], "extra": 1})",
         "ads.json: unexpected member \"extra\" (expected \"fakeAd\" or \"services\")"},
        {OneService(c, "false", "rocket"),
         "ads.json: /services/0/type: expected a service type, one of \"network\", \"virtual\""},
        {R"({"fakeAd": false, "services": [{"id": "s", "type": "network", "gameID": "k",
             "url": "file:///etc/passwd", "placements": []}]})",
         "ads.json: /services/0/url: expected the ad server's address: the ad server's address "
         "must start with http:// or https://"},
        {OneService(R"({"inGameID": "get more gold", "id": "z", "kind": "rewarded"})"),
         "ads.json: /services/0/placements/0/inGameID: expected an in-game ID the game uses, "
         "one of \"interstitial\", \"get more heart\""},
        {OneService(c + "," + c),
         "ads.json: /services/0/placements/1/inGameID: expected an in-game ID that no other "
         "placement of this service has"},
        {OneService(R"({"inGameID": "continue", "id": "z", "kind": "video"})"),
         "ads.json: /services/0/placements/0/kind: expected one of \"rewarded\", "
         "\"interstitial\", \"banner\""},
        {OneService(R"({"inGameID": "continue", "id": "", "kind": "rewarded"})"),
         "ads.json: /services/0/placements/0/id: expected the ad network's placement ID, not "
         "empty"},
        {OneService(R"({"inGameID": "continue", "id": "z", "kind": "rewarded", "reward": 5})"),
         "ads.json: /services/0/placements/0: unexpected member \"reward\""},
        {OneService(R"({"inGameID": "continue", "kind": "rewarded"})"),
         "ads.json: /services/0/placements/0: expected a member \"id\""},
        {R"({"fakeAd": false, "services": [
             {"id": "s", "type": "virtual", "gameID": "k", "placements": []},
             {"id": "s", "type": "virtual", "gameID": "k", "placements": []}]})",
         "ads.json: /services/1/id: expected a service ID not used before"},
        {R"({"fakeAd": false, "services": [{"id": "s", "type": "virtual", "placements": []}]})",
         "ads.json: /services/0: expected a member \"gameID\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const auto load = Read(k.text);
        EXPECT_FALSE(load.IsValid());
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. Rows may therefore stop early, as "expected an array of 1 to" does before the
        // upper limit.
        EXPECT_EQ(load.Error().rfind(k.error, 0), 0u) << load.Error();
    }
}

TEST(AdsContentTest, TestModeIsRefusedBesideAServiceThatIsNotVirtual) {
    AdServiceTypes types = DefaultAdServiceTypes();
    // Adds a type to this test's own copy of the table; the reader calls the function to make a
    // service when a file names "scripted".
    types["scripted"] = [] { return std::make_shared<ScriptedAdService>(); };
    const std::string placement = R"({"inGameID": "continue", "id": "z", "kind": "rewarded"})";

    const auto off = Read(OneService(placement, "false", "scripted"), types);
    // The same service is accepted with test mode off, so the refusal below is due to "fakeAd" and
    // not to the added type.
    ASSERT_TRUE(off.IsValid()) << off.Error();
    EXPECT_NE(dynamic_cast<ScriptedAdService*>((*off)->services.Item("s")), nullptr);

    const auto on = Read(OneService(placement, "true", "scripted"), types);
    // Compared in full here, not as a prefix, so the service's ID and the closing explanation are
    // checked too.
    EXPECT_EQ(on.Error(),
              "ads.json: /fakeAd: expected false while the service \"s\" is listed: test mode "
              "needs a \"virtual\" service and no other");
}

TEST(AdsContentTest, LoadingABrokenFileLogsItsErrorOnce) {
    TempFolder folder;
    // Well-formed JSON that lacks "services": the failure arises in reading the content, not in
    // parsing the text.
    folder.Write("ads.json", R"({"fakeAd": false})");
    LogCapture log;
    EXPECT_EQ(LoadAdsContent(DefaultAdServiceTypes(), "ads.json", folder.Path()), nullptr);
    // Exactly one line, so the error is not logged again on its way up to the caller, who gets
    // null.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] ads.json: "));
}

}  // namespace
}  // namespace tuvelo::test
