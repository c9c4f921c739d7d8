// The web request against a server on the loopback address: the answers a question list can
// meet, each bounded in time.
#include "engine/io/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using testing_support::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Polls as the frame would, at most `limit` seconds.
bool AwaitDone(const WebRequest& request, double limit = 10) {
    // The steady clock is used because a change of the system time cannot move this deadline.
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    while (!request.IsDone() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more, so a request that finishes during the last sleep still counts as done.
    return request.IsDone();
}

class WebRequestTest : public ::testing::Test {
protected:
    LoopbackHttpServer server{{
        {"/list.xml", {.status = 200, .body = "<Questions><record/></Questions>"}},
        {"/gone.xml", {.status = 404, .body = "<html>gone</html>"}},
        {"/silent", {.silent = true}},
        {"/huge", {.streamBytes = 9u << 20}},
        {"/r1", {.location = "/r2"}},
        {"/r2", {.location = "/r3"}},
        {"/r3", {.location = "/list.xml"}},
        {"/r0", {.location = "/r1"}},
        {"/to-file", {.location = "file:///etc/passwd"}},
    }};
};

TEST_F(WebRequestTest, AGoodAnswerGivesItsBody) {
    auto request = WebRequest::Get(server.Url("/list.xml"));
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "<Questions><record/></Questions>");
    EXPECT_EQ(request->ResponseCode(), 200);
}

TEST_F(WebRequestTest, AnHttpErrorCarriesItsStatusCodeAndNoBody) {
    auto request = WebRequest::Get(server.Url("/gone.xml"));
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Error(), "HTTP error 404");
    // The server does send a body with the 404, but the request must not pass an error page off as
    // the answer.
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, AServerThatNeverAnswersIsTooSlowAndTheTextNamesTheLimit) {
    const auto start = Clock::now();
    auto request = WebRequest::Get(server.Url("/silent"), {.timeoutSeconds = 0.5f});
    ASSERT_TRUE(AwaitDone(*request));
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(request->Error().rfind("Too slow: no answer within 0.5 seconds", 0), 0u) << request->Error();
    EXPECT_GE(took, 0.4);
    EXPECT_LT(took, 5);
}

TEST_F(WebRequestTest, TooMuchStopsAtTheCapAndSaysSo) {
    auto request = WebRequest::Get(server.Url("/huge"));
    ASSERT_TRUE(AwaitDone(*request));
    EXPECT_EQ(request->Error(), "Too large: the answer is larger than 8 MiB");
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(WebRequest::DEFAULT_MAX_BYTES, MAX_CONTENT_BYTES);
    EXPECT_EQ(WebRequest::DEFAULT_TIMEOUT_SECONDS, CONTENT_TIMEOUT_SECONDS);
}

TEST_F(WebRequestTest, ThreeRedirectsAreFollowedAndAFourthIsNot) {
    auto three = WebRequest::Get(server.Url("/r1"));
    ASSERT_TRUE(AwaitDone(*three));
    EXPECT_EQ(three->Error(), "");
    EXPECT_EQ(three->Text(), "<Questions><record/></Questions>");
    // /r0 puts one more step before /r1, which makes four redirects to the same document.
    auto four = WebRequest::Get(server.Url("/r0"));
    ASSERT_TRUE(AwaitDone(*four));
    // rfind with position 0 tests whether the text starts with "Failed".
    EXPECT_EQ(four->Error().rfind("Failed", 0), 0u) << four->Error();
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAreRequestedAlsoThroughRedirects) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "/etc/passwd"}) {
        auto request = WebRequest::Get(url);
        // No waiting here: an address with a wrong scheme, or with none, is finished as soon as
        // Get returns.
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Error(), "Failed: only http and https addresses can be requested");
    }
    // The first address is plain http and passes that check, so the scheme has to be tested again
    // on the redirect's target.
    auto redirected = WebRequest::Get(server.Url("/to-file"));
    ASSERT_TRUE(AwaitDone(*redirected));
    EXPECT_EQ(redirected->Error().rfind("Failed", 0), 0u) << redirected->Error();
    EXPECT_EQ(redirected->Text(), "");
}

TEST_F(WebRequestTest, RefusedConnectionsAndUnknownNamesAreHostNotFound) {
    // A port nobody listens on: bind one and close it again.
    int port = 0;
    {
        LoopbackHttpServer closed({});
        // The number is kept after the server is destroyed at the end of this block, which frees
        // the port.
        port = closed.Port();
    }
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(AwaitDone(*refused));
    EXPECT_NE(refused->Error().find("Host Not Found"), std::string::npos) << refused->Error();
    // The top-level name .invalid is reserved and never resolves.
    auto unknown = WebRequest::Get("http://no-such-host.invalid/list.xml", {.timeoutSeconds = 2});
    ASSERT_TRUE(AwaitDone(*unknown));
    EXPECT_NE(unknown->Error().find("Host Not Found"), std::string::npos) << unknown->Error();
}

TEST_F(WebRequestTest, DroppingARunningRequestEndsItPromptly) {
    const auto start = Clock::now();
    {
        auto request = WebRequest::Get(server.Url("/silent"), {.timeoutSeconds = 30});
        // A short pause lets the request get under way, so that a running one is dropped.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Far less than the request's own 30 s timeout: destroying it must cancel the transfer, not
    // wait for it.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5);
}

}  // namespace
}  // namespace engine
