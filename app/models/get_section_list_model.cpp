#include "app/models/get_section_list_model.h"

using namespace json_kit;

GetSectionListModel GetSectionListModel::fromJson(const Json& j) {
    expectObject(j, "GetSectionListModel");
    GetSectionListModel m;
    m.sectionId = text(j, "section_id");
    m.isCompleteSection = boolean(j, "isCompleteSection");
    m.timeDuration = text(j, "time_duration");
    m.isLocked = boolean(j, "isLocked");
    m.status = text(j, "status");
    m.section = text(j, "section");
    m.numberOfQuestions = integer(j, "NumberOfQuestions");
    m.attempted = integer(j, "attempted").value_or(0);
    m.skipped = integer(j, "skipped").value_or(0);
    m.markedForReview = integer(j, "marked_for_review").value_or(0);
    m.attemptedMarkedForReview = integer(j, "attempted_marked_for_review").value_or(0);
    m.guess = integer(j, "guess").value_or(0);
    m.notVisited = integer(j, "not_visited");
    // The two launch rules are read leniently: a flag the server sent in another form counts as
    // unset (the section then launches with the default rule) instead of failing the whole list.
    m.allowSkip = lenientBool(j, "allowSkip");
    m.lockOnSubmit = lenientBool(j, "lockOnSubmit");
    m.remainingSeconds = integer(j, "remaining_seconds");
    return m;
}

Json GetSectionListModel::toJson() const {
    Json o = Json::object();
    o["section_id"] = write(sectionId);
    o["isCompleteSection"] = write(isCompleteSection);
    o["time_duration"] = write(timeDuration);
    o["isLocked"] = write(isLocked);
    o["status"] = write(status);
    o["section"] = write(section);
    o["NumberOfQuestions"] = write(numberOfQuestions);
    o["attempted"] = attempted;
    o["skipped"] = skipped;
    o["marked_for_review"] = markedForReview;
    o["attempted_marked_for_review"] = attemptedMarkedForReview;
    o["guess"] = guess;
    o["not_visited"] = write(notVisited);
    o["allowSkip"] = write(allowSkip);
    o["lockOnSubmit"] = write(lockOnSubmit);
    if (remainingSeconds) o["remaining_seconds"] = *remainingSeconds;
    return o;
}
