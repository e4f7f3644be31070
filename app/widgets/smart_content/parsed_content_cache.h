#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/widgets/smart_content/content_blocks.h"
#include "app/widgets/smart_content/content_format.h"

// The blocks a piece of question text parses into, kept for the next time the same text is
// shown. Sanitising, detecting the format and parsing depend on nothing but the text and the
// format asked for, while a question is shown again and again (moving back and forth through a
// paper, the palette, a theme or text-size change, the review after submitting); the text's
// documents and views are still built afresh each time. Bounded by the characters it holds;
// very long texts are not kept. For the UI thread only.
class APP_EXPORT ParsedContentCache {
public:
    struct Parsed {
        ContentFormat format = ContentFormat::plain;  // the resolved format
        ContentBlocks blocks;
    };

    // Sanitises, detects (for `automatic`) and parses `text`, or answers from the kept result.
    static Parsed parse(const QString& text, ContentFormat format);
    // The same without looking in or filling the cache.
    static Parsed parseUncached(const QString& text, ContentFormat format);

    // Forgets every kept result (tests, the benchmark's first-render figure).
    static void clear();
    // How many results are kept.
    static int size();

    // Texts longer than this are parsed every time.
    static constexpr qsizetype kMaxKeptChars = 20'000;
    // The characters all kept texts may add up to.
    static constexpr qsizetype kMaxTotalChars = 400'000;
};
