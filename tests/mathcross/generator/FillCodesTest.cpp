/*
 * Checks FillCodes and ShuffleReplay against slow, plain versions of the same rules. A code packs
 * the operands of an equation as digits in base MaxNumber, each digit being the operand minus 1.
 * ListCodes writes the codes out, Decode and Evaluate turn one back into operands and a value, and
 * Passes judges that value; AllProblems supplies the inputs. A code's index is its place in the
 * listed order, which is why the list must be built in exactly the order the rules give.
 */
#include "mathcross/generator/FillCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/ListExtensions.h"
#include "mathcross/model/Cell.h"

namespace morvik::mathcross {
namespace {

// The codes as the plain rules list them: depth first, first operand most significant, digits
// ascending, a fixed operand contributing its value − 1, at most 1000 codes.
void ListCodes(const FillProblem& problem, int32_t position, int64_t code,
               std::vector<int64_t>& codes) {
    // Tested on entry as well as in the loop below, so the list stops at exactly 1000.
    if (codes.size() >= 1000) return;
    if (position == problem.OperandCount) {
        codes.push_back(code);
        return;
    }
    // Zero marks a free operand. For example, with MaxNumber 10 and operands {0, 3} the codes are
    // 2, 12, 22 and so on up to 92: the last digit stays at 3 − 1 and the first one runs.
    if (problem.Operands[position] != 0) {
        ListCodes(problem, position + 1, code * problem.MaxNumber + problem.Operands[position] - 1,
                  codes);
        return;
    }
    for (int64_t digit = 0; digit < problem.MaxNumber && codes.size() < 1000; ++digit)
        ListCodes(problem, position + 1, code * problem.MaxNumber + digit, codes);
}

std::vector<int64_t> Decode(const FillProblem& problem, int64_t code) {
    std::vector<int64_t> operands(problem.OperandCount);
    // Peels digits from the last operand to the first. Code 12 with MaxNumber 10 gives 12 % 10 + 1
    // = 3, then 1 % 10 + 1 = 2, so the operands are {2, 3}.
    for (int32_t k = problem.OperandCount; k-- > 0;) {
        operands[k] = code % problem.MaxNumber + 1;
        code /= problem.MaxNumber;
    }
    return operands;
}

// The value read left to right, or nothing when a division is not exact.
std::optional<int64_t> Evaluate(const FillProblem& problem, const std::vector<int64_t>& operands) {
    int64_t value = operands[0];
    // No precedence is applied, and values between steps may leave the allowed range: 1 − 5 + 6
    // passes through −4 and still counts as 2.
    for (int32_t k = 1; k < problem.OperandCount; ++k) {
        const int32_t op = problem.Operators[k - 1];
        if (op == SignAdd) value += operands[k];
        if (op == SignSub) value -= operands[k];
        if (op == SignMul) value *= operands[k];
        if (op == SignDiv) {
            // The divisor is never zero here, since decoded operands start at 1.
            if (value % operands[k] != 0) return std::nullopt;
            value /= operands[k];
        }
    }
    return value;
}

bool Passes(const FillProblem& problem, std::optional<int64_t> value) {
    if (!value || *value < 1 || *value > problem.MaxNumber) return false;
    // A Result of 0 means the result is free, but the value must still lie in 1..MaxNumber, as
    // tested above.
    return problem.Result == 0 || *value == problem.Result;
}

// Every problem of the given size: each operand free or fixed to each value (at least one
// fixed), each operator choice (three operands only add and subtract), each result.
std::vector<FillProblem> AllProblems(int32_t maxNumber, int32_t operandCount,
                                     const std::vector<int64_t>& values) {
    std::vector<FillProblem> problems;
    const std::vector<int32_t> operators =
        operandCount == 2 ? std::vector<int32_t>{SignAdd, SignSub, SignDiv, SignMul}
                          : std::vector<int32_t>{SignAdd, SignSub};
    // Zero comes first, so choice 0 means free for the operands and for the result alike.
    std::vector<int64_t> choices{0};
    choices.insert(choices.end(), values.begin(), values.end());
    const size_t n = choices.size();
    const size_t patterns = operandCount == 2 ? n * n : n * n * n;
    for (size_t pattern = 0; pattern < patterns; ++pattern) {
        FillProblem problem{maxNumber, operandCount, {}, {}, 0};
        size_t rest = pattern;
        bool anyFixed = false;
        for (int32_t k = 0; k < operandCount; ++k) {
            // Reads the pattern as digits in base n. With choices {0, 1, 2}, pattern 5 gives 5 % 3
            // = 2 and then 1, so the operands are {2, 1}; pattern 0 is the one with nothing fixed
            // and is skipped.
            problem.Operands[k] = choices[rest % n];
            rest /= n;
            anyFixed |= problem.Operands[k] != 0;
        }
        if (!anyFixed) continue;
        for (int32_t first : operators) {
            for (int32_t second : operators) {
                // Two operands use only the first operator, so the second is held at one value to
                // avoid listing the same problem several times.
                if (operandCount == 2 && second != operators[0]) continue;
                problem.Operators = {first, second};
                for (int64_t result : choices) {
                    problem.Result = result;
                    problems.push_back(problem);
                }
            }
        }
    }
    return problems;
}

void ExpectAgreesWithTheListedCodes(const FillProblem& problem) {
    std::vector<int64_t> codes;
    ListCodes(problem, 0, 0, codes);
    const FillCodes fill(problem);
    // Comes first because the loop uses positions in the listed codes as indexes into fill.
    ASSERT_EQ(fill.Count(), static_cast<int32_t>(codes.size()));
    bool any = false;
    for (size_t index = 0; index < codes.size(); ++index) {
        const std::vector<int64_t> operands = Decode(problem, codes[index]);
        const std::optional<int64_t> value = Evaluate(problem, operands);
        const bool passes = Passes(problem, value);
        any |= passes;
        ASSERT_EQ(fill.IsPassing(static_cast<int32_t>(index)), passes)
            << "code " << index << " of max " << problem.MaxNumber;
        // Fill is asked only about passing codes; for the others just the verdict is compared.
        if (!passes) continue;
        std::array<int64_t, 3> filled;
        int64_t result;
        fill.Fill(static_cast<int32_t>(index), filled, result);
        for (int32_t k = 0; k < problem.OperandCount; ++k) ASSERT_EQ(filled[k], operands[k]);
        // Compared with the computed value and not with problem.Result, which is 0 when the result
        // is free.
        ASSERT_EQ(result, *value);
    }
    ASSERT_EQ(fill.AnyPasses(), any);
}

TEST(FillCodes, SmallProblemsAgreeWithTheListedCodesExhaustively) {
    for (int32_t maxNumber = 1; maxNumber <= 12; ++maxNumber) {
        std::vector<int64_t> values;
        for (int64_t v = 1; v <= maxNumber; ++v) values.push_back(v);
        // An ASSERT inside the helper only returns from the helper, so the wrapper is needed to
        // end the test at the first mismatch.
        for (const FillProblem& problem : AllProblems(maxNumber, 2, values))
            ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithTheListedCodes(problem));
    }
    // The number of problems grows with the fourth power of the choices: at maximum 6 there are
    // 342 patterns, 4 operator pairs and 7 results, or 9576 problems. At most two operands are
    // free, so no problem has more than 36 codes and the cap stays out of play.
    for (int32_t maxNumber = 1; maxNumber <= 6; ++maxNumber) {
        std::vector<int64_t> values;
        for (int64_t v = 1; v <= maxNumber; ++v) values.push_back(v);
        for (const FillProblem& problem : AllProblems(maxNumber, 3, values))
            ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithTheListedCodes(problem));
    }
}

// Large maximums cap the codes at 1000: two free operands then cover only part of their rows,
// and one free operand only the smallest values.
TEST(FillCodes, CappedProblemsAgreeWithTheListedCodes) {
    struct Case {
        int32_t maxNumber;
        std::vector<int64_t> values;
    };
    // The values sit at the edges of the range or the cap. With maximum 1200, a free operand plus
    // 1 equal to 1001 needs 1000, the very last code listed, whereas a free operand minus 1 equal
    // to 1001 needs 1002 and finds nothing.
    const Case cases[] = {
        {33, {1, 17, 33}},  // 1000 codes: 30 full rows and 10 of the next
        {40, {1, 39, 40}},  // 1000 codes: exactly 25 rows
        {99, {1, 98}},
        {1200, {1, 1000, 1001}},  // a single free operand reaches only 1..1000
    };
    for (const Case& c : cases) {
        for (int32_t operandCount : {2, 3}) {
            for (const FillProblem& problem : AllProblems(c.maxNumber, operandCount, c.values))
                ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithTheListedCodes(problem));
        }
    }
}

TEST(ShuffleReplay, FindsTheFirstPassingCodeOfTheFullShuffleWithTheSameDraws) {
    // One object serves all problems, whose code counts differ, so anything left over from an
    // earlier call would show up as a wrong answer.
    ShuffleReplay replay;
    int replays = 0;
    for (int32_t maxNumber : {1, 2, 5, 10, 33, 99}) {
        // Small maximums repeat a value, as 2 gives {1, 1, 2}; that only repeats some problems
        // under other seeds.
        const std::vector<int64_t> values{1, (maxNumber + 1) / 2, maxNumber};
        for (int32_t operandCount : {2, 3}) {
            for (const FillProblem& problem : AllProblems(maxNumber, operandCount, values)) {
                const FillCodes fill(problem);
                // With no passing code there would be nothing to find, so FirstPassing is called
                // only when one exists.
                if (!fill.AnyPasses()) continue;
                const uint64_t seed = static_cast<uint64_t>(replays++);
                std::vector<int32_t> order(fill.Count());
                for (int32_t i = 0; i < fill.Count(); ++i) order[i] = i;
                // Two generators start from the same seed: one pays for the whole shuffle, the
                // other is handed to the replay.
                engine::Random full(seed);
                ListExtensions::Shuffle(order, full);
                int32_t expected = -1;
                for (int32_t index : order) {
                    if (fill.IsPassing(index)) {
                        expected = index;
                        break;
                    }
                }
                engine::Random lazy(seed);
                ASSERT_EQ(replay.FirstPassing(fill, lazy), expected) << "seed " << seed;
                // The replay must use up as many draws as the full shuffle even when it finds its
                // answer early; otherwise whatever draws next from the same generator would get
                // other numbers.
                ASSERT_EQ(lazy.Position(), full.Position()) << "seed " << seed;
            }
        }
    }
    // Guards against a run in which nearly all problems were skipped and the test passed without
    // comparing much.
    EXPECT_GT(replays, 1000);
}

}  // namespace
}  // namespace morvik::mathcross
