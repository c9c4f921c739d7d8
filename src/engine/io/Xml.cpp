#include "engine/io/Xml.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "engine/core/Utf8.h"

namespace engine::xml {

namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The next node after `node` in document order, staying inside `root`'s subtree.
pugi::xml_node NextInside(const pugi::xml_node& node, const pugi::xml_node& root) {
    // Goes down first, then to the next sibling, then up until an ancestor has one. Stopping at
    // root keeps the walk from leaking into root's own siblings. For `<r><a><b/></a><c/></r>` the
    // order is a, b, c, then a null node.
    if (pugi::xml_node child = node.first_child()) return child;
    for (pugi::xml_node at = node; at && at != root; at = at.parent())
        if (pugi::xml_node sibling = at.next_sibling()) return sibling;
    return {};
}

}  // namespace

int LineAtOffset(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    size_t end = std::min(text.size(), static_cast<size_t>(offset));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

int LineOf(std::string_view text, const pugi::xml_node& node) {
    return LineAtOffset(text, node.offset_debug());
}

Document Parse(std::string_view text, size_t maxBytes) {
    Document result;
    if (text.size() > maxBytes) {
        result.error = TooLargeError(Format("the XML text ({0} bytes)", text.size()), maxBytes);
        return result;
    }
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (!IsValidUtf8(body)) {
        size_t at = 0;
        while (at < body.size()) {
            size_t length = Utf8SequenceLength(body.substr(at));
            if (length == 0) break;
            at += length;
        }
        result.error = "The XML text is not UTF-8";
        result.errorLine = LineAtOffset(body, static_cast<ptrdiff_t>(at));
        return result;
    }
    auto dom = std::make_unique<pugi::xml_document>();
    // Comments and processing instructions are nodes; white-space-only text is not. Entities are
    // the predefined escapes only; a DOCTYPE (where entity tricks live) is refused.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    pugi::xml_parse_result parsed =
        dom->load_buffer(body.data(), body.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        result.error = Format("The XML text is not well formed: {0}", parsed.description());
        result.errorLine = LineAtOffset(body, parsed.offset);
        return result;
    }
    for (pugi::xml_node node = dom->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            result.error = "The XML text has a DOCTYPE; question lists are plain XML without one";
            result.errorLine = LineAtOffset(body, node.offset_debug());
            return result;
        }
    }
    if (!dom->document_element()) {
        result.error = "The XML text has no root element";
        result.errorLine = 1;
        return result;
    }
    result.dom = std::move(dom);
    return result;
}

std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name) {
    std::vector<pugi::xml_node> found;
    // The walk starts at the first child, so root itself is never in the result, even when its
    // name matches.
    for (pugi::xml_node at = root.first_child(); at; at = NextInside(at, root))
        if (at.type() == pugi::node_element && name == at.name()) found.push_back(at);
    return found;
}

std::string InnerText(const pugi::xml_node& node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    std::string text;
    for (pugi::xml_node at = node.first_child(); at; at = NextInside(at, node))
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) text += at.value();
    return text;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    const ParsedNumber<int32_t> value = ParseNumber<int32_t>(text);
    if (!value) return std::nullopt;
    return value.value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsIgnoringCase = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // Only the text's side is lowered, so `word` must be lower case. The cast
                   // matters because tolower is undefined for negative char values.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

}  // namespace engine::xml
