// The web request's transfer on a desktop: libcurl on a worker thread (the browser build has
// backend/web's fetch in place of this file).
#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Format.h"

namespace engine {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The callbacks libcurl calls on the worker thread.
struct WebRequestTransfer {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        if (request->_body.size() + bytes > request->_options.maxBytes) {
            request->_tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        request->_body.append(data, bytes);
        return bytes;
    }
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<WebRequest*>(user)->_abort.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), options));
    if (!IsWebAddress(request->_url)) {
        request->Finish("Failed: only http and https addresses can be requested");
        return request;
    }
    InitCurlOnce();
    request->_worker = std::thread([raw = request.get()] { raw->Run(); });
    return request;
}

WebRequest::~WebRequest() {
    _abort.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

void WebRequest::Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        Finish("Failed: the web request could not be prepared");
        return;
    }
    char message[CURL_ERROR_SIZE] = {};
    const long timeoutMs = std::max(1L, static_cast<long>(_options.timeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestTransfer::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestTransfer::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &_status);
    curl_easy_cleanup(curl);

    const std::string what = message[0] ? message : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OK:
            Finish(_status >= 400 ? Format("HTTP error {0}", _status) : std::string());
            return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            Finish("Host Not Found (" + what + ")");
            return;
        case CURLE_OPERATION_TIMEDOUT:
            Finish(TooSlow(what));
            return;
        case CURLE_FILESIZE_EXCEEDED:
            Finish(TooLarge());
            return;
        case CURLE_WRITE_ERROR:
            if (_tooLarge) {
                Finish(TooLarge());
                return;
            }
            break;
        default:
            break;
    }
    Finish("Failed: " + what);
}

}  // namespace engine
