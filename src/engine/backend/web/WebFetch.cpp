// The web request in a browser: the page's fetch() in place of libcurl on a worker thread. The
// request runs on the browser's own event loop and completes into the request object, which
// the frame polls (IsDone) as on a desktop. The time limit is an abort after the limit, the size
// cap is checked on the announced length and again while the body streams in. The browser
// follows redirects itself and does not let a page count them, so the three-redirect limit of
// the desktop build cannot be kept here (an info line says so once); a fetch cannot leave http
// and https anyway. A list on another site is readable only when that site allows it (CORS), and
// the error says so, since the browser gives a page no other reason for the refusal.
#include <emscripten.h>

#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"

namespace engine {

namespace {

// The running requests by the number the page knows them by; a request dropped before it
// completes leaves the table, so a late answer finds nobody.
std::map<int, WebRequest*>& Running() {
    static std::map<int, WebRequest*> running;
    return running;
}
int nextId = 1;

// Outcome kinds passed back from the page.
enum FetchKind { FETCH_OK = 0, FETCH_TOO_LARGE = 1, FETCH_TIMEOUT = 2, FETCH_OFFLINE = 3, FETCH_REFUSED = 4 };

EM_JS(void, ceria_fetch_start, (int id, const char* urlText, int timeoutMs, double maxBytes), {
    const url = UTF8ToString(urlText);
    const requests = Module.ceriaFetches || (Module.ceriaFetches = new Map());
    const controller = new AbortController();
    let why = 0;
    const timer = setTimeout(() => { why = 2; controller.abort(); }, timeoutMs);
    requests.set(id, controller);
    const finish = (status, kind, bytes, message) => {
        clearTimeout(timer);
        if (!requests.has(id)) return;
        requests.delete(id);
        const data = bytes || new Uint8Array(0);
        const body = _malloc(data.length + 1);
        HEAPU8.set(data, body);
        const text = stringToNewUTF8(message || "");
        _ceria_fetch_done(id, status, kind, body, data.length, text);
        _free(body);
        _free(text);
    };
    (async () => {
        let status = 0;
        try {
            const response = await fetch(url, {signal: controller.signal, redirect: "follow", cache: "no-cache"});
            status = response.status;
            const announced = Number(response.headers.get("Content-Length") || 0);
            if (announced > maxBytes) { why = 1; controller.abort(); finish(status, 1); return; }
            const reader = response.body.getReader();
            const parts = [];
            let total = 0;
            for (;;) {
                const {done, value} = await reader.read();
                if (done) break;
                total += value.length;
                if (total > maxBytes) { why = 1; controller.abort(); finish(status, 1); return; }
                parts.push(value);
            }
            const all = new Uint8Array(total);
            let at = 0;
            for (const part of parts) { all.set(part, at); at += part.length; }
            finish(status, 0, all);
        } catch (error) {
            if (why) { finish(status, why); return; }
            finish(status, navigator.onLine ? 4 : 3, null, String(error && error.message || error));
        }
    })();
});

EM_JS(void, ceria_fetch_abort, (int id), {
    const requests = Module.ceriaFetches;
    if (!requests || !requests.has(id)) return;
    const controller = requests.get(id);
    requests.delete(id);
    controller.abort();
});

}  // namespace

struct WebRequestTransfer {
    static void Done(WebRequest& request, int status, int kind, std::string body, const std::string& message) {
        request._status = status;
        request._body = std::move(body);
        switch (kind) {
            case FETCH_OK:
                request.Finish(status >= 400 ? Format("HTTP error {0}", status) : std::string());
                return;
            case FETCH_TOO_LARGE:
                request.Finish(request.TooLarge());
                return;
            case FETCH_TIMEOUT:
                request.Finish(request.TooSlow("the browser stopped waiting"));
                return;
            case FETCH_OFFLINE:
                request.Finish("Host Not Found (the browser is offline)");
                return;
            default:
                request.Finish("Failed: the browser refused the request (" + message +
                               "); a list on another site can be read only when that site allows "
                               "this page (CORS: Access-Control-Allow-Origin)");
                return;
        }
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), options));
    if (!IsWebAddress(request->_url)) {
        request->Finish("Failed: only http and https addresses can be requested");
        return request;
    }
    static bool told = false;
    if (!told) {
        told = true;
        Log::Info("In the browser the redirects of a web request are the browser's to follow: the "
                  "limit of three cannot be kept");
    }
    const int id = nextId++;
    Running()[id] = request.get();
    request->_id = id;
    const int timeoutMs = std::max(1, static_cast<int>(options.timeoutSeconds * 1000.0f));
    ceria_fetch_start(id, request->_url.c_str(), timeoutMs, static_cast<double>(options.maxBytes));
    return request;
}

WebRequest::~WebRequest() {
    if (_id == 0) return;
    if (Running().erase(_id) > 0) ceria_fetch_abort(_id);
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void ceria_fetch_done(int id, int status, int kind, const char* body,
                                                      int length, const char* message) {
    auto& running = engine::Running();
    const auto found = running.find(id);
    if (found == running.end()) return;
    engine::WebRequest* request = found->second;
    running.erase(found);
    engine::WebRequestTransfer::Done(*request, status, kind, std::string(body, static_cast<size_t>(length)),
                                     message);
}
