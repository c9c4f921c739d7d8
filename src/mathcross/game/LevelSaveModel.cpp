#include "mathcross/game/LevelSaveModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Utf8.h"
#include "mathcross/generator/LevelsGenerator.h"
#include "mathcross/model/Board.h"

namespace morvik::mathcross {

namespace {

using engine::Format;
using engine::Int2;

// --- Writing: the text the engine's serialiser gives for the record, built directly. ---

void AppendInt(std::string& out, int32_t value) { out += engine::NumberText(value); }

void AppendSquare(std::string& out, Int2 square) {
    out += R"({"x":)";
    AppendInt(out, square.x);
    out += R"(,"y":)";
    AppendInt(out, square.y);
    out += '}';
}

void AppendSquares(std::string& out, const std::vector<Int2>& squares) {
    out += '[';
    for (size_t i = 0; i < squares.size(); ++i) {
        if (i > 0) out += ',';
        AppendSquare(out, squares[i]);
    }
    out += ']';
}

void AppendCells(std::string& out, const std::vector<CellPtr>& cells) {
    out += '[';
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = *cells[i];
        if (i > 0) out += ',';
        out += R"({"CorrectIndex":)";
        AppendSquare(out, cell.CorrectIndex);
        out += R"(,"CurrentIndex":)";
        AppendSquare(out, cell.CurrentIndex);
        out += R"(,"Value":)";
        AppendInt(out, cell.Value);
        out += cell.IsLocked ? R"(,"IsLocked":true})" : R"(,"IsLocked":false})";
    }
    out += ']';
}

void AppendSteps(std::string& out, const std::vector<MoveStep>& steps) {
    out += '[';
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        for (size_t j = 0; j < steps[i].size(); ++j) {
            if (j > 0) out += ',';
            out += R"({"Tile":)";
            AppendSquare(out, steps[i][j].Tile);
            // An absent From is left out rather than written as null, because the reader takes
            // either an object here or no member at all.
            if (steps[i][j].From) {
                out += R"(,"From":)";
                AppendSquare(out, *steps[i][j].From);
            }
            out += '}';
        }
        out += ']';
    }
    out += ']';
}

// --- Reading: a strict single-pass reader of the JSON text, straight into the record. ---

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the saved game's text in one pass without building a document. It accepts exactly the
// JSON grammar (a byte-order mark first is skipped; strings must be valid UTF-8 with valid
// escapes), reads the record's members wherever they stand in their object, skips members it does
// not know, and refuses a value of the wrong kind, a missing or repeated member, an integer that
// is a fraction or does not fit 32 bits, and nesting deeper than MaxDepth. A fault is a ReadError
// naming its path: "BoardCells[3]: CurrentIndex: x: expected an integer".
class SaveTextReader {
public:
    // SkipValue is the one reader that recurses as deep as the text asks, so this limit bounds its
    // use of the stack.
    static constexpr int MaxDepth = 256;

    // The text is viewed and not copied, so it must outlive the reader.
    explicit SaveTextReader(std::string_view text)
        : _begin(text.data()), _p(text.data()), _end(text.data() + text.size()) {
        // Only _p moves past the mark; _begin stays, so byte positions in faults count the mark's
        // three bytes.
        if (text.starts_with("\xEF\xBB\xBF")) _p += 3;
    }

    // List items are appended to whatever the model holds, so it must come in with empty lists.
    void Read(LevelSaveModel& model) {
        // Read as a plain integer and cast at the end; whether it names a playable difficulty is
        // left to FindInconsistency.
        int32_t difficult = 0;
        ReadObject(RootNames, [&](size_t member) {
            switch (member) {
                case 0:
                    return ReadSquare(model.BoardSize);
                case 1:
                    return ReadInt(model.PocketSize);
                case 2:
                    return ReadInt(model.Seconds);
                case 3:
                    return ReadInt(difficult);
                case 4:
                    return ReadInt(model.RewardResource);
                case 5:
                    return ReadSquares(model.GridIndexes);
                case 6:
                    return ReadSquares(model.RewardsIndexes);
                case 7:
                    return ReadCells(model.BoardCells);
                case 8:
                    return ReadCells(model.PocketCells);
                case 9:
                    return ReadInt(model.HintsUsed);
                default:
                    return ReadSteps(model.UndoSteps);
            }
        }, OptionalRootMembers);
        SkipBlanks();
        if (_p != _end) Fail("more text after the saved game");
        model.Difficult = static_cast<LevelDifficult>(difficult);
    }

private:
    // A name's position is its member number. The switch in Read and the bits of
    // OptionalRootMembers rely on these positions, so a reordering must change all three. The mask
    // of members seen has 32 bits, which limits how many names an object can have.
    static constexpr std::array<std::string_view, 11> RootNames = {
        "BoardSize",   "PocketSize",     "Seconds",    "Difficult",   "RewardResource",
        "GridIndexes", "RewardsIndexes", "BoardCells", "PocketCells", "HintsUsed",
        "UndoSteps"};
    // A game saved before hints were counted and moves kept has neither.
    static constexpr uint32_t OptionalRootMembers = 1u << 9 | 1u << 10;
    static constexpr std::array<std::string_view, 2> StepNames = {"Tile", "From"};
    static constexpr std::array<std::string_view, 2> SquareNames = {"x", "y"};
    static constexpr std::array<std::string_view, 4> CellNames = {"CorrectIndex", "CurrentIndex",
                                                                  "Value", "IsLocked"};

    [[noreturn]] void Fail(std::string_view what) const {
        throw ReadError(Format("{0} (byte {1})", what, _p - _begin));
    }
    // Runs `read` with the fault's path prefixed by the member's name.
    template <typename Read>
    static void Within(std::string_view name, Read&& read) {
        try {
            read();
        } catch (const ReadError& error) {
            // The path grows outwards as the exception passes through each level: "x: ..." becomes
            // "CurrentIndex: x: ...", then "[3]: CurrentIndex: x: ...". A text that starts with a
            // bracket is joined without a colon, giving "BoardCells[3]: ...". The text is never
            // empty, since Fail adds the byte position.
            const std::string_view inner = error.what();
            throw ReadError(Format(inner.front() == '[' ? "{0}{1}" : "{0}: {1}", name, inner));
        }
    }
    // The same for the item at `index` of a list.
    template <typename Read>
    static void WithinItem(size_t index, Read&& read) {
        try {
            read();
        } catch (const ReadError& error) {
            throw ReadError(Format("[{0}]: {1}", index, error.what()));
        }
    }

    void SkipBlanks() {
        while (_p != _end && (*_p == ' ' || *_p == '\t' || *_p == '\n' || *_p == '\r')) ++_p;
    }
    // The next character after blanks, without taking it; 0 at the end of the text.
    char Next() {
        SkipBlanks();
        // A real zero byte in the text looks the same as the end, which does no harm because no
        // caller accepts this character.
        return _p == _end ? '\0' : *_p;
    }
    void Expect(char c, std::string_view what) {
        if (Next() != c) Fail(what);
        ++_p;
    }
    // Takes the character that ends a member or an item: `close`, or a comma before the next.
    bool TakeCloseOrComma(char close) {
        const char c = Next();
        if (c != close && c != ',') Fail(Format("expected ',' or '{0}'", close));
        ++_p;
        // After a comma the caller goes on to read another member or item, so a trailing comma as
        // in [1,] fails there.
        return c == close;
    }

    // Reads the members in whatever order they come and hands each known one to `readMember` by
    // its position in `names`. Bit i of `seen` and of `optional` stands for names[i].
    template <size_t N, typename ReadMember>
    void ReadObject(const std::array<std::string_view, N>& names, ReadMember&& readMember,
                    uint32_t optional = 0) {
        Expect('{', "expected an object");
        uint32_t seen = 0;
        if (Next() == '}') {
            ++_p;
        } else {
            while (true) {
                if (Next() != '"') Fail("expected a member name");
                const std::string_view name = ReadString();
                Expect(':', "expected ':'");
                const size_t member = std::find(names.begin(), names.end(), name) - names.begin();
                // std::find returns the end when nothing matches, which makes the position N and
                // marks the member as unknown.
                if (member == N) {
                    SkipValue(1);
                } else {
                    if (seen & (1u << member)) Fail(Format("{0}: given twice", name));
                    seen |= 1u << member;
                    // The path uses names[member] instead of `name`, because reading the value can
                    // call ReadString again and overwrite the scratch buffer that `name` may point
                    // into.
                    Within(names[member], [&] { readMember(member); });
                }
                if (TakeCloseOrComma('}')) break;
            }
        }
        // Runs after the closing brace, since members may come in any order. An absent optional
        // member leaves its field as the model had it.
        for (size_t i = 0; i < N; ++i)
            if (!(seen & (1u << i)) && !(optional & (1u << i))) Fail(Format("missing member {0}", names[i]));
    }

    template <typename ReadItem>
    void ReadArray(ReadItem&& readItem) {
        Expect('[', "expected an array");
        if (Next() == ']') {
            ++_p;
            return;
        }
        for (size_t i = 0;; ++i) {
            // The item reader is not told the index; it appends its own item, and the index serves
            // only the fault's path.
            WithinItem(i, readItem);
            if (TakeCloseOrComma(']')) return;
        }
    }

    void ReadSquare(Int2& square) {
        ReadObject(SquareNames, [&](size_t m) { ReadInt(m == 0 ? square.x : square.y); });
    }
    void ReadSquares(std::vector<Int2>& squares) {
        // The item is added first and then filled in place. A fault leaves it half filled, which
        // is acceptable because FromText discards the whole model.
        ReadArray([&] { ReadSquare(squares.emplace_back()); });
    }
    void ReadCells(std::vector<CellPtr>& cells) {
        ReadArray([&] {
            // The members are gathered in locals first, because the Cell constructor needs the
            // value and its own square together while the text may give them in any order.
            Int2 correct, current;
            int32_t value = 0;
            bool isLocked = false;
            ReadObject(CellNames, [&](size_t m) {
                if (m == 0) ReadSquare(correct);
                if (m == 1) ReadSquare(current);
                if (m == 2) ReadInt(value);
                if (m == 3) ReadBool(isLocked);
            });
            auto cell = std::make_shared<Cell>(value, correct);
            cell->SetCurrentIndex(current);
            cell->IsLocked = isLocked;
            cells.push_back(std::move(cell));
        });
    }

    void ReadSteps(std::vector<MoveStep>& steps) {
        ReadArray([&] {
            // This reference stays valid through the inner array, which grows `step` and not
            // `steps`.
            MoveStep& step = steps.emplace_back();
            ReadArray([&] {
                TileStep& tile = step.emplace_back();
                ReadObject(StepNames, [&](size_t m) {
                    if (m == 0) ReadSquare(tile.Tile);
                    // emplace creates the square to be filled, so From stays empty when the text
                    // does not give it. The mask 1u << 1 passed below makes it optional through
                    // its position in StepNames.
                    if (m == 1) ReadSquare(tile.From.emplace());
                }, 1u << 1);
            });
        });
    }

    void ReadInt(int32_t& out) {
        const char c = Next();
        if (c != '-' && (c < '0' || c > '9')) Fail("expected an integer");
        const char* start = _p;
        const bool negative = c == '-';
        if (negative) ++_p;
        int64_t magnitude = 0;
        bool inRange = true;
        const char* digits = _p;
        while (_p != _end && *_p >= '0' && *_p <= '9') {
            magnitude = magnitude * 10 + (*_p - '0');
            // Holding the magnitude at 2^31 keeps a very long run of digits from overflowing 64
            // bits, while the flag remembers the fault. Exactly 2^31 is not flagged here, because
            // -2147483648 is valid; the positive 2147483648 is refused by the range test below.
            if (magnitude > int64_t{1} << 31) inRange = false, magnitude = int64_t{1} << 31;
            ++_p;
        }
        // Refuses a lone minus sign and leading zeros: "-" and "007" fail, "0" and "-0" pass.
        if (_p == digits || (*digits == '0' && _p - digits > 1)) Fail("not a JSON number");
        if (_p != _end && (*_p == '.' || *_p == 'e' || *_p == 'E')) {
            // Goes back to check the whole number first, so "1." is reported as bad JSON and "1.5"
            // as a fraction. Even 1.0 and 1e3 are refused, since the form decides and not the
            // value.
            _p = start;
            SkipNumber();
            Fail("expected an integer, not a fraction");
        }
        const int64_t value = negative ? -magnitude : magnitude;
        if (!inRange || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            Fail("integer out of range");
        out = static_cast<int32_t>(value);
    }

    void ReadBool(bool& out) {
        const char c = Next();
        if (c == 't' && Literal("true")) {
            out = true;
        } else if (c == 'f' && Literal("false")) {
            out = false;
        } else {
            Fail("expected true or false");
        }
    }

    // Takes the word only on a full match and otherwise leaves the position alone. It does not
    // look at what follows: in "truex" the word is taken, and the x then fails where a comma or
    // closing bracket is expected.
    bool Literal(std::string_view word) {
        if (static_cast<size_t>(_end - _p) < word.size() ||
            std::string_view(_p, word.size()) != word)
            return false;
        _p += word.size();
        return true;
    }

    // Any JSON value, checked and thrown away.
    void SkipValue(int depth) {
        if (depth > MaxDepth) Fail("nested too deeply");
        // Next has already passed the blanks, so _p stands on the value's first character and each
        // case takes it itself.
        switch (Next()) {
            case '{':
                ++_p;
                if (Next() == '}') {
                    ++_p;
                    return;
                }
                while (true) {
                    if (Next() != '"') Fail("expected a member name");
                    // The name is checked as text and then dropped, so a repeated name inside a
                    // skipped object is accepted, unlike in ReadObject.
                    ReadString();
                    Expect(':', "expected ':'");
                    SkipValue(depth + 1);
                    if (TakeCloseOrComma('}')) return;
                }
            case '[':
                ++_p;
                if (Next() == ']') {
                    ++_p;
                    return;
                }
                while (true) {
                    SkipValue(depth + 1);
                    if (TakeCloseOrComma(']')) return;
                }
            case '"':
                ReadString();
                return;
            case 't':
                if (!Literal("true")) Fail("not JSON");
                return;
            case 'f':
                if (!Literal("false")) Fail("not JSON");
                return;
            case 'n':
                if (!Literal("null")) Fail("not JSON");
                return;
            default:
                // Whatever else stands here, the end of the text included, is tried as a number
                // and fails there for lack of digits.
                SkipNumber();
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, and finite as a double: the serialiser
    // refuses a number too large for one, though it takes one too small as 0.
    void SkipNumber() {
        auto digits = [this] {
            const char* start = _p;
            while (_p != _end && *_p >= '0' && *_p <= '9') ++_p;
            return _p - start;
        };
        const char* start = _p;
        if (_p != _end && *_p == '-') ++_p;
        const char* first = _p;
        const auto whole = digits();
        if (whole == 0 || (*first == '0' && whole > 1)) Fail("not a JSON number");
        if (_p != _end && *_p == '.') {
            ++_p;
            if (digits() == 0) Fail("not a JSON number");
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (digits() == 0) Fail("not a JSON number");
        }
        const std::string_view number(start, static_cast<size_t>(_p - start));
        if (engine::ParseNumber<double>(number).error == engine::NumberError::OutOfRange)
            Fail("a number too large");
    }

    // A string's value; a view into the text, or into a scratch buffer when it has escapes.
    std::string_view ReadString() {
        // The caller must have seen the opening quote. The string is fully checked before any of
        // it is decoded, which lets Unescape index ahead without bounds tests. The returned view
        // may lie in the scratch buffer, so it lasts only until the next string with escapes is
        // read.
        ++_p;  // the opening quote
        const char* start = _p;
        bool escaped = false;
        while (true) {
            if (_p == _end) Fail("unterminated text");
            // Made unsigned because a plain char may be signed: bytes of 0x80 and above would then
            // be negative and be taken for control characters.
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') break;
            if (c < 0x20) Fail("a control character in a text");
            if (c == '\\') {
                escaped = true;
                ++_p;
                if (_p == _end) Fail("unterminated text");
                if (*_p == 'u') {
                    ++_p;
                    const uint32_t unit = ReadHex4();
                    if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("a lone surrogate in a text");
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        if (!Literal("\\u")) Fail("a lone surrogate in a text");
                        const uint32_t low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in a text");
                    }
                    continue;
                }
                if (std::string_view(R"("\/bfnrt)").find(*_p) == std::string_view::npos)
                    Fail("a bad escape in a text");
                ++_p;
                continue;
            }
            if (c < 0x80) {
                ++_p;
            } else {
                SkipUtf8Sequence();
            }
        }
        const std::string_view raw(start, _p - start);
        ++_p;  // the closing quote
        return escaped ? Unescape(raw) : raw;
    }

    // The four hex digits at `p` as a number, or none.
    static std::optional<uint32_t> Hex4(const char* p) {
        // Reads four bytes without a length test, so the caller must know that they exist.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = p[i];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        return value;
    }
    uint32_t ReadHex4() {
        // The remaining length is tested first, so Hex4 is not called near the end of the text,
        // where it would read past it.
        std::optional<uint32_t> value = _end - _p < 4 ? std::nullopt : Hex4(_p);
        if (!value) Fail("a bad escape in a text");
        _p += 4;
        return *value;
    }

    // One multi-byte UTF-8 character, well-formed.
    void SkipUtf8Sequence() {
        const size_t length =
            engine::Utf8SequenceLength(std::string_view(_p, static_cast<size_t>(_end - _p)));
        if (length == 0) Fail("a text that is not UTF-8");
        _p += length;
    }

    // The value of an escaped string (already checked), enough to compare member names.
    std::string_view Unescape(std::string_view raw) {
        _scratch.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                _scratch += raw[i];
                continue;
            }
            const char e = raw[++i];
            if (e != 'u') {
                constexpr std::string_view from = "bfnrt", to = "\b\f\n\r\t";
                const size_t k = from.find(e);
                // The two strings run in parallel: 'n' is at index 2 of the first and a line feed
                // at index 2 of the second. A quote, a backslash and a slash are not found there
                // and stand for themselves.
                _scratch += k == std::string_view::npos ? e : to[k];
                continue;
            }
            // Checked when the string was read: four hex digits, and a low surrogate after a
            // high one.
            uint32_t unit = *Hex4(raw.data() + i + 1);
            // Moves from the 'u' to the last hex digit; the loop's own step then passes it.
            i += 4;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // The low half's digits start three characters on, after its backslash and 'u'.
                // For D83D and DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (*Hex4(raw.data() + i + 3) - 0xDC00);
                i += 6;
            }
            AppendUtf8(unit);
        }
        return _scratch;
    }

    // Puts the high bits in the lead byte and six bits in each byte after it. For 0xE9 the lead is
    // 0xC0 | 3 = 0xC3 and the next byte is 0x80 | 0x29 = 0xA9.
    void AppendUtf8(uint32_t code) {
        if (code < 0x80) {
            _scratch += static_cast<char>(code);
        } else if (code < 0x800) {
            _scratch += static_cast<char>(0xC0 | (code >> 6));
            _scratch += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            _scratch += static_cast<char>(0xE0 | (code >> 12));
            _scratch += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            _scratch += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            _scratch += static_cast<char>(0xF0 | (code >> 18));
            _scratch += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            _scratch += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            _scratch += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const char* _begin;
    const char* _p;
    const char* _end;
    std::string _scratch;
};

bool IsTileValue(int32_t value) {
    // Numbers and signs share one field, so a value below 1 passes only if it lies in the range of
    // the sign codes.
    return value >= 1 || (value >= SignAdd && value <= SignEql);
}

// Squares of one board, as a flat table of flags.
class SquareSet {
public:
    // The sides must not be negative: converted to size_t, a negative one would ask for an
    // enormous table.
    explicit SquareSet(Int2 size)
        : _width(size.x), _height(size.y), _flags(static_cast<size_t>(size.x) * size.y, false) {}
    bool IsOnBoard(Int2 s) const { return s.x >= 0 && s.y >= 0 && s.x < _width && s.y < _height; }
    // Has may be asked about any square, but Insert indexes the table directly, so its callers
    // must first know that the square is on the board.
    bool Has(Int2 s) const { return IsOnBoard(s) && _flags[Flat(s)]; }
    // Adds an on-board square; false when it was there already.
    bool Insert(Int2 s) {
        if (_flags[Flat(s)]) return false;
        _flags[Flat(s)] = true;
        return true;
    }

private:
    // Numbers the squares column by column. On a board 5 wide and 4 high, (2, 3) gives 2 * 4 + 3 =
    // 11 and the last square, (4, 3), gives 19.
    size_t Flat(Int2 s) const { return static_cast<size_t>(s.x) * _height + s.y; }
    int32_t _width;
    int32_t _height;
    std::vector<bool> _flags;
};

}  // namespace

std::string LevelSaveModel::ToText() const {
    std::string out;
    // A rough size that saves most regrowth of the string. Undo steps are not counted, and a low
    // estimate only costs a reallocation.
    out.reserve(160 + 16 * (GridIndexes.size() + RewardsIndexes.size()) +
                100 * (BoardCells.size() + PocketCells.size()));
    out += R"({"BoardSize":)";
    AppendSquare(out, BoardSize);
    out += R"(,"PocketSize":)";
    AppendInt(out, PocketSize);
    out += R"(,"Seconds":)";
    AppendInt(out, Seconds);
    out += R"(,"Difficult":)";
    AppendInt(out, static_cast<int32_t>(Difficult));
    out += R"(,"RewardResource":)";
    AppendInt(out, RewardResource);
    out += R"(,"GridIndexes":)";
    AppendSquares(out, GridIndexes);
    out += R"(,"RewardsIndexes":)";
    AppendSquares(out, RewardsIndexes);
    out += R"(,"BoardCells":)";
    AppendCells(out, BoardCells);
    out += R"(,"PocketCells":)";
    AppendCells(out, PocketCells);
    out += R"(,"HintsUsed":)";
    AppendInt(out, HintsUsed);
    out += R"(,"UndoSteps":)";
    AppendSteps(out, UndoSteps);
    out += '}';
    return out;
}

std::optional<LevelSaveModel> LevelSaveModel::FromText(std::string_view text) {
    LevelSaveModel model;
    try {
        // A throw can leave the model partly filled, so the handler returns nothing instead of
        // what was read so far.
        SaveTextReader(text).Read(model);
    } catch (const std::exception& error) {
        engine::Log::ErrorFormat("LevelSaveModel: the saved game cannot be read: {0}",
                                 error.what());
        return std::nullopt;
    }
    if (std::string fault = model.FindInconsistency(); !fault.empty()) {
        engine::Log::ErrorFormat("LevelSaveModel: the saved game is not a consistent level: {0}",
                                 fault);
        return std::nullopt;
    }
    // The moves are a comfort: a damaged list costs the pupil the undo, never the game.
    if (std::string fault = model.FindHistoryFault(); !fault.empty()) {
        engine::Log::WarningFormat(
            "LevelSaveModel: the saved moves are dropped, the game continues: {0}", fault);
        model.UndoSteps.clear();
    }
    return model;
}

std::string LevelSaveModel::FindHistoryFault() const {
    SquareSet grid(BoardSize);
    // Inserts without a bounds test, which is why FindInconsistency must have passed before this
    // method is called.
    for (Int2 square : GridIndexes) grid.Insert(square);
    for (size_t i = 0; i < UndoSteps.size(); ++i) {
        // Made afresh for each move: a tile may appear in many moves, but only once within one.
        SquareSet tiles(BoardSize);
        if (UndoSteps[i].empty()) return Format("move {0} moves no tile", i);
        for (const TileStep& tile : UndoSteps[i]) {
            // Every tile's own square is a grid square, and no two tiles share one.
            if (!grid.Has(tile.Tile) || !tiles.Insert(tile.Tile))
                return Format("move {0} names the tile of {1} wrongly", i, tile.Tile);
            if (tile.From && !grid.Has(*tile.From))
                return Format("move {0} puts a tile back on {1}, which is not on the grid", i,
                              *tile.From);
        }
    }
    return {};
}

std::string LevelSaveModel::FindInconsistency() const {
    const int32_t maxSide = LevelsGenerator::MaxSide;
    // Must stay ahead of the square tables below, which are allocated from these sides.
    if (BoardSize.x < 0 || BoardSize.y < 0 || BoardSize.x > maxSide || BoardSize.y > maxSide)
        return Format("the board size {0} is outside 0 to {1}", BoardSize, maxSide);
    // No tray can hold more tiles than the board has squares, so this product is the upper limit
    // for PocketSize.
    const int64_t squares = static_cast<int64_t>(BoardSize.x) * BoardSize.y;
    if (PocketSize < 0 || PocketSize > squares ||
        PocketCells.size() > static_cast<size_t>(PocketSize))
        return Format("the tray size {0} does not fit the board or its {1} tiles", PocketSize,
                      PocketCells.size());
    if (Seconds < 0) return Format("the time {0} is negative", Seconds);
    if (RewardResource < 0) return Format("the coin count {0} is negative", RewardResource);
    if (HintsUsed < 0) return Format("the hint count {0} is negative", HintsUsed);
    // Unknown only asks for the saved game; no game is ever saved with it.
    if (Difficult <= LevelDifficult::Unknown || Difficult > LevelDifficult::Pakar)
        return Format("the difficulty {0} is not one a game is played at", Difficult);

    SquareSet grid(BoardSize);
    for (Int2 square : GridIndexes) {
        // This test comes first because Insert must not be given a square off the board.
        if (!grid.IsOnBoard(square)) return Format("the grid square {0} is off the board", square);
        if (!grid.Insert(square)) return Format("the grid square {0} is listed twice", square);
    }
    SquareSet rewards(BoardSize);
    for (Int2 square : RewardsIndexes) {
        if (!grid.Has(square)) return Format("the reward square {0} is not on the grid", square);
        if (!rewards.Insert(square)) return Format("the reward square {0} is listed twice", square);
    }
    // Equal counts, together with the test below that no two tiles share an own square, prove that
    // each grid square belongs to exactly one tile. With 9 squares and 9 different owners, none is
    // left over.
    if (BoardCells.size() + PocketCells.size() != GridIndexes.size())
        return Format("{0} tiles for {1} grid squares", BoardCells.size() + PocketCells.size(),
                      GridIndexes.size());
    SquareSet occupied(BoardSize);
    SquareSet owned(BoardSize);
    for (const std::vector<CellPtr>* cells : {&BoardCells, &PocketCells}) {
        // Compares addresses to tell which list is being walked, since tray tiles skip the tests
        // of where a tile stands.
        const bool onBoard = cells == &BoardCells;
        for (const CellPtr& cell : *cells) {
            if (!IsTileValue(cell->Value))
                return Format("the tile value {0} is neither a number nor a sign", cell->Value);
            if (!grid.Has(cell->CorrectIndex))
                return Format("a tile's own square {0} is not on the grid", cell->CorrectIndex);
            if (!owned.Insert(cell->CorrectIndex))
                return Format("two tiles belong to the square {0}", cell->CorrectIndex);
            if (!onBoard) continue;
            if (!grid.Has(cell->CurrentIndex))
                return Format("a board tile stands on {0}, which is not on the grid",
                              cell->CurrentIndex);
            if (!occupied.Insert(cell->CurrentIndex))
                return Format("two tiles stand on the square {0}", cell->CurrentIndex);
        }
    }
    // A level that cannot be won (a value edited, say) is no saved game: with every tile on its
    // own square, every tile must stand in an equation that holds.
    std::vector<CellPtr> home;
    for (const std::vector<CellPtr>* cells : {&BoardCells, &PocketCells}) {
        for (const CellPtr& cell : *cells) {
            // The trial uses copies, so the loaded tiles keep their current squares and their
            // locks.
            auto tile = std::make_shared<Cell>(cell->Value, cell->CorrectIndex);
            tile->IsLocked = true;  // so only a holding equation makes it correct
            home.push_back(std::move(tile));
        }
    }
    Board solved(std::move(home), GridIndexes, {}, BoardSize);
    // The check must run before IsComplete is asked, because the copies are new and no equation
    // has been tested on them yet.
    solved.CheckCrossState();
    if (!solved.IsComplete())
        return "with every tile on its own square, not every equation holds";
    return {};
}

}  // namespace morvik::mathcross
