/*
 * Covers the services that reach outside the game: vibration, the store page, the connection check
 * and the browser. Calls that can fail return an empty string for success and otherwise the
 * reason, which the tests compare word for word. Settings are read through a JsonReader that
 * gathers the error, so a test reads first and asks the reader afterwards. The recording services
 * replace the web with scripted answers, and the browser test passes refused addresses, so no test
 * needs a network or opens a window.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/BrowserLauncher.h"
#include "platform/services/DesktopOsServices.h"
#include "platform/services/OsServices.h"
#include "platform/services/RecordingOsServices.h"

namespace tuvelo {
namespace {

// The market address joins the first and second fields, the web address the fourth and second; the
// third names the program that should open the page.
const StorePage kStorePage{"market://details?id=", "org.example.tuvelo", "org.example.store",
                           "https://store.example.org/details?id="};

TEST(DesktopOsServicesTest, ReportsVibrationAndStorePageToTheLogAndTheWindow) {
    // Built without the window flag, so opening a store page is merely reported and counts as a
    // success.
    DesktopOsServices os;
    std::vector<std::string> shown;
    Subscription subscription =
        os.OnReport.Subscribe([&](const std::string& line) { shown.push_back(line); });
    LogCapture log;
    os.Vibrate(50);
    EXPECT_EQ(os.OpenStorePage(kStorePage), "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[Tuvelo] Vibrate 50 ms",
                               "[Tuvelo] Open store page market://details?id=org.example.tuvelo in "
                               "org.example.store"}));
    // Listeners get the same lines as the log, without its "[Tuvelo] " prefix.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Vibrate 50 ms",
                                        "Open store page market://details?id=org.example.tuvelo in "
                                        "org.example.store"}));
}

TEST(DesktopOsServicesTest, AStorePageWithoutSettingsFails) {
    DesktopOsServices os;
    LogCapture log;
    EXPECT_EQ(os.OpenStorePage(StorePage{}), "the store page is not configured");
    // A refused page must not be reported as opened.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(OsServicesTest, ConnectionNeedsAnAnswerHoldingTheMarker) {
    RecordingOsServices os;
    ConnectivityCheck check{"http://example.org/", "Example Domain"};
    // No answer is scripted yet, so the lookup gives nothing and the check fails.
    EXPECT_FALSE(CheckInternetConnection(os, check));
    // The title has 29 characters and 51 zeros bring it to 80, the shape of a padded web answer;
    // the marker must be found in spite of the zeros.
    os.webAnswers[check.address] = "<title>Example Domain</title>" + std::string(51, '\0');
    EXPECT_TRUE(CheckInternetConnection(os, check));
    // A page did arrive here, but without the marker, as when a hotspot answers in place of the
    // site.
    os.webAnswers[check.address] = "<title>Captive portal</title>" + std::string(51, '\0');
    EXPECT_FALSE(CheckInternetConnection(os, check));
    // One request per check, the unanswered one included: nothing is remembered or retried.
    EXPECT_EQ(os.webRequests.size(), 3u);
}

TEST(OsServicesTest, SettingsAreReadFromContent) {
    JsonReader store("services.json", nlohmann::json::parse(R"({
        "detailsPrefix": "market://details?id=", "ownPackage": "org.example.tuvelo",
        "storePackage": "org.example.store"})"));
    StorePage page = StorePage::Read(store);
    // The web prefix is left out and the settings are still valid, so that member is optional.
    ASSERT_TRUE(store.IsValid()) << store.Error();
    EXPECT_EQ(page.Address(), "market://details?id=org.example.tuvelo");
    EXPECT_EQ(page.storePackage, "org.example.store");

    JsonReader connectivity("services.json", nlohmann::json::parse(R"({
        "address": "https://example.org/", "marker": "Example"})"));
    EXPECT_EQ(ConnectivityCheck::Read(connectivity).marker, "Example");
    EXPECT_TRUE(connectivity.IsValid()) << connectivity.Error();
}

TEST(OsServicesTest, BrokenSettingsNameWhatIsWrong) {
    // `store` picks which of the two settings readers gets the JSON.
    struct Case {
        const char* json;
        bool store;
        const char* error;
    } cases[] = {
        {R"({"detailsPrefix": "", "ownPackage": "a", "storePackage": "b"})", true,
         "services.json: /detailsPrefix: expected a non-empty string"},
        {R"({"detailsPrefix": "p", "storePackage": "b"})", true,
         "services.json: expected a member \"ownPackage\""},
        {R"({"detailsPrefix": "p", "ownPackage": "a", "storePackage": "b",
             "webPrefix": "file:///tmp/x?"})",
         true, "services.json: /webPrefix: expected an https:// address"},
        {R"({"address": "file:///etc/passwd", "marker": "root"})", false,
         "services.json: /address: expected an http:// or https:// address"},
        {R"({"address": "http://example.org/", "marker": 7})", false,
         "services.json: /marker: expected a string"},
    };
    for (const Case& c : cases) {
        // The error stays in the reader, so each case needs a fresh one. A bad value is named by
        // its path, such as /marker, while an absent member is named in the message, having no
        // path of its own.
        JsonReader reader("services.json", nlohmann::json::parse(c.json));
        if (c.store) {
            StorePage::Read(reader);
        } else {
            ConnectivityCheck::Read(reader);
        }
        EXPECT_EQ(reader.Error(), c.error) << c.json;
    }
}

TEST(OsServicesTest, TheStorePageHasAWebAddressOnlyWithAWebPrefix) {
    EXPECT_EQ(kStorePage.WebAddress(), "https://store.example.org/details?id=org.example.tuvelo");
    // The web prefix is the fourth field; without it there is nothing to put before the package,
    // so the address is empty.
    EXPECT_EQ((StorePage{"market://details?id=", "a", "b", ""}).WebAddress(), "");
}

TEST(DesktopOsServicesTest, TheBrowserOpensWebAddressesOnly) {
    // Refused before anything starts: nothing here may reach a program but a web address.
    for (const char* address :
         {"file:///etc/passwd", "market://details?id=a", "-h", "javascript:alert(1)"}) {
        // "-h" is among them because a launched program could take it for an option.
        EXPECT_FALSE(OpenInBrowser(address).empty()) << address;
    }
    // A good https start is not enough: the line break is refused with a reason of its own.
    EXPECT_EQ(OpenInBrowser("https://a.example/\n-x"), "the address holds a line break");
}

TEST(DesktopOsServicesTest, WithAWindowAStorePageWithoutAWebAddressSaysSo) {
    // With the window flag the page is meant for a real browser, so a missing web address becomes
    // an error, though without a window the market address alone would do.
    DesktopOsServices os(true);
    LogCapture log;
    EXPECT_EQ(os.OpenStorePage({"market://details?id=", "a", "b", ""}),
              "the store page has no web address to open on this computer");
}

}  // namespace
}  // namespace tuvelo
