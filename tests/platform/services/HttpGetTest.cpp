/*
 * Checks the web client through real loopback sockets: which statuses give an answer, how the body
 * is cut or padded to 80 characters, and what failures return. LoopbackServer maps a request path
 * to a complete raw response and serves it from its own thread. A build either has a web client or
 * lacks one, so the tests ask HttpGetAvailable first and skip themselves where they do not apply.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "platform/Log.h"
#include "platform/services/DesktopOsServices.h"
#include "platform/services/HttpGet.h"

namespace tuvelo {
namespace {

/// A one-thread HTTP server on the loopback interface that answers each path with a fixed
/// response, so the client is tested against real sockets without leaving the machine.
class LoopbackServer {
public:
    // The address leaves the port at zero, so the system picks a free one and getsockname reads it
    // back. Listening starts before the thread does, so a client that connects early waits in the
    // queue and is not refused.
    explicit LoopbackServer(std::map<std::string, std::string> responses)
        : _responses(std::move(responses)) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(_listener, generic, size), 0);
        EXPECT_EQ(listen(_listener, 8), 0);
        EXPECT_EQ(getsockname(_listener, generic, &size), 0);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        shutdown(_listener, SHUT_RDWR);  // wakes the accept below
        _thread.join();
        // Closed after the join, so the descriptor number cannot be reused while the thread may
        // still be in accept.
        close(_listener);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    // Takes one connection at a time and ends when accept fails, which the destructor brings
    // about.
    void Serve() {
        for (;;) {
            int client = accept(_listener, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::string request;
            char buffer[1024];
            // TCP may deliver the request in pieces, so reading goes on to the blank line that
            // ends the headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // For "GET /long HTTP/1.1" start is 4 and the next space is at 9, which leaves
            // "/long". If nothing arrived, npos + 1 wraps to 0, the path is empty and a map
            // without an empty key gives 404.
            std::size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = _responses.find(path);
            std::string response = it != _responses.end() ? it->second : Response(404, "none");
            // MSG_NOSIGNAL turns a client that has already hung up into an error result, where a
            // SIGPIPE would end the test program.
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

public:
    // Extra headers must bring their own line ends, because the blank line before the body is
    // added straight after them.
    static std::string Response(int status, const std::string& body,
                                const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) +
               " Status\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    // Filled before the thread starts and not changed afterwards, so it needs no lock.
    std::map<std::string, std::string> _responses;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};

// A short body is filled with zero characters up to 80: "<html>ok</html>" has 15, so it gets 65
// more.
std::string Padded(std::string text, std::size_t zeros) {
    return text + std::string(zeros, '\0');
}

TEST(HttpGetTest, AnswersTheFirstEightyCharactersOfAGoodStatus) {
    if (!HttpGetAvailable()) {
        GTEST_SKIP() << "this build has no web client";
    }
    const std::string longBody(200, 'x');
    // Each accented letter takes two bytes. A cut at 80 bytes would split the first one, so the
    // expected answer holds 80 characters in 81 bytes.
    const std::string accents = std::string(79, 'a') + "\xC3\xA9\xC3\xA9";  // 81 characters
    LoopbackServer server({
        {"/long", LoopbackServer::Response(200, longBody)},
        {"/short", LoopbackServer::Response(200, "<html>ok</html>")},
        {"/accents", LoopbackServer::Response(200, accents)},
        {"/298", LoopbackServer::Response(298, "edge")},
        {"/299", LoopbackServer::Response(299, "past the edge")},
        {"/500", LoopbackServer::Response(500, "error page")},
        {"/moved", LoopbackServer::Response(302, "", "Location: /short\r\n")},
    });
    // The good range ends between 298 and 299, an error page's body is dropped, and a redirect is
    // followed to the short page. "/missing" is not in the server's table and gets its 404.
    struct Case {
        const char* path;
        std::string answer;
    } cases[] = {
        {"/long", std::string(80, 'x')},
        {"/short", Padded("<html>ok</html>", 65)},
        {"/accents", std::string(79, 'a') + "\xC3\xA9"},
        {"/298", Padded("edge", 76)},
        {"/299", ""},
        {"/500", ""},
        {"/missing", ""},
        {"/moved", Padded("<html>ok</html>", 65)},
    };
    DesktopOsServices os;
    for (const Case& c : cases) {
        EXPECT_EQ(os.GetHtmlFromUri(server.Url(c.path)), c.answer) << c.path;
    }
}

TEST(HttpGetTest, FailuresAnswerNothing) {
    if (!HttpGetAvailable()) {
        GTEST_SKIP() << "this build has no web client";
    }
    // The server is destroyed at the end of the block, which leaves an address where nothing
    // listens any more.
    std::string closedPort;
    {
        LoopbackServer server({});
        closedPort = server.Url("/");
    }
    for (const std::string& address : {closedPort, std::string("file:///etc/hostname"),
                                       std::string("not an address"), std::string("")}) {
        EXPECT_EQ(HttpGetStart(address, 80), "") << address;
    }
}

TEST(HttpGetTest, WithoutAWebClientEveryRequestAnswersNothing) {
    if (HttpGetAvailable()) {
        GTEST_SKIP() << "this build has a web client";
    }
    // The empty answer looks like any other failure, so the log line is what tells the reason.
    LogCapture log;
    EXPECT_EQ(HttpGetStart("http://127.0.0.1:9/", 80), "");
    EXPECT_TRUE(log.Contains("This build has no web client"));
}

}  // namespace
}  // namespace tuvelo
