#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>

// The English the program puts together itself around figures and server values: a count with
// its noun in the right number, a byte size, sentences joined with one full stop each, and a
// server identifier shown as words. Texts written out in full elsewhere do not come through here.
class APP_EXPORT Wording {
public:
    // The noun for `n`: `singular` for exactly 1 (and -1), else `plural` (the singular with "s"
    // when none is given).
    static QString noun(qint64 n, const QString& singular, const QString& plural = {});
    // The count and its noun: (1, "card") → "1 card", (0 or 2, "card") → "0 cards", "2 cards".
    static QString count(qint64 n, const QString& singular, const QString& plural = {});
    // A byte count as short text in binary units: "0 B", "289.0 KB", "1.5 MB", "1.00 GB".
    static QString size(qint64 bytes);
    // `text` as one finished sentence: trimmed, and ending with exactly one stop (a full stop is
    // added when it ends with none; a doubled "..", or a stop after "!" or "?", is folded into
    // one; an ellipsis stays). Blank text stays blank.
    static QString sentence(const QString& text);
    // Sentences joined with one space, each finished as by `sentence`; blank parts are dropped.
    static QString sentences(const QStringList& parts);
    // A server identifier as words: "single_correct" → "Single correct", "mcq_bank" → "MCQ bank",
    // "mock-exam" → "Mock exam". A text that already has spaces or capitals is shown as it is.
    static QString label(const QString& identifier);
    // A person's initials as an avatar shows them: the first letters of the first two words of
    // the name, upper-cased, one letter for a one-word name; a leading title ("Dr.", "Prof") is
    // not part of the name ("Dr. Asha Menon" → "AM"). Blank when the name is.
    static QString initials(const QString& name);
};
