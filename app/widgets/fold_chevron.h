#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_tokens.h"

class QVariantAnimation;

// The arrow at the end of a folding header: the "expand_more" glyph, turned half a turn while
// the content below it is open. A change the student made turns it over `durationMs`; a change
// of state for any other reason (a saved flag read, a rebuild) sets it at once.
class APP_EXPORT FoldChevron : public QWidget {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    FoldChevron(bool open, int durationMs, int size = 22, ColorFor color = &AppTokens::muted, QWidget* parent = nullptr);

    bool isOpen() const { return open_; }
    void setOpen(bool open, bool animate);
    // Degrees turned now: 0 closed, 180 open.
    double angle() const { return angle_; }
    int durationMs() const { return durationMs_; }
    bool turning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_;
    int durationMs_;
    int size_;
    ColorFor color_;
    double angle_;
    QVariantAnimation* turn_ = nullptr;
};
