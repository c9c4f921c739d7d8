/*
 * Keeps one entry per label instance and calls the rasteriser only when that entry is new or its
 * text or settings differ from the last call.
 */
#include "engine/ui/TextRaster.h"

namespace engine {

const TextRaster& TextRasterCache::Get(const Text& label, const TextRasterKey& key,
                                       const Rasteriser& rasterise) {
    auto [it, added] = _entries.try_emplace(label.InstanceId());
    Entry& entry = it->second;
    const TextRasterKey& old = entry.key;
    if (added || entry.text != key.text || old.fontSize != key.fontSize ||
        old.wrapWidth != key.wrapWidth || old.pixelSize != key.pixelSize ||
        old.style != key.style || old.align != key.align) {
        entry.label = Handle<Text>(&label);
        entry.text = std::string(key.text);
        entry.key = key;
        // The copied key still views the caller's string; pointing it at the entry's own copy
        // keeps it valid once that string changes.
        entry.key.text = entry.text;
        entry.raster = rasterise(key);
        ++_rasterCount;
    }
    return entry.raster;
}

void TextRasterCache::Prune() {
    std::erase_if(_entries, [](const auto& item) { return !item.second.label; });
}

}  // namespace engine
