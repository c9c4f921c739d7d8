// Content that reaches the app from outside (a teacher's question list): read from a file path
// or fetched from an http or https address, with one size cap and one time limit for every
// program that reads such content (the game and the list checker), so both refuse the same
// lists for the same reasons.
//
// A fetch is polled (IsDone), so a frame loop never blocks; a file is read at once. The error
// texts are the web request's (see WebRequest.h) plus, for files, "Too large: ..." and "Failed:
// ... cannot be read: <reason>". Texts that start with TOO_LARGE or TOO_SLOW name the limit that
// was met, so a caller can tell the person what happened rather than "not found".
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebRequest;

// The largest list the app takes in (8 MiB), and how long a server may take to hand one over.
inline constexpr size_t MAX_CONTENT_BYTES = 8u << 20;
inline constexpr float CONTENT_TIMEOUT_SECONDS = 10;
// Error texts that start with these name a limit above.
inline constexpr std::string_view TOO_LARGE = "Too large";
inline constexpr std::string_view TOO_SLOW = "Too slow";

// "8 MiB": a size in the unit people read (whole MiB), or in bytes when it is not whole MiB.
std::string SizeText(size_t bytes = MAX_CONTENT_BYTES);
// "Too large: <what> is larger than 8 MiB".
std::string TooLargeError(std::string_view what, size_t limit = MAX_CONTENT_BYTES);

class ContentFetch {
public:
    // Starts reading `address`: an http or https URL is fetched on a worker thread, anything else
    // is a file path, read at once.
    static std::unique_ptr<ContentFetch> Start(const std::string& address);
    ~ContentFetch();
    ContentFetch(const ContentFetch&) = delete;
    ContentFetch& operator=(const ContentFetch&) = delete;

    bool IsDone() const;
    // Valid once IsDone(): the error text (empty on success) and the content (empty on error).
    const std::string& Error() const;
    const std::string& Text() const;

private:
    ContentFetch() = default;
    std::unique_ptr<WebRequest> _request;
    std::string _error;
    std::string _text;
};

}  // namespace engine
