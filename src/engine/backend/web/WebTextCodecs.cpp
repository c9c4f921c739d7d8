// The text decodings of outside content in a browser, in place of engine/io/TextCodecs.cpp
// (libxml2 and OpenSSL, which the page does not carry): the browser's own HTML parser and base64
// decoder do the work. DOMParser builds a document that has no window, so nothing in it runs or
// loads; the walk over it follows the desktop's rules (text of script, style, head and title
// left out, block elements and <br> as line breaks, runs of white space as one space). The
// base64 text must be whole groups of four once line breaks and spaces are taken out, as on the
// desktop, since atob on its own also takes a text without its padding.
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Utf8.h"
#include "engine/io/TextCodecs.h"

namespace engine {

namespace {

// The text, as a new UTF-8 string the caller frees.
EM_JS(char*, ceria_html_to_text, (const char* htmlText), {
    const blocks = new Set(["P", "DIV", "BR", "LI", "TR", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL",
                            "TABLE", "BLOCKQUOTE", "PRE", "HR"]);
    const hidden = new Set(["SCRIPT", "STYLE", "HEAD", "TITLE"]);
    // By character code: a backslash would not survive the way Emscripten stores this script.
    const spaces = new Set([32, 9, 10, 13, 12, 11]);
    const isSpace = (c) => spaces.has(c.charCodeAt(0));
    const breaks = (node) => node.nodeType === 1 && blocks.has(node.nodeName);
    // A pending space or line break is written only before the next visible character, so none
    // leads or trails.
    let out = "";
    let space = false;
    let lineBreak = false;
    const add = (text) => {
        for (const c of text) {
            if (isSpace(c)) { space = true; continue; }
            if (out.length) out += lineBreak ? String.fromCharCode(10) : space ? " " : "";
            space = lineBreak = false;
            out += c;
        }
    };
    const root = new DOMParser().parseFromString(UTF8ToString(htmlText), "text/html");
    // Document order without recursion, so deep nesting costs no stack.
    let node = root.firstChild;
    while (node) {
        const element = node.nodeType === 1;
        if (node.nodeType === 3 || node.nodeType === 4) {
            const parent = node.parentNode;
            if (!(parent && parent.nodeType === 1 && hidden.has(parent.nodeName))) add(node.data);
        } else if (breaks(node)) {
            lineBreak = true;
        }
        if (element && node.firstChild) { node = node.firstChild; continue; }
        while (node && node !== root && !node.nextSibling) {
            node = node.parentNode;
            if (node && node !== root && breaks(node)) lineBreak = true;
        }
        node = node && node !== root ? node.nextSibling : null;
    }
    return stringToNewUTF8(out);
});

// The decoded length, the bytes in a new buffer at *bytes that the caller frees; -1 when the
// text is not base64.
EM_JS(int, ceria_decode_base64, (const char* base64Text, char** bytes), {
    // Spaces, tabs and line breaks, by character code as above.
    const skipped = new Set([32, 9, 10, 13]);
    const text = Array.from(UTF8ToString(base64Text)).filter((c) => !skipped.has(c.charCodeAt(0))).join("");
    let decoded;
    try {
        if (text.length % 4 !== 0) return -1;
        decoded = atob(text);
    } catch (error) {
        return -1;
    }
    const buffer = _malloc(decoded.length + 1);
    for (let i = 0; i < decoded.length; ++i) HEAPU8[buffer + i] = decoded.charCodeAt(i);
    HEAP32[bytes >> 2] = buffer;
    return decoded.length;
});

}  // namespace

std::string HtmlToText(std::string_view html) {
    // The page's strings end at a zero byte, which no HTML text holds.
    if (html.empty() || !IsValidUtf8(html) || html.find('\0') != std::string_view::npos) return {};
    char* text = ceria_html_to_text(std::string(html).c_str());
    std::string result(text);
    std::free(text);
    return result;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Only ASCII can be base64; the check also keeps a zero byte from cutting the text short.
    for (char c : text)
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    char* bytes = nullptr;
    const int length = ceria_decode_base64(std::string(text).c_str(), &bytes);
    if (length < 0) return std::nullopt;
    std::string result(bytes, static_cast<size_t>(length));
    std::free(bytes);
    return result;
}

}  // namespace engine
