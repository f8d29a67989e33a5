/*
 * Runs the ad client against an HTTP server in the same process and checks what reaches its
 * callbacks. A test sets the server's public fields, starts a request or a show on the client,
 * then spins Until, which polls the client until a callback has filled a local variable. The
 * loaded ad or the error is then compared with what the server was told to send. The server reads
 * its fields when a request arrives, so they have to be set before the request that should see
 * them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/services/HttpAdNetworkClient.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// A PNG file's bytes: `width` by `height` in its header, the rest of a real picture after it.
std::string Png(int width = 0, int height = 0) {
    std::ifstream in(std::string(TUVELO_CONTENT_DIR) + "/sprites/Tutorial/Hand.png",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string png = bytes.str();
    // A PNG keeps its width at bytes 16 to 19 and its height at 20 to 23, highest byte first, so
    // 9000 (0x2328) is written as 00 00 23 28. With no width given, the picture keeps its real
    // size.
    if (width > 0) {
        for (int i = 0; i < 4; ++i) {
            png[16 + static_cast<std::size_t>(i)] =
                static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
            png[20 + static_cast<std::size_t>(i)] =
                static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
        }
    }
    return png;
}

/// An ad server on a free loopback port whose answers to an ad request the test sets.
class ScriptedServer {
public:
    ScriptedServer() {
        _server.Post("/v1/init", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"message": "ready"})", "application/json");
        });
        // This runs on a server thread and reads the fields without a lock, so a test changes them
        // between requests and not while one is in flight.
        _server.Post("/v1/ads", [this](const httplib::Request&, httplib::Response& r) {
            r.status = adStatus;
            r.set_content(adBody, "application/json");
        });
        _server.Get("/v1/creatives/x.png", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(picture, "image/png");
        });
        _server.Post("/v1/impressions", [this](const httplib::Request&, httplib::Response& r) {
            r.status = showStatus;
            // The error member is what the client quotes after the status, as in "status 410:
            // used".
            r.set_content(showStatus == 200 ? R"({"shown": true})" : R"({"error": "used"})",
                          "application/json");
        });
        // Binding comes before the thread starts, so the port is known to Url() as soon as the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits up to about two seconds for the listening loop, so that the first request and the
        // destructor's stop() both meet a running server.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    int adStatus = 200;
    std::string adBody;
    std::string picture = Png();
    int showStatus = 200;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Stands in for the screen: it notes the response ID and reports the ad closed before
// PresentFullScreen even returns, so a show needs no user. An empty `shown` means that no
// full-screen ad was presented.
class Presenter : public AdPresenter {
public:
    bool PresentFullScreen(const AdRecord& ad, std::function<void(bool)> closed) override {
        shown = ad.responseID;
        closed(true);
        return true;
    }
    void PresentBanner(const AdRecord&) override {}
    std::string shown;
};

/// A started client over the scripted server; `Until` polls it as frames would.
class HttpAdNetworkClientTest : public ::testing::Test {
protected:
    // The client gets a subfolder that the fixture does not create, so a test can tell from its
    // existence whether a picture was stored.
    HttpAdNetworkClientTest() : client(server.Url(), pictures.Path() / "pictures") {
        client.SetPresenter(&presenter);
        bool started = false;
        // The callbacks hold references to locals, so the constructor waits for the answer before
        // it returns.
        client.Initialize(
            "account", [&](const std::string&) { started = true; },
            [](const AdError& e) { ADD_FAILURE() << e.message; });
        EXPECT_TRUE(Until([&] { return started; }));
    }
    template <typename F>
    bool Until(F done) {
        // Gives up after 5000 polls with a millisecond's sleep between them, about five seconds or
        // more, so a lost answer fails the test and does not hang it.
        for (int i = 0; i < 5000 && !done(); ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the last poll still counts.
        return done();
    }
    /// Requests an interstitial; the ad, or the error.
    std::variant<AdRecord, AdError> Request() {
        std::optional<std::variant<AdRecord, AdError>> answer;
        client.Request(
            AdFormat::Interstitial, "zone", [&](const AdRecord& ad) { answer = ad; },
            [&](const AdError& e) { answer = e; });
        EXPECT_TRUE(Until([&] { return answer.has_value(); }));
        // After a timeout the caller gets a blank error beside the failed expectation, and not an
        // exception from an empty optional.
        return answer.value_or(AdError{});
    }

    // Order matters: the client is built from the server's port and the folder's path, and being
    // declared last it is destroyed first, while the server, folder and presenter still exist.
    ScriptedServer server;
    TempFolder pictures;
    Presenter presenter;
    HttpAdNetworkClient client;
};

TEST_F(HttpAdNetworkClientTest, AnAdIsLoadedWithItsCheckedPictureAndShownOnce) {
    server.adBody =
        R"({"responseID": "r1", "text": "Open the gallery", "picture": "/v1/creatives/x.png"})";
    const auto answer = Request();
    ASSERT_TRUE(std::holds_alternative<AdRecord>(answer)) << std::get<AdError>(answer).message;
    const AdRecord& ad = std::get<AdRecord>(answer);
    EXPECT_EQ(ad.creative.text, "Open the gallery");
    EXPECT_EQ(std::filesystem::path(ad.creative.picturePath).parent_path(),
              pictures.Path() / "pictures");
    EXPECT_TRUE(std::filesystem::exists(ad.creative.picturePath));
    EXPECT_GT(ad.creative.width, 0);

    std::vector<std::string> heard;
    AdShowCallbacks callbacks;
    callbacks.opened = [&](const AdRecord&) { heard.push_back("opened"); };
    callbacks.closed = [&](const AdRecord&) { heard.push_back("closed"); };
    callbacks.failed = [&](const AdError& e) { heard.push_back("failed: " + e.message); };
    client.Show("r1", callbacks);
    // Waits for two events of any kind, so an unexpected failure shows up in the comparison below.
    ASSERT_TRUE(Until([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "closed"}));
    heard.clear();
    client.Show("r1", callbacks);
    // There is no polling between the second Show and this check, so the refusal has to come from
    // within the call itself.
    EXPECT_EQ(heard, std::vector<std::string>{"failed: no loaded ad has this response ID"})
        << "a shown ad is forgotten";
}

TEST_F(HttpAdNetworkClientTest, WhateverTheServerSendsThatFailsACheckIsAFailedRequest) {
    // `message` is a part that the error must contain; an empty one is found in any text, so those
    // rows check the code alone.
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string picture;
        int code;
        std::string message;
    };
    const std::string good = Png();
    // The rows keep a good picture except where the picture is the fault. An oversized answer,
    // 102400 spaces, counts as a Network error although its status is 200, while content that
    // breaks a rule counts as BadAnswer.
    const Case cases[] = {
        {"no fill", 204, "", good, AdError::NoFill, "no fill"},
        {"a server error", 500, R"({"error": "down"})", good, AdError::Network, "status 500: down"},
        {"not JSON", 200, "<html>", good, AdError::BadAnswer, ""},
        {"not an object", 200, "[1, 2]", good, AdError::BadAnswer, ""},
        {"a number for the ID", 200, R"({"responseID": 7, "text": "t"})", good, AdError::BadAnswer,
         ""},
        {"a path in the ID", 200, R"({"responseID": "../r", "text": "t"})", good,
         AdError::BadAnswer, ""},
        {"no text", 200, R"({"responseID": "r"})", good, AdError::BadAnswer, ""},
        {"a control character", 200, R"({"responseID": "r", "text": "a\u0007b"})", good,
         AdError::BadAnswer, ""},
        {"a text too long", 200, R"({"responseID": "r", "text": ")" + std::string(500, 'a') + "\"}",
         good, AdError::BadAnswer, ""},
        {"a picture elsewhere", 200,
         R"({"responseID": "r", "text": "t", "picture": "http://elsewhere/x.png"})", good,
         AdError::BadAnswer, ""},
        {"a picture up the tree", 200,
         R"({"responseID": "r", "text": "t", "picture": "/v1/../../x.png"})", good,
         AdError::BadAnswer, ""},
        {"an answer too large", 200, std::string(100 * 1024, ' '), good, AdError::Network,
         "answer larger than"},
        {"a picture that is no PNG", 200,
         R"({"responseID": "r", "text": "t", "picture": "/v1/creatives/x.png"})", "GIF89a....",
         AdError::BadAnswer, "not a PNG"},
        {"a picture too large", 200,
         R"({"responseID": "r", "text": "t", "picture": "/v1/creatives/x.png"})", Png(9000, 9000),
         AdError::BadAnswer, "not a PNG picture of at most 2048"},
    };
    // One client takes the cases in turn, so a refused answer must also leave it able to make the
    // next request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.adStatus = c.status;
        server.adBody = c.body;
        server.picture = c.picture;
        const auto answer = Request();
        ASSERT_TRUE(std::holds_alternative<AdError>(answer));
        EXPECT_EQ(std::get<AdError>(answer).code, c.code);
        EXPECT_NE(std::get<AdError>(answer).message.find(c.message), std::string::npos)
            << std::get<AdError>(answer).message;
    }
    EXPECT_FALSE(std::filesystem::exists(pictures.Path() / "pictures"))
        << "no refused picture was stored";
}

TEST_F(HttpAdNetworkClientTest, AShowTheServerRefusesFailsWithItsReason) {
    // The ad names no picture and still loads, so a picture is optional.
    server.adBody = R"({"responseID": "r2", "text": "Try a new tile skin"})";
    ASSERT_TRUE(std::holds_alternative<AdRecord>(Request()));
    server.showStatus = 410;
    std::string failed;
    AdShowCallbacks callbacks;
    callbacks.failed = [&](const AdError& e) { failed = e.message; };
    client.Show("r2", callbacks);
    ASSERT_TRUE(Until([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, "status 410: used");
    // The server's refusal has to come before the presenter is called, so nothing was put on
    // screen.
    EXPECT_EQ(presenter.shown, "");
}

// A suite name of its own is needed because GoogleTest does not let TEST and TEST_F share one; the
// check is static and needs no server.
TEST(HttpAdNetworkClientAddressTest, OnlyHttpAddressesWithoutSpacesAreTaken) {
    EXPECT_EQ(HttpAdNetworkClient::CheckServerUrl("http://127.0.0.1:8765"), "");
    EXPECT_EQ(HttpAdNetworkClient::CheckServerUrl("https://ads.example"), "");
    // An accepted address answers an empty string, a refused one the reason. The second entry
    // fails for want of a scheme, the third for its space.
    for (const char* bad : {"file:///etc/passwd", "127.0.0.1:8765", "http://a b", "ftp://x"})
        EXPECT_NE(HttpAdNetworkClient::CheckServerUrl(bad), "") << bad;
}

}  // namespace
}  // namespace tuvelo
