#pragma once
#include <QList>

#include "sandbox/src/media_generator.h"

namespace sandbox {

// The sample files the seed content points at ("{{origin}}/media/<name>").
struct MediaCatalogue {
    static QList<MediaGenerator::Picture> pictures();
    static QList<MediaGenerator::Document> documents();
    static QList<MediaGenerator::Video> videos();
};

}  // namespace sandbox
