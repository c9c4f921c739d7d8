// A web request for text: a GET on a worker thread with libcurl (WebRequestCurl.cpp), or the
// browser's fetch in the web build (backend/web/WebFetch.cpp), polled by the frame (IsDone), so
// the frame loop never blocks. The request gives up after its time limit, accepts only http
// and https addresses (redirects included), follows at most three redirects, verifies TLS
// certificates and host names, and stops reading past its size cap.
//
// Error texts, empty on success:
//   an HTTP status of 400 or more      "HTTP error 404" (the status code in decimal)
//   a name that does not resolve, a refused connection
//                                      "Host Not Found (" + what happened + ")"
//   no complete answer within the time limit
//                                      "Too slow: no answer within <n> seconds (" + what + ")"
//   an answer larger than the size cap "Too large: the answer is larger than <n> MiB"
//   everything else                    "Failed: " + what happened
// The time limit and the size cap default to the ones for all outside content (ContentFetch.h).
// On an error the body is empty. Dropping the last reference to a running request stops its
// transfer at the next progress check and waits for the worker to end.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/io/ContentFetch.h"

namespace engine {

class WebRequest {
public:
    static constexpr float DEFAULT_TIMEOUT_SECONDS = CONTENT_TIMEOUT_SECONDS;
    static constexpr size_t DEFAULT_MAX_BYTES = MAX_CONTENT_BYTES;
    static constexpr long MAX_REDIRECTS = 3;

    struct Options {
        float timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
        size_t maxBytes = DEFAULT_MAX_BYTES;
    };

    // Starts a GET of `url`; an address that is not http or https is done at once with an error.
    static std::unique_ptr<WebRequest> Get(std::string url, Options options);
    static std::unique_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), Options{}); }
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Valid once IsDone().
    const std::string& Error() const { return _error; }
    const std::string& Text() const { return _body; }
    long ResponseCode() const { return _status; }

    // Whether `url` starts with http:// or https:// (in any letter case).
    static bool IsWebAddress(std::string_view url);

private:
    WebRequest(std::string url, Options options) : _url(std::move(url)), _options(options) {}
    void Run();
    void Finish(std::string error);
    std::string TooLarge() const;
    std::string TooSlow(std::string_view what) const;

    friend struct WebRequestTransfer;
    std::string _url;
    Options _options;
    std::string _body;
    std::string _error;
    long _status = 0;
    bool _tooLarge = false;
    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    std::thread _worker;
    int _id = 0;  // the browser's number for its running fetch; 0 on a desktop
};

}  // namespace engine
