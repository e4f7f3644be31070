#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/smart_content/content_env.h"

class HighlightedSmartContent;
class QBoxLayout;
class QVBoxLayout;

// The explanation of one reviewed question: a header with the display id and the Original /
// Concise toggle, the chosen version laid out in colour-coded sections, its images and tables,
// the textbook chapters linked to the question, the source and the way to its discussion. The
// card owns the chosen version while it is on screen; the host gives the starting one and hears
// of every switch.
class InkAnnotationLayer;

class ExplanationCard : public QWidget {
    Q_OBJECT
public:
    // Below this width the toggle sits on its own line under the header.
    static constexpr int kToggleRowWidth = 400;
    using ModeCallback = std::function<void(ExplanationMode)>;

    ExplanationCard(SolutionQuestion question, QString collection, ExplanationMode startMode, ModeCallback onModeChanged,
                    ContentEnv env, double fontScale = 1.0, QWidget* parent = nullptr);

    ExplanationMode mode() const { return mode_; }
    // The text shown for the current version.
    QString displayText() const;
    // Switches the version; the same version does nothing; a switch is told to the host.
    void setMode(ExplanationMode mode);
    // Shows another question; a concise card falls back to the full text when the new question
    // has no concise one (without telling the host).
    void setQuestion(SolutionQuestion question);
    // "Question", or "MasterQuestion" for mock questions.
    static QString referenceKind(const QString& collection);
    // Whether the source names a book (not one of our generators' tags).
    static bool showsSource(const std::optional<QString>& source);
    bool toggleInHeader() const;
    QWidget* toggle() const { return toggle_; }
    // The explanation text with its highlights (null for a question without an id).
    HighlightedSmartContent* highlightedText() const;
    // The ink over the explanation text, stored per version ("explanation:original" or
    // "explanation:concise"); null for a question without an id.
    InkAnnotationLayer* inkLayer() const;
    // Drawing on the explanation: this layer shows the floating tool dock while drawing is on,
    // driving `extras` (the question's other layers) too; `manageHighlights` is the dock's
    // "Manage highlights". Kept for the layer of the other version after a switch.
    void setInk(bool drawing, QList<InkAnnotationLayer*> extras, std::function<void(QWidget*)> manageHighlights);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildExplanationText(const QString& text, QWidget* parent);
    void rebuild();
    void placeToggle();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildToggle(QWidget* parent);

    SolutionQuestion question_;
    QString collection_;
    ExplanationMode mode_;
    ModeCallback onModeChanged_;
    ContentEnv env_;
    double fontScale_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<QWidget> toggle_;
    QBoxLayout* headerRow_ = nullptr;
    QBoxLayout* toggleRow_ = nullptr;
    QPointer<HighlightedSmartContent> highlighted_;
    QPointer<InkAnnotationLayer> ink_;
    bool inkDrawing_ = false;
    QList<QPointer<InkAnnotationLayer>> inkExtras_;
    std::function<void(QWidget*)> manageHighlights_;
    void applyInk();
};
