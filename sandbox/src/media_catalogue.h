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
    // The sample clip's length; a lecture no longer than it plays the sample itself.
    static constexpr int kSampleSeconds = 4;
    // The lengths of the seeded lectures longer than the sample, each with a clip of its own
    // (MP4 and WebM) so the player's clock, its end and the chapters' starts match the record.
    static QList<int> lectureLengths();
    // The clip of a lecture `seconds` long in `extension` ("mp4" or "webm"): the sample for a
    // short lecture, "video/lecture-905s.mp4" for one of 15:05.
    static QString lectureClip(int seconds, const QString& extension);
    // The number of pages of the document an address names (".../media/pdf/x.pdf"); 0 when the
    // catalogue has no such document.
    static int documentPages(const QString& url);
    // The short HLS rendition of the sample: "<folder>/index.m3u8" and its 2 s segments.
    static QString hlsFolder();
};

}  // namespace sandbox
