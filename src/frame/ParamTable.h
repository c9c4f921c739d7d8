// A table from string keys to loosely typed values: a scene's start data and a menu's data.
// Values keep their C++ type; reading with another type gives the empty result, never a throw.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace morvik {

class ParamTable {
public:
    template <typename T>
    void Set(const std::string& key, T value) {
        _values[key] = std::move(value);
    }
    bool Has(const std::string& key) const { return _values.count(key) != 0; }
    void Remove(const std::string& key) { _values.erase(key); }
    size_t Count() const { return _values.size(); }

    // The value under `key` if it holds a T; nullptr otherwise.
    template <typename T>
    const T* Find(const std::string& key) const {
        auto it = _values.find(key);
        if (it == _values.end()) return nullptr;
        return std::any_cast<T>(&it->second);
    }
    template <typename T>
    std::optional<T> Get(const std::string& key) const {
        const T* value = Find<T>(key);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    template <typename T>
    T GetOr(const std::string& key, T fallback) const {
        const T* value = Find<T>(key);
        return value ? *value : fallback;
    }

private:
    std::map<std::string, std::any> _values;
};

using ParamTablePtr = std::shared_ptr<ParamTable>;

}  // namespace morvik
