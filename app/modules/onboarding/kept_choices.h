#pragma once
#include <QStringList>

// The answers a student gave once and expects to keep: which tours and intros were seen or
// declined for good, and the theme chosen with "Remember my choice". The sign-out clears every
// preference, so these are declared as the student's own: they move aside under the leaving
// student and come back at that student's next sign-in (another student starts fresh).
class KeptChoices {
public:
    // The preference keys kept per student.
    static QStringList keys();
    // Declares them to the sign-out (once per run is enough; a repeat replaces it).
    static void declare();
};
