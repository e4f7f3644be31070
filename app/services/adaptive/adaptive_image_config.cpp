/*
 * Keeps the image limits of the three tiers in one table and reads them for the tier in force at
 * the call. The size and count limits have their own integer accessors; the other values are
 * reached through config.
 */
#include "app/services/adaptive/adaptive_image_config.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveImageConfig() {
    // pdf_render_dpi is a floating-point value, so it has to be read from the map: currentInt
    // would give 0 for it, even for 1.0.
    static const AdaptiveTable tiers{
        Json{{"max_cache_size_mb", 50}, {"max_cache_count", 100}, {"thumbnail_quality", 60}, {"max_image_width", 400},
             {"preload_adjacent", 1}, {"use_fade_animation", false}, {"pdf_render_dpi", 1.0}},
        Json{{"max_cache_size_mb", 100}, {"max_cache_count", 200}, {"thumbnail_quality", 80}, {"max_image_width", 600},
             {"preload_adjacent", 2}, {"use_fade_animation", true}, {"pdf_render_dpi", 1.5}},
        Json{{"max_cache_size_mb", 200}, {"max_cache_count", 500}, {"thumbnail_quality", 90}, {"max_image_width", 1200},
             {"preload_adjacent", 3}, {"use_fade_animation", true}, {"pdf_render_dpi", 2.0}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveImageConfig::config() { return tableAdaptiveImageConfig().current(); }
// Start-up code multiplies this by 1024 for QPixmapCache, which counts in kilobytes: 100 becomes
// 102400.
int AdaptiveImageConfig::maxCacheSizeMB() { return tableAdaptiveImageConfig().currentInt("max_cache_size_mb"); }
int AdaptiveImageConfig::maxCacheCount() { return tableAdaptiveImageConfig().currentInt("max_cache_count"); }
