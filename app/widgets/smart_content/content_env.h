#pragma once
#include "app/core/app_export.h"

class ImageLoader;
class StemFormattingService;

// What the content views need from the app, handed down by the screen that builds them: the
// loader of network images and the student's stem formatting level. Either may be absent
// (network images then show nothing; stems show at the full level).
struct APP_EXPORT ContentEnv {
    ImageLoader* images = nullptr;
    StemFormattingService* stemFormatting = nullptr;
};
