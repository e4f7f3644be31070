#pragma once
#include <QString>
#include <QWidget>

class KitIconView;
class KitText;

// The result card of a custom attempt: a header (the award, the test title, the attempt line and
// a chevron) that folds the two figures in and out, open at first; the figures are "My Marks"
// and "My Percentage", each beside its picture, a line between them.
class CustomResultCard : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title, attemptLine, marks, percentage;
    };
    explicit CustomResultCard(const Texts& texts, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    QWidget* header() const { return header_; }
    // The shown value of "My Marks" / "My Percentage".
    QString marksText() const;
    QString percentageText() const;
    void toggle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header_;
    QWidget* body_;
    KitIconView* chevron_;
    KitText* marks_;
    KitText* percentage_;
    bool expanded_ = true;
};
