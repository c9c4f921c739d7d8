// XML documents as a DOM, read with pugixml, for content that reaches the app from outside
// (question lists written by teachers, downloaded from the web). Reading is safe on hostile
// input: a text larger than the cap, a text that is not well-formed UTF-8 or not well-formed XML
// gives one error with its line number and no document; no entity beyond the five predefined
// ones and character references is ever expanded (a text with a DOCTYPE is refused), and
// nothing here recurses over the tree, so deep nesting costs memory in proportion to the text
// and no stack.
//
// Text values follow the usual DOM reader: an element's inner text is all character data of it
// and its descendants (text and CDATA), markup removed, entities decoded; text made only of white
// space between elements is not a node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/io/ContentFetch.h"

namespace engine::xml {

// Larger texts are refused before parsing: the cap on all outside content.
inline constexpr size_t MAX_DOCUMENT_BYTES = MAX_CONTENT_BYTES;

struct Document {
    std::unique_ptr<pugi::xml_document> dom;  // null when the text was refused
    std::string error;                        // empty on success
    int errorLine = 0;                        // 1-based; 0 when the error has no place
    explicit operator bool() const { return dom != nullptr; }
};

Document Parse(std::string_view text, size_t maxBytes = MAX_DOCUMENT_BYTES);

// Every element named `name` at any depth below `root`, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name);
// The inner text of a node, as described above.
std::string InnerText(const pugi::xml_node& node);
// The 1-based line of a node in the text it was parsed from.
int LineOf(std::string_view text, const pugi::xml_node& node);
int LineAtOffset(std::string_view text, ptrdiff_t offset);

// A decimal 32-bit signed integer with an optional sign and white space around it.
std::optional<int32_t> ParseInt32(std::string_view text);
// "true" or "false" in any letter case, with white space around it.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace engine::xml
