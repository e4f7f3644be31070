#pragma once
#include <QVariantMap>
#include <QPointer>
#include <QWidget>

#include "app/modules/solutions/store/practice_fallback_navigation.h"

class KitText;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The practice mock's review when no question is left to review: the way out to the mock
// catalogue, the coach's debrief of the mock, "Save & Exit" to the end-of-practice summary, a
// header with the position, "Ask Rerazu.RA" and "Raise Query", the empty question area and the
// previous and next controls. Next on the last position refreshes the palette counts and opens
// the summary; Escape goes back a question, and leaves the page from the first one.
class MockPracticeFallback : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString userExamId;
        QString mockId;    // the debrief's mock; empty: the debrief does nothing
        QString mockName;  // "Mock" when the paper has no name
        int questionCount = 0;
        // What the palette drawer opens ("testData", "userexamId", "isPracticeExam").
        QVariantMap paletteArguments;
    };
    explicit MockPracticeFallback(Inputs inputs, QWidget* parent = nullptr);

    const PracticeFallbackNavigation& navigation() const { return nav_; }
    bool explaining() const { return explaining_; }

    void showNext();
    void showPrevious();
    void askExplanation();
    void raiseQuery();
    void showSummary();
    // The grid button: the attempt's palette in a side drawer over this page.
    void openPalette();

signals:
    // The position or a flag changed (tests).
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBar();
    QWidget* buildHeader();
    QWidget* buildNavigation();
    void refresh();
    void openDebrief();
    void openCountsThenSummary();

    Inputs in_;
    PracticeFallbackNavigation nav_;
    bool explaining_ = false;
    bool explained_ = false;
    KitText* header_ = nullptr;
    sheet_parts::CtaButton* ask_ = nullptr;
    QWidget* previous_ = nullptr;
    QWidget* next_ = nullptr;
};
