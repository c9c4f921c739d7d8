#include "engine/io/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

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
    if (!error.empty()) _body.clear();
    _error = std::move(error);
    _done.store(true, std::memory_order_release);
}

}  // namespace engine
