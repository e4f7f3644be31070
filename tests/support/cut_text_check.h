#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QWidget;

namespace testing_support {

// The texts shown under `root` that need more room than they were given: a wrapped label or
// kit text whose lines are taller than its box (the last lines cut), or a one-line label or
// standard button whose text is wider or taller than its box, or a table cell that runs past its
// column. Kit texts made single-line or
// capped to a number of lines elide by design and count only with their allowed lines; any
// widget with the property "textMayBeCut" set to true is left out (a deliberate cut).
// One line per cut text: where it is, the text, and the size it needs against the one it has.
QStringList cutTexts(QWidget* root);
// The same, leaving out the texts that are direct children of `root`.
QStringList cutTexts(QWidget* root, bool skipDirectChildren);

// The stricter look a screen sweep takes, on top of `cutTexts`: a text whose box a part around
// it (not a scrolling view) cuts, a document text (the rich text of question content) shorter
// than its lines, and a wrapped kit text that must break a word because the word alone is wider
// than its box, and a line field lower than its font's line. Texts marked "textMayBeCut" are left out here too.
QStringList hiddenTexts(QWidget* root);

// The rows a text sweep runs over: the columns "scale" (double) and "dark" (bool), at the normal
// and the largest-but-one text size, light and dark.
void addTextSizeRows();

// The check that every area test runs: whenever a window closes, hides or is destroyed while a
// test function runs, its texts are walked and each cut text fails that test function. A cut
// found outside any test function is kept and reported by `reportLateCuts`.
// Layouts still pending are run first, so a page that was about to take its size counts with
// that size. They are not run for a window whose own class is already gone (a screen shown as
// its own window and now being destroyed: only its Qt part is left to receive events), and the
// texts placed directly by a window layout that is already deleted are left out (their boxes
// can no longer follow a change the test made last).
class CutTextCheck : public QObject {
public:
    static void install();
    // The cuts seen outside test functions (printed); false when there were any.
    static bool reportLateCuts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        QByteArray className;
        bool hadLayout = false;
    };
    using QObject::QObject;
    void check(QWidget* window);
    QHash<const QObject*, Shown> shown_;
};

}  // namespace testing_support
