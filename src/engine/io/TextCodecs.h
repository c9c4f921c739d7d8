// Two decodings that outside content needs, each done by a library that does it well: the plain
// text of an HTML fragment (libxml2's HTML parser: entities decoded, markup and scripts dropped,
// block elements and <br> as line breaks, runs of white space as one space), and base64 (OpenSSL:
// line breaks and spaces inside the text are allowed, anything else outside the alphabet is a
// fault). Neither fetches anything: an HTML fragment never loads what it links to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text a reader sees in `html`, without leading or trailing white space; "" when there is
// none. Text that is not valid UTF-8 gives "".
std::string HtmlToText(std::string_view html);

// The bytes that `text` encodes; none when it is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine
