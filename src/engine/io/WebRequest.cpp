#include "engine/io/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool WebRequest::IsWebAddress(std::string_view url) {
    return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

void WebRequest::Finish(std::string error) {
    // A failed request keeps no partial body, nor the page sent with an HTTP error.
    if (!error.empty()) _body.clear();
    _error = std::move(error);
    // The release store must come last: a reader that sees the flag with an acquire load also sees
    // the body, status and error.
    _done.store(true, std::memory_order_release);
}

// The limit texts are shared by both transports, so the browser's fetch says "too large" and
// "too slow" as the desktop's libcurl does.
std::string WebRequest::TooLarge() const { return TooLargeError("the answer", _options.maxBytes); }

std::string WebRequest::TooSlow(std::string_view what) const {
    return Format("{0}: no answer within {1} seconds ({2})", TOO_SLOW, _options.timeoutSeconds, what);
}

}  // namespace engine
