#pragma once

class SharedAttemptScreen;

// What the student can do with the question on the practice player besides answering it: the
// More sheet (discuss, bookmark, Error Book, ask a faculty, report, notes and highlights, copy,
// share, listen), the discussion thread, and the "why did you pick that" sheet after a wrong
// practice answer. Each action reads the screen's bundle at the moment it runs, because a hook
// it calls may replace the bundle.
namespace attempt_question_actions {

// Opens the question's More sheet.
void openMore(SharedAttemptScreen* screen);
// Opens the question's discussion thread (nothing for a question without an id).
void openDiscussion(SharedAttemptScreen* screen);
// Adds the question to the student's Error Book and says how that went in a snack bar.
void enrolCurrent(SharedAttemptScreen* screen);
// Copies the question's text to the clipboard.
void copyCurrent(SharedAttemptScreen* screen);
// Reads the explanation aloud (or stops reading it).
void listenCurrent(SharedAttemptScreen* screen);
// Asks why a wrong practice answer was chosen, once per wrong answer, while the screen shows.
void askWhyWrong(SharedAttemptScreen* screen);

}  // namespace attempt_question_actions
