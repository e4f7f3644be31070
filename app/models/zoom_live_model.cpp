/*
 * Converts a live class to and from JSON with two hand-kept key lists, one in each direction.
 * Plain fields go through text and integer readers, while agenda, tags and materials are read as
 * lists. Both lists name the same keys, so a new field needs a line in each.
 */
#include "app/models/zoom_live_model.h"

ZoomLiveModel ZoomLiveModel::fromJson(const Json& json) {
    ZoomLiveModel m;
    m.sId = json_kit::text(json, "_id");
    m.status = json_kit::text(json, "status");
    m.joinUrl = json_kit::text(json, "join_url");
    // Read like any other text field, with no masking, so the model holds the passcode in readable
    // form.
    m.password = json_kit::text(json, "password");
    m.topic = json_kit::text(json, "topic");
    m.meetingId = json_kit::text(json, "meeting_id");
    // Stays text: no date is parsed here, so callers that order or compare classes by time must
    // interpret it themselves.
    m.startTime = json_kit::text(json, "start_time");
    m.description = json_kit::text(json, "description");
    m.pdfUrl = json_kit::text(json, "pdf_url");
    // The one camelCase key among snake_case ones; toJson has to repeat this exact spelling.
    m.mobileAppUrl = json_kit::text(json, "mobileAppUrl");
    m.duration = json_kit::integer(json, "duration");
    m.hostName = json_kit::text(json, "host_name");
    m.hostBio = json_kit::text(json, "host_bio");
    m.hostAvatarUrl = json_kit::text(json, "host_avatar_url");
    m.agenda = json_kit::textList(json, "agenda");
    // Each material stays a raw Json map, unlike agenda and tags, which become string lists; its
    // inner keys are left to the code that shows it.
    m.materials = json_kit::mapList(json, "materials");
    m.recordingUrl = json_kit::text(json, "recording_url");
    m.recordingPasscode = json_kit::text(json, "recording_passcode");
    m.attendeeCount = json_kit::integer(json, "attendee_count");
    m.tags = json_kit::textList(json, "tags");
    return m;
}

// The result includes "password" and "recording_passcode", so the header's rule against logging
// them covers this JSON as well as the model.
Json ZoomLiveModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["status"] = json_kit::write(status);
    out["join_url"] = json_kit::write(joinUrl);
    out["password"] = json_kit::write(password);
    out["topic"] = json_kit::write(topic);
    out["meeting_id"] = json_kit::write(meetingId);
    out["start_time"] = json_kit::write(startTime);
    out["description"] = json_kit::write(description);
    out["pdf_url"] = json_kit::write(pdfUrl);
    out["mobileAppUrl"] = json_kit::write(mobileAppUrl);
    out["duration"] = json_kit::write(duration);
    out["host_name"] = json_kit::write(hostName);
    out["host_bio"] = json_kit::write(hostBio);
    out["host_avatar_url"] = json_kit::write(hostAvatarUrl);
    out["agenda"] = json_kit::write(agenda);
    out["materials"] = json_kit::write(materials);
    out["recording_url"] = json_kit::write(recordingUrl);
    out["recording_passcode"] = json_kit::write(recordingPasscode);
    out["attendee_count"] = json_kit::write(attendeeCount);
    out["tags"] = json_kit::write(tags);
    return out;
}
