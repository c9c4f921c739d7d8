// The question lists the quiz takes in, in the forms teachers keep them, and the one check that
// decides which of their questions the quiz asks. The game, the category wheel and the list
// checker tool all go through ReviewQuestionList, so "the checker says it can be played" and
// "the game plays it" are the same statement.
//
// Formats, told apart by their content, never by a file name:
// - the game's own list: XML whose root is not <quiz>, read by the question bank's reader;
// - Moodle XML: an XML export whose root is <quiz>. Multiple choice with one right answer
//   (fraction 100, the others 0 or less), true/false, and short-answer or numerical questions
//   whose right answer is a number are taken; the question text's HTML becomes plain text and a
//   PNG or JPEG picture embedded in it (base64) is shown with the question;
// - GIFT: any other UTF-8 text. Multiple choice {=right ~wrong}, true/false {T} {F}, numeric
//   {#42} and {#42:1}, short answers {=42}; titles ::title::, comments //, escapes \~ \= \# \{ \}
//   \: and \\.
// A question asked as a number (Moodle short-answer or numerical, GIFT numeric or short answer)
// gets three wrong options made from its right answer: steps of one in its last decimal place
// (or of the smallest power of ten larger than its tolerance) above and below it, never below
// zero for an answer that is not negative, and never a number the list itself accepts. A short
// answer that is not a number, a question with part marks, several answers, matching, essays and
// descriptions are left out with the reason.
//
// The check, per question: it needs a text, at least two answers with text and a right one; a
// missing time or bonus (0 or less) takes the level's default. A question without an answer list
// or without a text, or with fewer than two answers, is a fault in the list (the checker refuses
// it); one whose answers are all wrong is left out with a warning; a reader's skip is a warning.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/quiz/QuestionBank.h"

namespace Pellamor {

enum class ListFormat { Ceria, MoodleXml, Gift };
// "Ceria list", "Moodle XML", "GIFT".
std::string_view FormatName(ListFormat format);

// The time and bonus a question gets when its list gives none (the level's, in play).
struct QuestionDefaults {
    float time = 20;
    float bonus = 10;
};

// One question of a list as its reader found it.
struct SourceQuestion {
    Question question;
    std::string where;               // how a person finds it in the list: "record 3", "question 'Tambah'"
    int line = 0;                    // 1-based, 0 when unknown
    std::vector<std::string> notes;  // what the reader made of it
    std::string skipped;             // why the reader made no question of it; empty when it did
};

struct SourceList {
    ListFormat format = ListFormat::Ceria;
    bool ok = false;
    std::string error;  // the fault that made the list unreadable
    int errorLine = 0;
    std::vector<std::string> warnings;
    std::vector<SourceQuestion> items;
};

// Reads a list in whichever format its content shows. `answerButtons` as for ReadQuestionList.
SourceList ReadAnyQuestionList(std::string_view text, int answerButtons, const ImageLookup& images = PackagedImage);

enum class Verdict {
    Taken,    // asked as it stands, defaults applied
    Skipped,  // left out; the list can still be played (a warning)
    Refused,  // left out, and a fault the list's author must mend (the checker refuses the list)
};

struct ReviewedQuestion {
    SourceQuestion source;  // `source.question` is the question as the quiz asks it
    Verdict verdict = Verdict::Taken;
    std::string reason;               // why it is skipped or refused
    std::vector<std::string> notes;   // what was taken and defaulted
    bool timeDefaulted = false;       // the list gave no time (or 0 or less): the default is used
    bool bonusDefaulted = false;
};

struct ReviewOptions {
    int answerButtons = 4;  // negative: no answer-count warning
    QuestionDefaults defaults{};
    ImageLookup images = PackagedImage;
};

struct ListReview {
    ListFormat format = ListFormat::Ceria;
    bool readOk = false;
    std::string error;
    int errorLine = 0;
    std::vector<std::string> warnings;
    std::vector<ReviewedQuestion> entries;  // every question the list holds, in its order
    std::vector<Question> playable;         // the questions the quiz asks, in the list's order

    // The list reads to its end, no question is refused, and at least one can be asked.
    bool CanBePlayed() const;
    // Why the quiz asks nothing from it (a reading fault, or no question to ask); empty when it
    // asks something.
    std::string Fault() const;
};

ListReview ReviewQuestionList(std::string_view text, const ReviewOptions& options);

// "record 3 (line 12)": where a person finds an entry.
std::string Where(const ReviewedQuestion& entry);

// Logs what a review found for the game's log: the reader's warnings and one warning per
// question left out, with where it is and why.
void LogReview(const ListReview& review);

// The line a pupil reads on the list-error panel: for an error text of a fetch, and for a review
// that gives nothing to ask (Malay).
std::string PupilListErrorText(const std::string& error);
std::string PupilListErrorText(const ListReview& review);

// Reader internals shared by the format readers (QuestionFormats*.cpp).
namespace formats {
SourceList ReadMoodleXml(const pugi::xml_node& quiz, std::string_view text);
SourceList ReadGift(std::string_view text);
// Three wrong options for a question whose right answer is the number `right` (as written),
// accepted within `tolerance`; none when `right` is not a plain decimal number. `accepted` are
// other numbers the list takes as right, each with its tolerance. `how` says how they were made.
struct Accepted {
    double value;
    double tolerance;
};
std::optional<std::vector<std::string>> NumericWrongOptions(std::string_view right, double tolerance,
                                                            const std::vector<Accepted>& accepted,
                                                            std::string& how);
// The answers of a number question: the right one and the made wrong ones; none (with `why`) when
// wrong options cannot be made honestly.
std::optional<std::vector<Answer>> NumberAnswers(std::string_view right, double tolerance,
                                                 const std::vector<Accepted>& accepted,
                                                 std::vector<std::string>& notes, std::string& why);
// "Betul" (true) and "Salah" (false), the right one marked.
std::vector<Answer> TrueFalseAnswers(bool rightIsTrue);
// A picture embedded as base64: a sprite holding its bytes, or none with `why`.
std::shared_ptr<const engine::Sprite> EmbeddedPicture(std::string_view name, std::string_view base64,
                                                      std::string& why);
}  // namespace formats

}  // namespace Pellamor
