#pragma once
#include <QPointer>

class AttemptSessionRecord;
class SharedAttemptScreen;
class SolutionFontScalePref;

// The practice player's questions to the student before it leaves or ends: exit or pause, submit,
// the pause limit, and the text size sheet. Each runs as a task of its own over the screen and
// does nothing once the screen is gone.
namespace attempt_exit_dialogs {

// "Exit" or "Pause" asked; on yes the screen leaves. Every answer and move was written as it
// happened, so the session record stays resumable as it is.
void confirmLeave(SharedAttemptScreen* screen, bool pause);
// The submit dialog with the attempt's counts and time; on yes the record is completed and the
// host's submit hook called.
void confirmSubmit(SharedAttemptScreen* screen, QPointer<AttemptSessionRecord> record);
// The pause limit reached: the student is told, may open the paused sessions to make room, and
// the screen then leaves (this attempt could not be kept for later).
void tellPauseLimit(SharedAttemptScreen* screen, int paused, int max);
// The practice player's text size sheet.
void openTextSize(SharedAttemptScreen* screen, QPointer<SolutionFontScalePref> pref);

}  // namespace attempt_exit_dialogs
