/*
 * Checks that game reports turn into analytics events with the right fields and that the file
 * version writes them as one JSON object per line. MemoryAnalytics keeps the events for direct
 * inspection, while FileAnalytics is checked by reading its file back from a temporary folder.
 * Both need Initialize before the first report. Trouble with the file or with the text of an event
 * must not stop the caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/MemoryAnalytics.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Handed to FileAnalytics as its clock, so the time written to the file can be compared as fixed
// text.
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::from_time_t(1709618828);
}

/// The file's lines, each parsed back as JSON.
std::vector<nlohmann::json> ParsedLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Parsing throws on broken or empty text, so an event spread over two lines fails the test
        // here.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Sends four events, which the counts in the tests build on. The last one has quotes and a line
// break in its error text, so it breaks the line format if it is not escaped.
void SendOneOfEach(Analytics& analytics) {
    analytics.DesignEvent("service:local network");
    analytics.ProgressionEvent(ProgressionStatus::Start, "Level_12");
    analytics.AdEvent(AdAction::Show, AdType::RewardedVideo, "local", "get more coin");
    analytics.AdEvent(AdAction::FailedShow, AdType::Banner, "local", "bottom banner",
                      "code 3: \"no fill\"\nretry");
}

TEST(AnalyticsTest, ReportsBecomeEventsWithTheirFields) {
    MemoryAnalytics analytics;
    analytics.Initialize();
    SendOneOfEach(analytics);
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Level_12");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "Level_13");
    analytics.AdEvent(AdAction::Show, AdType::Interstitial, "local", "next level");

    const auto& events = analytics.Events();
    // Four from the helper and three more; the assertion guards the indexing below.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, "design");
    // ElementsAre also fixes the order of the fields, not just their presence.
    EXPECT_THAT(events[0].fields, ElementsAre(Pair("id", "service:local network")));
    EXPECT_EQ(events[1].kind, "progression");
    EXPECT_THAT(events[1].fields, ElementsAre(Pair("status", "start"), Pair("name", "Level_12")));
    EXPECT_EQ(events[2].kind, "ad");
    EXPECT_THAT(events[2].fields,
                ElementsAre(Pair("action", "show"), Pair("type", "rewarded video"),
                            Pair("network", "local"), Pair("placement", "get more coin")));
    // Without an error the field is missing altogether, not present and empty.
    EXPECT_EQ(events[2].Field("error"), std::nullopt);
    EXPECT_EQ(events[3].Field("action"), "failed show");
    EXPECT_EQ(events[3].Field("type"), "banner");
    EXPECT_EQ(events[3].Field("error"), "code 3: \"no fill\"\nretry");
    EXPECT_EQ(events[4].Field("status"), "complete");
    EXPECT_EQ(events[5].Field("status"), "fail");
    EXPECT_EQ(events[6].Field("type"), "interstitial");
}

TEST(AnalyticsTest, ReportsBeforeInitializeAreDropped) {
    MemoryAnalytics analytics;
    LogCapture log;
    analytics.DesignEvent("service:x");
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(
        log.Contains("[Tuvelo -- WARNING] Analytics: a design event was sent before "
                     "Initialize; dropped"));
    analytics.Initialize();
    // A second call must do no harm: the event after it is recorded once, and the one dropped
    // earlier does not come back.
    analytics.Initialize();
    analytics.DesignEvent("service:x");
    EXPECT_EQ(analytics.Events().size(), 1u);
}

TEST(FileAnalyticsTest, AppendsOneJsonObjectPerLine) {
    TempFolder folder;
    {
        FileAnalytics analytics(folder.Path(), &FixedTime);
        analytics.Initialize();
        SendOneOfEach(analytics);
    }
    // Opens the same folder after the first writer is gone. The new line must follow the old ones,
    // giving 4 + 1 = 5; a writer that cleared the file would leave 1.
    FileAnalytics again(folder.Path(), &FixedTime);
    again.Initialize();
    again.ProgressionEvent(ProgressionStatus::Complete, "Level_12");

    std::vector<nlohmann::json> lines = ParsedLines(folder.Read("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 5u);
    // The parsed object keeps its keys sorted, so the text compared here does not depend on the
    // order in which they were written.
    EXPECT_EQ(lines[0].dump(),
              R"({"event":"design","id":"service:local network","time":"2024-03-05T06:07:08Z"})");
    EXPECT_EQ(lines[1]["status"], "start");
    EXPECT_EQ(lines[1]["name"], "Level_12");
    EXPECT_EQ(lines[2]["event"], "ad");
    EXPECT_FALSE(lines[2].contains("error"));
    // The line break in the text survives the round trip although the event took up a single line.
    EXPECT_EQ(lines[3]["error"], "code 3: \"no fill\"\nretry");
    EXPECT_EQ(lines[4]["status"], "complete");
}

TEST(FileAnalyticsTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "analytics.jsonl");  // a folder in the file's place
    LogCapture log;
    FileAnalytics analytics(folder.Path());
    analytics.Initialize();
    SendOneOfEach(analytics);
    // Four events meet the same failure, yet only one message appears, so a broken file does not
    // flood the log.
    EXPECT_EQ(log.Count("analytics.jsonl: cannot be written"), 1u);
    EXPECT_TRUE(log.Contains("analytics are off for this run"));
}

TEST(FileAnalyticsTest, BadUtf8InATextDoesNotLoseTheLine) {
    TempFolder folder;
    FileAnalytics analytics(folder.Path(), &FixedTime);
    analytics.Initialize();
    analytics.AdEvent(AdAction::FailedShow, AdType::Interstitial, "local", "next level",
                      "bad \xFF byte");
    std::vector<nlohmann::json> lines = ParsedLines(folder.Read("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    // The byte FF can never occur in UTF-8, and the JSON library by default throws when asked to
    // write it. It is replaced by the three bytes of the character U+FFFD and the rest of the text
    // is kept.
    EXPECT_EQ(lines[0]["error"], "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace tuvelo
