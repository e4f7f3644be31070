#pragma once
#include <QList>
#include <QString>

#include "sandbox/src/media_generator.h"

namespace sandbox {

// The sample files the seed content points at ("{{origin}}/media/<name>").
struct MediaCatalogue {
    static QList<MediaGenerator::Picture> pictures();
    static QList<MediaGenerator::Document> documents();
    static QList<MediaGenerator::Video> videos();
    // The number of pages of the document an address names (".../media/pdf/x.pdf"); 0 when the
    // catalogue has no such document.
    static int documentPages(const QString& url);
    // The short HLS rendition of the sample: "<folder>/index.m3u8" and its 2 s segments.
    static QString hlsFolder();
};

}  // namespace sandbox
