#include "engine/io/Csv.h"

namespace engine {

std::string CsvWriter::Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvWriter::NotAFormula(std::string_view text) {
    if (text.empty()) return {};
    const char first = text.front();
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
    return formula ? "'" + std::string(text) : std::string(text);
}

void CsvWriter::Row(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) _text += ',';
        _text += Field(fields[i]);
    }
    _text += "\r\n";
}

}  // namespace engine
