// Comma-separated tables as spreadsheets read them: RFC 4180 (fields split by ",", records ended
// by CR LF, a field holding a comma, a quote, CR or LF put in quotes with its quotes doubled),
// UTF-8 behind a byte-order mark, so a spreadsheet takes the text as UTF-8 without asking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CsvWriter {
public:
    void Row(const std::vector<std::string>& fields);
    // The whole table, byte-order mark first.
    const std::string& Text() const { return _text; }

    // A field as RFC 4180 writes it.
    static std::string Field(std::string_view text);
    // A text from outside (a pupil's name) that a spreadsheet would run as a formula, because it
    // starts with "=", "+", "-" or "@" (or a tab or CR before one), gets a leading "'", so it
    // shows as the text it is.
    static std::string NotAFormula(std::string_view text);

private:
    std::string _text = "\xEF\xBB\xBF";
};

}  // namespace engine
