#include "engine/io/TextCodecs.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool NameIs(const xmlNode* node, std::string_view name) {
    return node->name && std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// Elements after which a reader's eye goes to a new line.
bool BreaksLine(const xmlNode* node) {
    for (std::string_view name : {"p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                                  "ul", "ol", "table", "blockquote", "pre", "hr"})
        if (NameIs(node, name)) return true;
    return false;
}

bool Hidden(const xmlNode* node) {
    return NameIs(node, "script") || NameIs(node, "style") || NameIs(node, "head") || NameIs(node, "title");
}

// Collects text with white space collapsed: a pending space or line break is written only
// before the next visible character, so none leads or trails.
class TextBuilder {
public:
    void Text(std::string_view text) {
        for (char c : text) {
            if (IsSpace(c)) {
                _space = true;
                continue;
            }
            if (!_out.empty()) {
                if (_lineBreak) _out += '\n';
                else if (_space) _out += ' ';
            }
            _space = _lineBreak = false;
            _out += c;
        }
    }
    void LineBreak() { _lineBreak = true; }
    std::string Take() { return std::move(_out); }

private:
    std::string _out;
    bool _space = false;
    bool _lineBreak = false;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

std::string HtmlToText(std::string_view html) {
    if (html.empty() || !IsValidUtf8(html) || html.size() > static_cast<size_t>(INT_MAX)) return {};
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOIMPLIED;
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options));
    if (!doc) return {};
    TextBuilder text;
    // Walks the tree in document order without recursion, so deep nesting costs no stack; a
    // block element breaks the line before and after itself.
    const xmlNode* top = reinterpret_cast<const xmlNode*>(doc.get());
    const xmlNode* node = doc->children;
    while (node) {
        const bool element = node->type == XML_ELEMENT_NODE;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            // A script's or style's own text is not for reading (what the parser hangs below
            // such an element otherwise still is).
            const bool hidden = node->parent && node->parent->type == XML_ELEMENT_NODE && Hidden(node->parent);
            if (node->content && !hidden) text.Text(reinterpret_cast<const char*>(node->content));
        } else if (element && BreaksLine(node)) {
            text.LineBreak();
        }
        if (element && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != top && !node->next) {
            node = node->parent;
            if (node && node != top && node->type == XML_ELEMENT_NODE && BreaksLine(node)) text.LineBreak();
        }
        node = node && node != top ? node->next : nullptr;
    }
    return text.Take();
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX / 2)) return std::nullopt;
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                            &EVP_ENCODE_CTX_free);
    if (!context) return std::nullopt;
    EVP_DecodeInit(context.get());
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    int written = 0, last = 0;
    if (EVP_DecodeUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0)
        return std::nullopt;
    if (EVP_DecodeFinal(context.get(), out + written, &last) < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(written + last));
    return bytes;
}

}  // namespace engine
