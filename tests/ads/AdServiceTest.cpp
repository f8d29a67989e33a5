/*
 * Checks the base ad service on its own: its operations write an editor warning and raise no
 * event, while its two reporting methods turn a placement into an event. Each test makes its own
 * service and attaches an EventLog before the calls whose events it reads.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "ads/AdService.h"

namespace tuvelo::test {
namespace {

TEST(AdServiceTest, DefaultOperationsOnlyWriteTheirEditorWarning) {
    struct Case {
        const char* line;
        std::function<void(AdService&)> call;
    };
    const Case cases[] = {
        {"Ad Load Method, placement: get more coin", [](AdService& s) { s.Load("get more coin"); }},
        {"Ad Load Banner Method, placement: get more coin",
         [](AdService& s) { s.LoadBanner("get more coin"); }},
        {"Ad Show Banner Method, placement: get more coin",
         [](AdService& s) { s.ShowBanner("get more coin"); }},
        {"Ad Show Method, placement: get more coin", [](AdService& s) { s.Show("get more coin"); }},
        {"Ad IsShowable Method, placement: get more coin",
         [](AdService& s) { EXPECT_TRUE(s.IsShowable("get more coin")); }},
    };
    // Each call runs twice, once in developer mode and once outside it. The IsShowable row carries
    // its own expectation, so its answer of true is checked in both modes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AdService service;
        EventLog events(service);
        {
            DevModeOn dev;
            LogCapture log;
            c.call(service);
            EXPECT_EQ(log.Lines(),
                      std::vector<std::string>{"[Tuvelo -- WARNING] " + std::string(c.line)});
        }
        // The scope above has closed, which restores the previous developer mode; the same call
        // must now write nothing.
        LogCapture quiet;
        c.call(service);
        EXPECT_TRUE(quiet.Lines().empty()) << "editor-only";
        EXPECT_TRUE(events.Heard().empty());
    }
}

TEST(AdServiceTest, StartsOnceAskedNeverLeavesAndShowsNoBanner) {
    AdService service;
    EXPECT_FALSE(service.IsInitialized());
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    // Starting the service must not by itself meet its exit condition.
    EXPECT_FALSE(service.ExitCondition());
    EXPECT_FALSE(service.IsBannerActive());
}

TEST(AdServiceTest, CallOnWatchCompleteReportsTheCompletedPlacement) {
    AdService service;
    EventLog events(service);
    // Called before a placement is set, it still raises the event, with an empty ID; the second
    // call carries the ID set in between.
    service.CallOnWatchComplete();
    service.completedPlacement = "get more star";
    service.CallOnWatchComplete();
    EXPECT_EQ(events.Heard(),
              (std::vector<std::string>{"watch completed: ", "watch completed: get more star"}));
}

TEST(AdServiceTest, AShowErrorIsHeardAsAProblemOfThatPlacement) {
    AdService service;
    EventLog events(service);
    // The ID passed in is the one heard, without `completedPlacement` being set.
    service.ReportShowError("interstitial");
    EXPECT_EQ(events.Heard(), std::vector<std::string>{"problem: interstitial"});
}

}  // namespace
}  // namespace tuvelo::test
