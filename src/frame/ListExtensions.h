// Operations on lists shared by the framework and the games: random picks, shuffles and weighted
// choice, wrap-around access, merging, removal and a text form.
//
// Every random operation draws from the source it is given (the app-wide one by default), and
// the number of draws depends only on the list's size, never on the values drawn. The math-cross
// generator relies on that: it replays these operations draw for draw. An empty list gives the
// element type's empty value (a null pointer, 0, an empty text) instead of failing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace morvik {

class ListExtensions {
public:
    // In place: position i (first to second-to-last) swaps with a position drawn in [i, count).
    // Works on any indexable container, texts included; count − 1 draws for two or more elements.
    template <typename List>
    static void Shuffle(List& list, engine::Random& random = engine::Random::Shared()) {
        const int32_t count = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i + 1 < count; ++i) {
            const int32_t j = random.Range(i, count);
            std::iter_swap(list.begin() + i, list.begin() + j);
        }
    }

    // One uniformly chosen element (one draw); the empty value, without a draw, for an empty list.
    template <typename T>
    static T GetRandom(const std::vector<T>& list,
                       engine::Random& random = engine::Random::Shared()) {
        if (list.empty()) return T{};
        return list[random.Range(0, static_cast<int32_t>(list.size()))];
    }

    // `count` elements in shuffled order; all of them, shuffled, when `count` is not in 1..size.
    template <typename T>
    static std::vector<T> GetRandom(const std::vector<T>& list, int32_t count,
                                    engine::Random& random = engine::Random::Shared()) {
        std::vector<int32_t> indexes(list.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        Shuffle(indexes, random);
        const size_t taken =
            count <= 0 || static_cast<size_t>(count) > list.size() ? list.size() : count;
        std::vector<T> result;
        result.reserve(taken);
        for (size_t k = 0; k < taken; ++k) result.push_back(list[indexes[k]]);
        return result;
    }

    // An index chosen with probability weight ÷ total (one draw); 0 when no weight is positive.
    // The running sums are 64-bit, so large weights cannot overflow.
    static int32_t GetRandomWeightsIndex(const std::vector<int32_t>& weights,
                                         engine::Random& random = engine::Random::Shared()) {
        int64_t total = 0;
        for (int32_t weight : weights) total += weight;
        // The same uniform draw as Random::Range over [0, total), but with a 64-bit span.
        const uint64_t drawn = random.NextU64();
        const int64_t r =
            total > 0
                ? static_cast<int64_t>(engine::Random::MulHigh(drawn, static_cast<uint64_t>(total)))
                : 0;
        int64_t sum = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            sum += weights[i];
            if (sum > r) return static_cast<int32_t>(i);
        }
        return 0;
    }

    // The element at `index` taken modulo the count; a negative index counts back from the end
    // (−1 is the last element) rather than reading outside the list.
    template <typename T>
    static T GetElement(const std::vector<T>& list, int64_t index) {
        if (list.empty()) return T{};
        const int64_t count = static_cast<int64_t>(list.size());
        int64_t wrapped = index % count;
        if (wrapped < 0) wrapped += count;
        return list[static_cast<size_t>(wrapped)];
    }

    template <typename T>
    static T Last(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    // Appends the elements of `other` in order; without `addedDuplicate`, an element already in
    // `list` (also one appended just before) is skipped. `other` may be `list` itself.
    template <typename T>
    static void Add(std::vector<T>& list, const std::vector<T>& other, bool addedDuplicate) {
        const size_t count = other.size();
        for (size_t i = 0; i < count; ++i) {
            T element = other[i];
            if (!addedDuplicate && std::find(list.begin(), list.end(), element) != list.end())
                continue;
            list.push_back(std::move(element));
        }
    }

    // Removes, for each element of `removed`, its first occurrence in `list`. Removing a list
    // from itself empties it.
    template <typename T>
    static void Remove(std::vector<T>& list, const std::vector<T>& removed) {
        if (&list == &removed) {
            list.clear();
            return;
        }
        for (const T& element : removed) {
            auto found = std::find(list.begin(), list.end(), element);
            if (found != list.end()) list.erase(found);
        }
    }

    // The elements' text forms joined with ","; empty for an empty list.
    template <typename T>
    static std::string ToText(const std::vector<T>& list) {
        std::string text;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += ',';
            text += engine::ToText(list[i]);
        }
        return text;
    }
};

}  // namespace morvik
