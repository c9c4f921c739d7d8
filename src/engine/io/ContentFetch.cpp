#include "engine/io/ContentFetch.h"

#include "engine/core/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/io/WebRequest.h"

namespace engine {

std::string SizeText(size_t bytes) {
    constexpr size_t MiB = 1u << 20;
    return bytes % MiB == 0 ? Format("{0} MiB", bytes / MiB) : Format("{0} bytes", bytes);
}

std::string TooLargeError(std::string_view what, size_t limit) {
    return Format("{0}: {1} is larger than {2}", TOO_LARGE, what, SizeText(limit));
}

std::unique_ptr<ContentFetch> ContentFetch::Start(const std::string& address) {
    std::unique_ptr<ContentFetch> fetch(new ContentFetch());
    if (WebRequest::IsWebAddress(address)) {
        fetch->_request = WebRequest::Get(address);
        return fetch;
    }
    FileRead read = FileSystem::Current().Read(address, MAX_CONTENT_BYTES);
    switch (read.status) {
        case ReadStatus::Ok: fetch->_text = std::move(read.bytes); break;
        case ReadStatus::TooLarge: fetch->_error = TooLargeError("the file " + address); break;
        default: fetch->_error = Format("Failed: {0} cannot be read: {1}", address, read.reason); break;
    }
    return fetch;
}

ContentFetch::~ContentFetch() = default;

bool ContentFetch::IsDone() const { return !_request || _request->IsDone(); }
const std::string& ContentFetch::Error() const { return _request ? _request->Error() : _error; }
const std::string& ContentFetch::Text() const { return _request ? _request->Text() : _text; }

}  // namespace engine
