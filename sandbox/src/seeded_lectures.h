#pragma once
#include <QString>
#include <string>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class MediaLibrary;
class SandboxState;

// The seeded lectures (content.json "videos") as the player's routes look them up: each has
// its own address ("/media/lectures/<id>.mp4" and ".webm", served from a generated clip as
// long as the lecture), its hosted-video id for the embed player, its chapters and, built from those, its own
// AI enrichment.
namespace seeded_lectures {

const Json* byId(const SandboxState& s, const QString& id);
// By the lecture's MP4 or WebM address (the query and fragment do not count).
const Json* byAddress(const SandboxState& s, const QString& address);
const Json* byHostedId(const SandboxState& s, const QString& hostedId);

// The lecture's length in whole seconds, from its "duration" ("MM:SS", "HH:MM:SS" or seconds).
int lengthSeconds(const Json& lecture);
// The generated clip the lecture plays, as long as its record says: "video/lecture-905s.mp4"
// for a lecture of 15:05, the 4 s sample for a short one; `extension` "mp4" or "webm".
QString clipOf(const Json& lecture, const QString& extension);
// The generated file that "/media/lectures/<file>" serves (the lecture's clip for "<id>.mp4"
// of a seeded lecture, its WebM for ".webm"); empty for anything else.
QString clipFileOf(const SandboxState& s, const QString& file);
// The lecture's playable WebM address (the embed page plays it).
QString webmAddressOf(const Json& lecture);

// The size of the generated file behind a lecture's MP4 address, as the renditions list
// shows it ("148 KB", "1.2 MB"); "" when the file is not there.
std::string sizeShort(const MediaLibrary& media, const QString& mediaName);
qint64 sizeBytes(const MediaLibrary& media, const QString& mediaName);

// The lecture's enrichment document ({"status": "present", "enrichment": …}): its chapters
// become the concept timeline, key moments, chapter summaries, notes and quiz; its last
// chapter the Smart Speed recap; its prerequisites the difficulty's assumed prerequisites.
Json enrichmentOf(const Json& lecture);

}  // namespace seeded_lectures
}  // namespace sandbox
