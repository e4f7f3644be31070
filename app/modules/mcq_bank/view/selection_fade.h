#pragma once
#include <QColor>
#include <QObject>

class QVariantAnimation;
class QWidget;

// How far a pill or segment stands selected, 0 (not) to 1 (selected). A change the student made
// moves there over `durationMs`; the first state, and a change for any other reason, is set at
// once. Each step repaints the owner.
class SelectionFade : public QObject {
    Q_OBJECT
public:
    SelectionFade(QWidget* owner, int durationMs);

    void setSelected(bool on, bool animate);
    double shown() const { return shown_; }
    bool moving() const;
    int durationMs() const { return durationMs_; }

    // `from` at 0, `to` at 1, and between them in proportion.
    static QColor mix(const QColor& from, const QColor& to, double t);

private:
    void apply(double shown);

    QWidget* owner_;
    int durationMs_;
    double shown_ = 0;
    bool set_ = false;
    QVariantAnimation* move_;
};
