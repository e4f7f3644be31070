/*
 * Stores multiple-choice sessions in an active box, a backup box and, for mocks, a preference, and
 * decides which of them can still be resumed. Updates change a copy of the current session and go
 * through commit(), which stamps, saves and announces it; a record that cannot be written is held
 * in memory and retried. Listing the sessions also deletes finished and expired ones, so lookups
 * built on it have that effect too. Timed mocks refused at the session limit are noted in a
 * separate box under their attempt id. Updates do nothing until a session is started or attached,
 * and letting go of it frees the window's claim.
 */
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"

#include <algorithm>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/session_health.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"

QT_IMPL_METATYPE_EXTERN(McqSessionState)

namespace {
// Where the screen stands in a sectioned attempt: the sections done and the question on screen.
McqSessionState::Changes placeChange(const SectionProgress& p) {
    McqSessionState::Changes change;
    change.completedSectionIds = p.completedSectionIds;
    change.currentQuestionIndex = p.currentQuestionIndex;
    change.currentSectionIndex = p.currentSectionIndex;
    change.currentSectionName = p.currentSectionName;
    change.currentSectionQuestionIndex = p.currentSectionQuestionIndex;
    return change;
}

// The place and the counts across sections.
McqSessionState::Changes progressChange(const SectionProgress& p) {
    McqSessionState::Changes change = placeChange(p);
    change.completedSectionSummaries = p.completedSectionSummaries;
    change.cumulativeAnswered = p.cumulativeAnswered;
    change.cumulativeGuessed = p.cumulativeGuessed;
    change.cumulativeMarked = p.cumulativeMarked;
    change.cumulativeSkipped = p.cumulativeSkipped;
    // A total below one is not known yet (no section figures came): the session keeps the one it has.
    if (p.totalQuestionsAcrossAllSections >= 1) change.totalQuestionsAcrossAllSections = p.totalQuestionsAcrossAllSections;
    return change;
}
}  // namespace

PausedSessionLimitReachedException::PausedSessionLimitReachedException(int current, int max)
    : std::runtime_error(
          QStringLiteral("PausedSessionLimitReachedException(current=%1, max=%2)").arg(current).arg(max).toStdString()),
      current_(current), max_(max) {}

McqSessionPersistence::McqSessionPersistence(BoxStore& boxes, Preferences& preferences, AppLifecycle& lifecycle,
                                             QObject* parent)
    : QObject(parent), boxes_(boxes), preferences_(preferences), lifecycle_(lifecycle) {}

McqSessionPersistence::~McqSessionPersistence() = default;

// Repeated calls are harmless, and the entry points rely on that. The signals are connected only
// after both boxes have opened, and the flag is set last, so a failed opening is tried again by
// the next call without connecting anything twice.
void McqSessionPersistence::bootstrap() {
    if (bootstrapped_) return;
    try {
        SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kActiveBox));
        SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kBackupBox));
        connect(&lifecycle_, &AppLifecycle::stateChanged, this, &McqSessionPersistence::didChangeAppLifecycleState);
        // A sign-out puts the student's sessions aside and their next sign-in on this home gives
        // them back (the account hold, on the same change of the signed-in id): the views that
        // list sessions read them again once that has run.
        connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
            // announceStored() only queues its signal, which lets the other direct handlers of
            // this change finish before the views read.
            if (key == QLatin1String("user_id")) announceStored();
        });
        bootstrapped_ = true;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] bootstrap failed: " + QString::fromUtf8(e.what());
    }
}

Box& McqSessionPersistence::activeBox() {
    // The store is asked on each call instead of a pointer being kept, so a box that is no longer
    // open is opened again.
    if (Box* box = boxes_.box(QString::fromLatin1(kActiveBox))) return *box;
    return SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kActiveBox));
}

Box& McqSessionPersistence::unkeptMocksBox() { return SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kUnkeptMocksBox)); }

// ---- listing and expiry ----

bool McqSessionPersistence::clockRanOut(const McqSessionState& s) {
    // A timed mock runs against the wall clock, pauses included. With a limit of 3600 seconds and
    // a start at 10:00:00 it has run out from 11:00:00 on, that second included.
    return s.sessionType == McqSessionType::mock && s.totalTimeLimitSeconds > 0 &&
           s.startedAt.secondsUntil(IsoInstant::now()) >= s.totalTimeLimitSeconds;
}

bool McqSessionPersistence::isExpired(const McqSessionState& s) const {
    if (s.sessionType == McqSessionType::mock && s.totalTimeLimitSeconds > 0) return clockRanOut(s);
    // Whole hours, rounded down, compared with a strict greater-than: a test left for 24 h 59 min
    // counts as 24 and is kept, and expires at 25 h. The longer limit likewise ends at 169 h. A
    // mock without a time limit falls under this rule too.
    const qint64 hours = (Clock::nowMs() - s.lastSaveTimestamp) / 3'600'000;
    const bool shortLived = s.sessionType == McqSessionType::test || s.sessionType == McqSessionType::customTest;
    return hours > (shortLived ? 24 : 168);
}

// Returns the resumable sessions, newest save first, and clears away the others as it goes.
// Sessions are first collected and then judged, so the box is not changed while its entries are
// being walked.
QList<McqSessionState> McqSessionPersistence::listResumable() {
    bootstrap();
    QList<std::pair<QString, McqSessionState>> read;  // by the key each is stored under
    const QString student = signedInStudent();
    Box& box = activeBox();
    for (const auto& [key, value] : box.entries()) {
        if (!value.is_object()) continue;
        // The held copy is added after this loop; without the skip the session would be listed
        // twice. A copy held for another student does not hide the stored one.
        if (const auto held = unwritten_.constFind(key); held != unwritten_.cend() && held->student == student) continue;
        try {
            read.append({key, McqSessionState::fromMap(value)});
        } catch (const std::exception&) {
            continue;  // unreadable: left in the box, not counted
        }
    }
    // What the disk refused is what the student last did: it stands for the older stored copy.
    for (const Unwritten& held : std::as_const(unwritten_))
        if (held.student == student) read.append({held.session.sessionId, held.session});
    QList<McqSessionState> kept, ranOut;
    for (auto& [key, session] : read) {
        const bool gone = session.isCompleted() || isExpired(session);
        if (!gone) {
            // The paper is fetched only for sessions that stay, not for those about to be deleted.
            joinPaper(session);
            kept.append(session);
            continue;
        }
        // The session being attempted is never deleted under the screen that holds it; it is
        // simply not offered for resuming (that screen hands it in at its own time-up).
        if (current_ && current_->sessionId == session.sessionId) continue;
        if (session.sessionType == McqSessionType::mock && isExpired(session)) ranOut.append(session);
        // Deletes by the key the entry was found under, which would still reach it if the id
        // inside the record differed.
        deleteAll(key);
    }
    ranOut += takeRanOutUnkeptMocks();
    // Emitted after the deletions, so a slot that lists the sessions again works on stores already
    // cleared.
    for (const McqSessionState& session : std::as_const(ranOut)) emit mockTimeRanOut(session);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const McqSessionState& a, const McqSessionState& b) { return a.lastSaveTimestamp > b.lastSaveTimestamp; });
    return kept;
}

// ---- starting and attaching ----

SessionWindowClaims& McqSessionPersistence::windowClaims() {
    if (!windowClaims_) windowClaims_ = std::make_unique<SessionWindowClaims>(boxes_.folder());
    return *windowClaims_;
}

bool McqSessionPersistence::openInAnotherWindow(const QString& sessionId) { return windowClaims().heldElsewhere(sessionId); }

// Not a mere question: a true result for a session other than the current one means that this
// window has taken the claim on it. Callers that go on with the session keep the claim until
// letGo().
bool McqSessionPersistence::mayOpen(const McqSessionState& session) {
    if (current_ && current_->sessionId == session.sessionId) return true;
    if (windowClaims().hold(session.sessionId)) return true;
    qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] " + session.sessionId + " is open in another window: not opened here";
    return false;
}

// The stored copy wins only when its save time is strictly later; on a tie, or when the session is
// no longer listed, the caller's copy comes back.
McqSessionState McqSessionPersistence::freshest(const McqSessionState& session) {
    for (const McqSessionState& stored : listResumable())
        if (stored.sessionId == session.sessionId && stored.lastSaveTimestamp > session.lastSaveTimestamp) return stored;
    return session;
}

// The limit applies to new sessions only: one already listed may be started again with the list
// full. It is tested before mayOpen(), so a refused session takes no window claim.
bool McqSessionPersistence::startSession(const McqSessionState& session) {
    bootstrap();
    const QList<McqSessionState> listed = listResumable();
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [&session](const McqSessionState& s) { return s.sessionId == session.sessionId; });
    if (!known && listed.size() >= kMaxResumable) {
        // Noted before the throw, because a timed mock's clock goes on running although the
        // session is not kept.
        keepUnkeptMock(session);
        throw PausedSessionLimitReachedException(int(listed.size()), kMaxResumable);
    }
    if (!mayOpen(session)) return false;
    McqSessionState::Changes stamp;
    stamp.lastSaveTimestamp = Clock::nowMs();
    // Starting resets the version; each commit() then adds one to it.
    stamp.saveVersion = 0;
    current_ = session.copyWith(stamp);
    // Lets releaseSessionOf() tell this session from an earlier one whose screen closes late.
    ++generation_;
    // The result is not needed for starting: a record that could not be written is held in memory
    // and retried.
    saveAll();
    startPeriodicSave();
    return true;
}

// Takes the session over as given, with no limit check, new stamp or immediate write. Its save
// time therefore stays that of its last change until an update commits.
bool McqSessionPersistence::attachExistingSession(const McqSessionState& session) {
    bootstrap();
    if (!mayOpen(session)) return false;
    current_ = session;
    ++generation_;
    startPeriodicSave();
    return true;
}

// ---- commits and saves ----

void McqSessionPersistence::commit(McqSessionState session, Stores where) {
    McqSessionState::Changes stamp;
    stamp.lastSaveTimestamp = Clock::nowMs();
    // Counts commits, including those whose write fails, since the new state becomes current
    // before it is saved.
    stamp.saveVersion = session.saveVersion + 1;
    current_ = session.copyWith(stamp);
    saveAll(where);
    // A copy, because the signal is delivered later, when current_ may be empty or hold another
    // session. Queuing it also keeps a slot that updates the session from running inside this
    // commit.
    const McqSessionState announced = *current_;
    QMetaObject::invokeMethod(this, [this, announced] { emit changed(announced); }, Qt::QueuedConnection);
}

// Writes the current session without stamping it, so a periodic save does not make an idle session
// look recently changed to the expiry rule or the sort order.
bool McqSessionPersistence::saveAll(Stores where) {
    if (!current_) return false;
    if (!writeRecord(*current_, where)) {
        holdUnwritten(*current_);
        return false;
    }
    // What was just written is at least as new as the held copy. Left in place, that copy would
    // hide the newer stored one in listResumable().
    if (unwritten_.remove(current_->sessionId) > 0) announceStored();
    // A write that worked suggests there is room again, so the other held sessions get their
    // chance now instead of at the next timer tick.
    retryUnwritten();
    return true;
}

bool McqSessionPersistence::writeRecord(const McqSessionState& s, Stores where) {
    try {
        // The record is written without its paper once the paper is stored apart (a copy of the
        // record shares its texts and lists: nothing is copied here).
        McqSessionState record = s;
        if (storePaperApart(s)) record.paperJson.reset();
        const Json map = record.toMap();
        // The active box comes first because the listing reads it. If a later store fails, the
        // result is false although this box already has the record; the retry then writes the same
        // values over it.
        activeBox().put(s.sessionId, map);
        announceStored();
        if (where == Stores::activeOnly) return true;
        SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kBackupBox)).put(QStringLiteral("mock_") + s.sessionId, map);
        if (s.sessionType == McqSessionType::mock &&
            !preferences_.setString(QLatin1String(kPrefsPrefix) + s.sessionId, QString::fromStdString(map.dump())))
            throw std::runtime_error("the preferences file could not be written");
        return true;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] save failed: " + error;
        // Storage errors arrive here as text, so a full disk is recognised by its message, and the
        // handler is called only if one was set.
        if (isStorageFullError(error) && storageFullHandler_) storageFullHandler_();
        return false;
    }
}

QString McqSessionPersistence::signedInStudent() const {
    return preferences_.getString(QStringLiteral("user_id")).value_or(QString());
}

void McqSessionPersistence::holdUnwritten(const McqSessionState& s) {
    // Replaces an earlier held copy of the same session, so one copy per session waits, the
    // latest. The student signed in now is noted with it, which keeps the retries from writing it
    // under someone else's sign-in.
    unwritten_.insert(s.sessionId, Unwritten{signedInStudent(), s});
    announceStored();
    // A session let go of (paused, its screen closed) has no periodic save: the retries write it
    // once there is room again, whether or not the student does anything more.
    if (!unwrittenRetry_.isActive()) unwrittenRetry_.start(kUnwrittenRetryMs, [this] { retryUnwritten(); });
}

void McqSessionPersistence::retryUnwritten() {
    const QString student = signedInStudent();
    // A copy of the values, since entries are removed from unwritten_ inside the loop.
    const QList<Unwritten> held = unwritten_.values();
    for (const Unwritten& h : held) {
        const McqSessionState& s = h.session;
        // The current one goes with its own saves; another student's waits for their sign-in.
        if ((current_ && current_->sessionId == s.sessionId) || h.student != student) continue;
        if (!writeRecord(s, Stores::all)) return;  // still no room: the next retry
        unwritten_.remove(s.sessionId);
        announceStored();
    }
    // Another student's held sessions keep the timer running, so they are written by a later tick
    // after that student signs in again.
    if (unwritten_.isEmpty()) unwrittenRetry_.stop();
}

// True means the backup box has this session's paper and the record may be written without it. The
// paper is compared with the one stored last, so the frequent saves of one session do not write
// the same large text again.
bool McqSessionPersistence::storePaperApart(const McqSessionState& s) {
    if (!s.paperJson || s.paperJson->isEmpty()) return false;
    const QString key = QLatin1String(kPaperPrefix) + s.sessionId;
    try {
        Box& backups = SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kBackupBox));
        // Looked up each time (a cheap key check): the entry may have gone with its box.
        if (paperStoredFor_ == s.sessionId && storedPaper_ == *s.paperJson && backups.containsKey(key)) return true;
        backups.put(key, Json(s.paperJson->toStdString()));
    } catch (const std::exception& e) {
        // The record keeps carrying its paper: larger, but resumable.
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] paper not stored apart: " + QString::fromUtf8(e.what());
        // After a failure it is unknown what the box holds; clearing the memory makes the next
        // save write the paper again.
        paperStoredFor_.clear();
        storedPaper_.clear();
        return false;
    }
    // Remembered only once the put has worked. One session is remembered at a time, so saving a
    // different one in between causes the paper to be written again.
    paperStoredFor_ = s.sessionId;
    storedPaper_ = *s.paperJson;
    return true;
}

// The counterpart of storePaperApart() for reading. A record that still carries its paper keeps
// it; if none is found or the reading fails, the session stays without one and is listed all the
// same.
void McqSessionPersistence::joinPaper(McqSessionState& session) {
    if (session.paperJson && !session.paperJson->isEmpty()) return;
    try {
        const std::optional<Json> paper =
            SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kBackupBox)).get(QLatin1String(kPaperPrefix) + session.sessionId);
        if (paper && paper->is_string()) session.paperJson = QString::fromStdString(paper->get<std::string>());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] paper of a session unreadable: " + QString::fromUtf8(e.what());
    }
}

bool McqSessionPersistence::isStorageFullError(const QString& error) {
    // The phrases below are in lower case and must stay so: "ENOSPC: write failed" matches only
    // because it is lowered to "enospc: write failed" first.
    const QString lower = error.toLower();
    for (const char* phrase : {"no space", "enospc", "disk full", "storage full", "database or disk is full"})
        if (lower.contains(QLatin1String(phrase))) return true;
    return false;
}

void McqSessionPersistence::startPeriodicSave() {
    stopPeriodicSave();
    // The interval depends on the kind of session, so current_ has to be set before this is
    // called.
    const bool mock = current_ && current_->sessionType == McqSessionType::mock;
    periodicSave_.start(mock ? kMockSaveMs : kSaveMs, [this] { saveAll(); });
}

void McqSessionPersistence::stopPeriodicSave() { periodicSave_.stop(); }

void McqSessionPersistence::didChangeAppLifecycleState(AppLifecycleState state) {
    // In these states the program may be ended without another chance to save, so the session is
    // written at once and not left to the timer.
    if (state == AppLifecycleState::paused || state == AppLifecycleState::inactive || state == AppLifecycleState::detached)
        saveAll();
}

// ---- deleting ----

void McqSessionPersistence::announceStored() {
    // Joins several store changes into one signal: three writes before control returns to the
    // event loop give a single storedChanged.
    if (storedAnnounced_) return;
    storedAnnounced_ = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the signal, so a store change made by one of its slots queues a further
        // announcement instead of being swallowed.
        storedAnnounced_ = false;
        emit storedChanged();
    }, Qt::QueuedConnection);
}

void McqSessionPersistence::deleteAll(const QString& sessionId) {
    // Goes first, since a held copy left behind would be written back by the next retry and the
    // deleted session would return.
    unwritten_.remove(sessionId);
    // Queued outside the try block, so it is sent even when a store cannot be cleared. The id is
    // captured by value because the caller's string may be gone by then.
    QMetaObject::invokeMethod(this, [this, sessionId] { emit ended(sessionId); }, Qt::QueuedConnection);
    try {
        activeBox().remove(sessionId);
        announceStored();
        Box& backups = SessionHealth::safeOpenBox(boxes_, QString::fromLatin1(kBackupBox));
        backups.remove(QStringLiteral("mock_") + sessionId);
        backups.remove(QLatin1String(kPaperPrefix) + sessionId);
        preferences_.remove(QLatin1String(kPrefsPrefix) + sessionId);
        if (paperStoredFor_ == sessionId) {
            paperStoredFor_.clear();
            storedPaper_.clear();
        }
    } catch (const std::exception&) {
        // The remaining stores are left as they are; the next listing tries again.
    }
}

void McqSessionPersistence::keepUnkeptMock(const McqSessionState& s) {
    // Only a mock with a time limit and an attempt id is noted: the limit tells when the note runs
    // out, and the id is the key it is stored under.
    if (s.sessionType != McqSessionType::mock || s.totalTimeLimitSeconds <= 0 || s.userExamId.value_or(QString()).isEmpty()) return;
    try {
        McqSessionState::Changes stamp;
        stamp.lastSaveTimestamp = Clock::nowMs();
        unkeptMocksBox().put(*s.userExamId, s.copyWith(stamp).toMap());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] noting an unkept mock failed: " + QString::fromUtf8(e.what());
    }
}

// If the removal fails the note stays, and takeRanOutUnkeptMocks() comes upon it once its clock
// has run out.
void McqSessionPersistence::forgetUnkeptMock(const QString& attemptId) {
    if (attemptId.isEmpty()) return;
    try {
        unkeptMocksBox().remove(attemptId);
    } catch (const std::exception&) {
    }
}

// Returns the note whether or not its clock has run out; runningUnkeptMocks() is the one that
// checks. A missing, unreadable or malformed note gives an empty result.
std::optional<McqSessionState> McqSessionPersistence::unkeptMock(const QString& attemptId) {
    if (attemptId.isEmpty()) return std::nullopt;
    try {
        const std::optional<Json> value = unkeptMocksBox().get(attemptId);
        if (value && value->is_object()) return McqSessionState::fromMap(*value);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QList<McqSessionState> McqSessionPersistence::runningUnkeptMocks() {
    QList<McqSessionState> running;
    try {
        for (const auto& [key, value] : unkeptMocksBox().entries()) {
            if (!value.is_object()) continue;
            // A try of its own for each entry, so one unreadable note does not hide the others. It
            // is passed over here and removed by takeRanOutUnkeptMocks().
            try {
                const McqSessionState s = McqSessionState::fromMap(value);
                if (!clockRanOut(s)) running.append(s);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    std::stable_sort(running.begin(), running.end(),
                     [](const McqSessionState& a, const McqSessionState& b) { return a.lastSaveTimestamp > b.lastSaveTimestamp; });
    return running;
}

void McqSessionPersistence::noteUnkeptProgress(const QString& attemptId, const SectionProgress& p) {
    const std::optional<McqSessionState> noted = unkeptMock(attemptId);
    // Progress updates an existing note and never creates one.
    if (!noted) return;
    // With its counts: the answers are on the server, and the note is what tells how many.
    McqSessionState::Changes change = progressChange(p);
    // Left last, it is the newest attempt to go on with.
    change.lastSaveTimestamp = Clock::nowMs();
    try {
        unkeptMocksBox().put(attemptId, noted->copyWith(change).toMap());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionPersistence] noting an unkept mock's place failed: " + QString::fromUtf8(e.what());
    }
}

QList<McqSessionState> McqSessionPersistence::takeRanOutUnkeptMocks() {
    QList<McqSessionState> ranOut;
    try {
        Box& box = unkeptMocksBox();
        // Keys are gathered first and removed after the loop, so the box does not change under the
        // iteration.
        QStringList gone;
        for (const auto& [key, value] : box.entries()) {
            if (!value.is_object()) continue;
            try {
                const McqSessionState s = McqSessionState::fromMap(value);
                // The screen still counting it down hands it in at its own time-up.
                if (!clockRanOut(s) || (current_ && current_->sessionId == s.sessionId)) continue;
                ranOut.append(s);
                gone.append(key);
            } catch (const std::exception&) {
                // Unreadable notes are dropped, unlike unreadable sessions in the active box,
                // which listResumable() leaves in place.
                gone.append(key);
            }
        }
        for (const QString& key : std::as_const(gone)) box.remove(key);
    } catch (const std::exception&) {
    }
    return ranOut;
}

void McqSessionPersistence::completeSession() {
    stopPeriodicSave();
    // deleteAll() receives a reference to the id inside current_, so current_ may be reset only
    // afterwards.
    if (current_) deleteAll(current_->sessionId);
    current_.reset();
    windowClaims().letGo();
}

// Corrects the start of a stored timed session from the time used according to the caller. The
// current session is refused, because its record belongs to the screen that holds it.
bool McqSessionPersistence::takeServerClock(const QString& sessionId, qint64 usedSeconds) {
    if (sessionId.isEmpty() || usedSeconds <= 0 || (current_ && current_->sessionId == sessionId)) return false;
    const qint64 nowMs = Clock::nowMs();
    for (const McqSessionState& stored : listResumable()) {
        if (stored.sessionId != sessionId || stored.totalTimeLimitSeconds <= 0) continue;
        // The clock is only ever moved forward: if 2000 seconds have passed since the stored start
        // and usedSeconds is 1800, nothing changes.
        if (stored.startedAt.secondsUntil(IsoInstant::fromMs(nowMs)) >= usedSeconds) return false;
        // Rewritten where it is kept, as a save of it, so the paused views read the new record;
        // its save time stays, so when it was left still reads as it did.
        McqSessionState record = stored;
        // At 12:00:00 with 1800 seconds used, the start becomes 11:30:00, so later calculations
        // from the start arrive at the same used time.
        record.startedAt = IsoInstant::fromMs(nowMs - usedSeconds * 1000);
        record.saveVersion = stored.saveVersion + 1;
        if (!writeRecord(record, Stores::all)) holdUnwritten(record);
        QMetaObject::invokeMethod(this, [this, record] { emit changed(record); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Stores a session without making it current: there is no window claim, no limit check and no
// periodic save. The current session is refused, as writing an outside copy would compete with its
// own saves.
bool McqSessionPersistence::keepRecord(const McqSessionState& session) {
    bootstrap();
    if (session.sessionId.isEmpty() || (current_ && current_->sessionId == session.sessionId)) return false;
    McqSessionState::Changes stamp;
    stamp.lastSaveTimestamp = Clock::nowMs();
    const McqSessionState stamped = session.copyWith(stamp);
    if (!writeRecord(stamped, Stores::all)) {
        holdUnwritten(stamped);
        return false;
    }
    if (unwritten_.remove(stamped.sessionId) > 0) announceStored();
    return true;
}

// Copies the start, the section position and some of the totals into the stored record. The
// answers and the guessed, marked and skipped counts stay as stored, and so does the save time, so
// the session keeps its place in the list.
bool McqSessionPersistence::takeServerPlace(const McqSessionState& placed) {
    if (placed.sessionId.isEmpty() || (current_ && current_->sessionId == placed.sessionId)) return false;
    for (const McqSessionState& stored : listResumable()) {
        if (stored.sessionId != placed.sessionId) continue;
        McqSessionState record = stored;
        record.startedAt = placed.startedAt;
        record.currentSectionIndex = placed.currentSectionIndex;
        record.currentSectionName = placed.currentSectionName;
        record.currentSectionQuestionIndex = placed.currentSectionQuestionIndex;
        record.completedSectionIds = placed.completedSectionIds;
        record.completedSectionSummaries = placed.completedSectionSummaries;
        record.cumulativeAnswered = placed.cumulativeAnswered;
        record.totalQuestionsAcrossAllSections = placed.totalQuestionsAcrossAllSections;
        // Compared before the version is raised, since a raised version would make each record
        // look different. An unchanged place thus causes no write and no signal.
        if (record == stored) return false;
        record.saveVersion = stored.saveVersion + 1;
        if (!writeRecord(record, Stores::all)) holdUnwritten(record);
        QMetaObject::invokeMethod(this, [this, record] { emit changed(record); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

void McqSessionPersistence::deleteSessionById(const QString& sessionId) {
    if (sessionId.isEmpty()) return;
    deleteAll(sessionId);
    if (current_ && current_->sessionId == sessionId) {
        // With current_ empty saveAll() does nothing, so neither the timer nor a change of app
        // state can write the deleted session back.
        current_.reset();
        stopPeriodicSave();
        windowClaims().letGo();
    }
}

void McqSessionPersistence::discardSessionById(const QString& sessionId) {
    if (sessionId.isEmpty()) return;
    deleteSessionById(sessionId);
    // Queued after the ended signal from deleteAll(), so listeners get ended first and discarded
    // second.
    QMetaObject::invokeMethod(this, [this, sessionId] { emit discarded(sessionId); }, Qt::QueuedConnection);
}

// A session let go of by its screen is left at this moment: its pause time says so. Saved as it
// stood, it would name its last answer or move, or its start when nothing was done since (a
// section sat without an answer), and a paused card would date the pause wrongly.
void McqSessionPersistence::releaseSession(const QString& attemptId) {
    if (!current_ || attemptId.isEmpty()) return;
    // The id may be either the session's own or its attempt id; a call that names some other
    // session leaves the current one alone.
    if (current_->sessionId != attemptId && current_->userExamId.value_or(QString()) != attemptId) return;
    // Has to come before the forgetting, as it works on current_. If its save fails, the session
    // is held and retried after it has been let go.
    markPaused();
    forgetCurrentSession();
}

void McqSessionPersistence::releaseSessionOf(quint64 generation) {
    // If a screen was given generation 3 and another session has since become generation 4, the
    // late release with 3 does nothing. Zero is refused outright.
    if (!current_ || generation == 0 || generation != generation_) return;
    markPaused();
    forgetCurrentSession();
}

// Drops the session from memory and frees the window without saving or deleting; the stored record
// remains for resuming.
void McqSessionPersistence::forgetCurrentSession() {
    stopPeriodicSave();
    current_.reset();
    windowClaims().letGo();
}

// ---- updates ----

void McqSessionPersistence::updateAnswer(const QString& questionId, int questionIndex,
                                         const std::optional<QString>& selectedOptionId, std::optional<bool> isGuessed,
                                         std::optional<bool> isMarkedForReview, std::optional<qint64> timeSpentSeconds) {
    if (!current_) return;
    // The list is changed as a copy and put back through commit(), so the session never holds an
    // unsaved half of the change. Answers are matched by question index, not by question id.
    QList<McqQuestionAnswer> answers = current_->answers;
    const auto found = std::find_if(answers.begin(), answers.end(),
                                    [questionIndex](const McqQuestionAnswer& a) { return a.questionIndex == questionIndex; });
    // Only a chosen option sets an answer time; a call with a missing or empty option passes none.
    const std::optional<IsoInstant> answeredAt =
        selectedOptionId && !selectedOptionId->isEmpty() ? std::optional(IsoInstant::now()) : std::nullopt;
    if (found == answers.end()) {
        McqQuestionAnswer a;
        a.questionId = questionId;
        a.questionIndex = questionIndex;
        a.selectedOptionId = selectedOptionId;
        // A new answer has no earlier values to fall back on, so flags and time that were not
        // given start as false and 0.
        a.isGuessed = isGuessed.value_or(false);
        a.isMarkedForReview = isMarkedForReview.value_or(false);
        a.timeSpentSeconds = timeSpentSeconds.value_or(0);
        a.answeredAt = answeredAt;
        answers.append(a);
    } else {
        McqQuestionAnswer::Changes c;
        c.selectedOptionId = selectedOptionId;
        c.isSkipped = false;
        // Passed on as optionals, not resolved to false or 0, so that "not given" stays distinct
        // from a value when the existing answer is copied.
        c.isGuessed = isGuessed;
        c.isMarkedForReview = isMarkedForReview;
        c.timeSpentSeconds = timeSpentSeconds;
        c.answeredAt = answeredAt;
        *found = found->copyWith(c);
    }
    McqSessionState::Changes change;
    change.answers = answers;
    commit(current_->copyWith(change));
}

// Sets the three marks together, so the caller has to pass the present value of those that did not
// change. A question without an answer record gets one, provided its index is within both the
// question count and the id list: with 10 questions but 8 ids, index 8 adds nothing.
void McqSessionPersistence::updateMark(bool bookmarked, bool guessed, bool markedForReview, int questionIndex) {
    if (!current_) return;
    QList<McqQuestionAnswer> answers = current_->answers;
    const auto found = std::find_if(answers.begin(), answers.end(),
                                    [questionIndex](const McqQuestionAnswer& a) { return a.questionIndex == questionIndex; });
    if (found != answers.end()) {
        McqQuestionAnswer::Changes c;
        c.isBookmarked = bookmarked;
        c.isGuessed = guessed;
        c.isMarkedForReview = markedForReview;
        *found = found->copyWith(c);
    } else if (questionIndex >= 0 && questionIndex < current_->totalQuestions && questionIndex < current_->questionIds.size()) {
        McqQuestionAnswer a;
        a.questionId = current_->questionIds.at(questionIndex);
        a.questionIndex = questionIndex;
        a.isBookmarked = bookmarked;
        a.isGuessed = guessed;
        a.isMarkedForReview = markedForReview;
        answers.append(a);
    }
    McqSessionState::Changes change;
    change.answers = answers;
    commit(current_->copyWith(change));
}

void McqSessionPersistence::updateCurrentIndex(int questionIndex) {
    if (!current_) return;
    McqSessionState::Changes change;
    change.currentQuestionIndex = questionIndex;
    // Only the active box is written for a change this small and frequent; the backup copies stay
    // behind until the next whole save.
    commit(current_->copyWith(change), Stores::activeOnly);
}

void McqSessionPersistence::updateTimer(qint64 elapsedSeconds, qint64 wallClockElapsedSeconds) {
    if (!current_) return;
    McqSessionState::Changes change;
    change.elapsedSeconds = elapsedSeconds;
    change.wallClockElapsedSeconds = wallClockElapsedSeconds;
    commit(current_->copyWith(change));
}

// Puts the new place, the clock and the time of the question left into one commit, which makes one
// write and one version step. Both elapsed figures get the same value here, whereas updateTimer()
// takes them separately.
void McqSessionPersistence::updatePosition(int questionIndex, qint64 elapsedSeconds, const std::optional<QuestionTime>& left) {
    if (!current_) return;
    McqSessionState::Changes change;
    change.currentQuestionIndex = questionIndex;
    change.elapsedSeconds = elapsedSeconds;
    change.wallClockElapsedSeconds = elapsedSeconds;
    if (left && !left->questionId.isEmpty()) {
        QList<McqQuestionAnswer> answers = current_->answers;
        const auto found = std::find_if(answers.begin(), answers.end(),
                                        [&left](const McqQuestionAnswer& a) { return a.questionIndex == left->questionIndex; });
        if (found == answers.end()) {
            McqQuestionAnswer a;
            a.questionId = left->questionId;
            a.questionIndex = left->questionIndex;
            a.timeSpentSeconds = left->seconds;
            answers.append(a);
        } else {
            McqQuestionAnswer::Changes c;
            // The seconds are a total and not an addition: a stored 40 with 55 passed in becomes
            // 55, not 95.
            c.timeSpentSeconds = left->seconds;
            *found = found->copyWith(c);
        }
        change.answers = answers;
    }
    // A move goes to the box that is read, as the position alone does; the backups follow with
    // the next whole save (an answer, the periodic save, a pause, the screen closing).
    commit(current_->copyWith(change), Stores::activeOnly);
}

void McqSessionPersistence::markPaused() {
    if (!current_) return;
    McqSessionState::Changes change;
    // A session read back under another time zone than it was started in holds its start as
    // that zone's wall clock, which may lie after now: the pause is never kept before the start.
    const IsoInstant now = IsoInstant::now();
    // With a start that reads 14:00 and a present time of 12:30, the pause is kept as 14:00.
    change.pausedAt = now.micros() < current_->startedAt.micros() ? IsoInstant::fromMicros(current_->startedAt.micros()) : now;
    commit(current_->copyWith(change));
}

void McqSessionPersistence::updateSectionProgress(const SectionProgress& p) { commitSectionProgress(p, Stores::all); }

// A move goes to the box that is read, as updateCurrentIndex's does; the backups follow with the
// next whole save.
void McqSessionPersistence::moveInSection(const SectionProgress& p) { commitSectionProgress(p, Stores::activeOnly); }

void McqSessionPersistence::commitSectionProgress(const SectionProgress& p, Stores where) {
    if (!current_) return;
    // `where` limits only which stores are written; the session in memory and the changed signal
    // carry the full progress either way.
    commit(current_->copyWith(progressChange(p)), where);
}
